#!/usr/bin/env bash
# Installs, only when missing, what the image generator needs (Debian/Ubuntu): Debian's own
# Python with cairo and numpy, and the DejaVu fonts that every text of the images uses.
set -euo pipefail

packages=(python3 python3-cairo python3-numpy fonts-dejavu-core fonts-dejavu-extra fontconfig)

exec bash "$(dirname "$0")/../../scripts/apt-install-missing.sh" install-tool-deps "${packages[@]}"
