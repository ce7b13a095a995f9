#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample company when Data/ holds
# none, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

bin=build/bin
mkdir -p "$bin/Data" "$bin/BackupDB"
if [ -z "$(find "$bin/Data" -mindepth 1 -maxdepth 1 -type d)" ]; then
    "$bin/make-sample-company" "$bin/Data"
fi
exec "$bin/fukurou" "$@"
