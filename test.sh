#!/usr/bin/env bash
# Installs what is missing, builds into build/ as run.sh does, fails on any
# compiler warning and on a source file that differs from the house format,
# and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
scripts/check-warnings.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
