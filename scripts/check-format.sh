#!/usr/bin/env bash
# Fails, naming each file and line, when a .cpp or .h of the project differs
# from the house style in .clang-format. `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
