#!/usr/bin/env bash
# Installs, only when missing, what the audio generator needs (Debian/Ubuntu): a C++ compiler,
# libvorbisenc and libogg to encode the music, zlib for the waveform pictures; vorbis-tools
# (ogginfo, oggdec) and sox to check and measure what it made.
set -euo pipefail

packages=(g++ pkg-config libogg-dev libvorbis-dev zlib1g-dev vorbis-tools sox)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-tool-deps: everything is installed"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "install-tool-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
