#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Uses sudo when not run as root. Safe to run again: with nothing missing it does nothing.
# libclang-rt-dev holds clang's sanitizer and fuzzer runtimes; clang only recommends it, and
# recommendations are not installed here.
set -euo pipefail

packages=(
    cmake g++ pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libpng-dev libjpeg-dev libfreetype-dev libcairo2-dev libmp3lame-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool clang clang-tidy clang-format
    desktop-file-utils appstream dpkg-dev lintian man-db xdg-user-dirs
    libclang-rt-dev
    fonts-comic-neue fonts-dejavu-core
    fonts-droid-fallback
    emscripten chromium dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# The web tests' driver runs on node; a node from elsewhere (with its own npm) will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: every package is installed"
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "setup: not root and no sudo; install these as root: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
