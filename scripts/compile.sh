#!/usr/bin/env bash
# The compiler launcher of the build (CMAKE_CXX_COMPILER_LAUNCHER): runs one
# compile, through ccache where the machine has it, and keeps what the
# compiler said beside the object it made (<object>.warnings). run.sh and
# test.sh share one build with the same compile lines, so neither rebuilds
# after the other; test.sh fails on any warning kept there, whichever of the
# two compiled the file (ccache says a cached compile's warnings again).
set -uo pipefail

object=""
previous=""
for arg in "$@"; do
    [ "$previous" = "-o" ] && object="$arg"
    previous="$arg"
done
if command -v ccache >/dev/null; then set -- ccache "$@"; fi
if [ -z "$object" ]; then exec "$@"; fi

"$@" 2>"$object.warnings"
status=$?
cat "$object.warnings" >&2
exit "$status"
