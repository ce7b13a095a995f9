#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are
# missing, then configures (once) and builds (incrementally) one of two build
# folders, each with settings of its own, so that neither command rebuilds
# what the other built:
#   scripts/setup.sh          build/ for run.sh: the program folder build/bin
#                             (with the company data in build/bin/Data);
#                             compiler warnings stay warnings, as a user's
#                             newer compiler may warn where ours does not.
#   scripts/setup.sh --test   build-test/ for test.sh: every compiler warning
#                             is an error.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=build
werror=OFF
if [ "${1:-}" = "--test" ]; then
    folder=build-test
    werror=ON
fi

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

if [ ! -f "$folder/build.ninja" ]; then
    launcher=()
    # A compiler cache, where the machine has one, makes rebuilds of unchanged files free.
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DFK_WERROR="$werror"
elif ! grep -qx "FK_WERROR:BOOL=$werror" "$folder/CMakeCache.txt"; then
    # A build/ that test.sh configured before it had a folder of its own.
    cmake -S . -B "$folder" -DFK_WERROR="$werror"
fi
cmake --build "$folder" --parallel "$(nproc)"
