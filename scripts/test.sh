#!/usr/bin/env bash
# Builds Zombie Chain and runs every test: once in build/, once more under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/, then the fuzz targets (scripts/fuzz.sh).
# Every stage runs even when an earlier one fails to build or to pass, so that one run shows
# everything that is red.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
status=0

bash scripts/install-deps.sh

# Configures and builds one tree, then runs its tests; fails when any step does.
build_and_test() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j"$jobs" &&
        (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

echo "== build/ (RelWithDebInfo)"
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

echo "== build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
build_and_test build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZC_SANITIZE=ON -DZC_BENCH=OFF ||
    status=1

echo "== fuzzing"
bash scripts/fuzz.sh || status=1

if [ "$status" -ne 0 ]; then
    echo "test.sh: a build or a test FAILED (see above)"
fi
exit "$status"
