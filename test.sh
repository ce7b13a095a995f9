#!/usr/bin/env bash
# Installs what is missing, checks that every source file keeps the house
# format, builds into build-test/ with warnings as errors, and runs every test
# (headless).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --test
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)" "$@"
