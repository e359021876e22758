#!/usr/bin/env bash
# Installs, only when missing, what building and testing Zombie Chain needs (Debian/Ubuntu).
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libpng-dev zlib1g-dev libboost-dev
    libogg-dev libvorbis-dev
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-dev
    xvfb # an X server of its own for the test of a windowed run
)

exec bash "$(dirname "$0")/apt-install-missing.sh" install-deps "${packages[@]}"
