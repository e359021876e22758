#!/usr/bin/env bash
# Installs, only when missing, what building and testing Zombie Chain needs (Debian/Ubuntu).
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libpng-dev zlib1g-dev libboost-dev
    libogg-dev libvorbis-dev
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: everything is installed"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
