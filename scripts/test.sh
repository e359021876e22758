#!/usr/bin/env bash
# Builds Zombie Chain and runs every test: once in build/, once more under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/, then the fuzz targets when present. Every
# stage runs even when an earlier one fails, so that one run shows everything that is red.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
status=0

bash scripts/install-deps.sh

echo "== build/ (RelWithDebInfo)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs") || status=1

echo "== build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZC_SANITIZE=ON -DZC_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs") || status=1

if [ -f scripts/fuzz.sh ]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh || status=1
fi

if [ "$status" -ne 0 ]; then
    echo "test.sh: some tests FAILED (see above)"
fi
exit "$status"
