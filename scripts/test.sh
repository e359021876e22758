#!/usr/bin/env bash
# Builds Zombie Chain and runs every test: once in build/, once more under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/, then the fuzz targets when present.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

bash scripts/install-deps.sh

echo "== build/ (RelWithDebInfo)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZC_SANITIZE=ON -DZC_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

if [ -f scripts/fuzz.sh ]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh
fi
