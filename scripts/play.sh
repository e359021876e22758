#!/usr/bin/env bash
# Builds Zombie Chain in Release and starts it from its game folder, build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target zombiechain Ayame game_data
exec build/game/zombiechain "$@"
