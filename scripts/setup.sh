#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are
# missing, then configures (once) and builds into build/ (incrementally).
# --werror (test.sh) makes every compiler warning an error; without it (run.sh)
# warnings stay warnings. The build folder is configured again whenever the
# choice differs from the one it was configured with.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
if [ "${1:-}" = "--werror" ]; then werror=ON; fi

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
          libsqlite3-dev libxlsxwriter-dev libgtest-dev clang-format
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk poppler-utils unzip xvfb xauth
          openbox dbus-x11 at-spi2-core libatspi2.0-dev x11-utils xdotool)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/build.ninja ]; then
    launcher=()
    # A compiler cache, where the machine has one, makes rebuilds of unchanged files free.
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DFK_WERROR="$werror"
elif ! grep -qx "FK_WERROR:BOOL=$werror" build/CMakeCache.txt; then
    cmake -S . -B build -DFK_WERROR="$werror"
fi
cmake --build build --parallel "$(nproc)"
