#!/usr/bin/env bash
# Fails, and shows them, when the compiler warned about any object of the build
# in build/ (kept by scripts/compile.sh as <object>.warnings), whichever
# command compiled it.
set -euo pipefail
cd "$(dirname "$0")/.."

warned=$(find build -name '*.o.warnings' -size +0c | sort)
[ -z "$warned" ] && exit 0
for file in $warned; do
    object=${file%.warnings}
    # An object the build no longer makes (its source is gone) is not looked at.
    [ -f "$object" ] || continue
    cat "$file" >&2
    failed=1
done
if [ -n "${failed:-}" ]; then
    echo "コンパイラの警告があります（上記）。 / The compiler warned (above): every warning fails the tests." >&2
    exit 1
fi
