#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (idempotent). mold is the faster linker the build
# picks when present (cmake/BuildSpeed.cmake).
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libsdl2-dev libpng-dev libjpeg62-turbo-dev
          libcurl4-openssl-dev ca-certificates libssl-dev
          mold
          libbullet-dev libbox2d-dev libglu1-mesa-dev libtess2-tulip-5.4 libsndfile1-dev libsoxr-dev libsqlcipher-dev zlib1g-dev liblzma-dev
          libfreetype-dev fonts-dejavu-core libassimp-dev
          libicu-dev  # the item grids' text collation
          fonts-misaki  # the pixel font the 2D layer's kana and kanji are drawn from at content build (free licence)
          libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
          clang libclang-rt-14-dev)  # clang and its libFuzzer and sanitizer runtimes: scripts/fuzz.sh
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
