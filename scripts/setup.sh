#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh (which passes --tests): installs the
# Debian packages that are missing, then configures (once) and builds
# (incrementally) build/: run.sh the program alone, test.sh everything. Both
# commands build the same way, so that neither rebuilds what the other built;
# what the compiler warned is kept beside each object (scripts/compile.sh),
# and test.sh fails on it (scripts/check-warnings.sh), while run.sh starts
# the program whatever a user's newer compiler may warn.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
          libsqlite3-dev libxlsxwriter-dev zlib1g-dev libcups2-dev libgtest-dev clang-format
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk poppler-utils unzip xvfb xauth
          openbox dbus-x11 at-spi2-core libatspi2.0-dev x11-utils xdotool)
# The tests' own print server, for printing on printers of a print
# system; the toolkit's GTK theme, for GNOME's file dialog; the character
# maps of the locale with a decimal comma that the tests build.
if [ "${1:-}" = "--tests" ]; then
    packages+=(cups-daemon qt6-gtk-platformtheme locales)
fi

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

launcher="$PWD/scripts/compile.sh"
if [ ! -f build/build.ninja ] || ! grep -qx "CMAKE_CXX_COMPILER_LAUNCHER:STRING=$launcher" build/CMakeCache.txt; then
    # A build/ of an earlier set-up (another launcher, or warnings as errors)
    # is configured anew, which rebuilds it once.
    rm -f build/CMakeCache.txt
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER:STRING="$launcher"
fi
if [ "${1:-}" = "--tests" ]; then
    cmake --build build --parallel "$(nproc)"
else
    # The program and the sample company's tool alone, about half of the
    # build: the tests and the benchmark wait for test.sh.
    cmake --build build --parallel "$(nproc)" --target fukurou make-sample-company
fi
