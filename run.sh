#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample company when Data/ holds
# none, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

# The program opens windows: without a display it could not start, so this is
# said before minutes of building. A platform chosen by hand is left alone.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。" >&2
    echo "グラフィカルなデスクトップの端末から ./run.sh を実行してください。" >&2
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run ./run.sh from a terminal of a graphical desktop." >&2
    exit 1
fi

scripts/setup.sh

bin=build/bin
mkdir -p "$bin/Data" "$bin/BackupDB"
if [ -z "$(find "$bin/Data" -mindepth 1 -maxdepth 1 -type d)" ]; then
    "$bin/make-sample-company" "$bin/Data"
fi
exec "$bin/fukurou" "$@"
