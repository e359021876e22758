#!/usr/bin/env bash
# Installs, only when missing, what the image generator needs (Debian/Ubuntu): Debian's own
# Python with cairo and numpy, and the DejaVu fonts that every text of the images uses.
set -euo pipefail

packages=(python3 python3-cairo python3-numpy fonts-dejavu-core fonts-dejavu-extra fontconfig)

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
