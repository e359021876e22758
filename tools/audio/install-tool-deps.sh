#!/usr/bin/env bash
# Installs, only when missing, what the audio generator needs (Debian/Ubuntu): a C++ compiler,
# libvorbisenc and libogg to encode the music, zlib for the waveform pictures; vorbis-tools
# (ogginfo, oggdec) and sox to check and measure what it made.
set -euo pipefail

packages=(g++ pkg-config libogg-dev libvorbis-dev zlib1g-dev vorbis-tools sox)

exec bash "$(dirname "$0")/../../scripts/apt-install-missing.sh" install-tool-deps "${packages[@]}"
