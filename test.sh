#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every
# test (headless).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --werror
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
