#!/usr/bin/env bash
# Builds Zombie Chain and runs every test: once in build/ (one test a process, then each
# suite binary once more as one whole process), once more under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, then the fuzz targets (scripts/fuzz.sh).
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

# Runs every suite binary of a tree once as one whole process, all side by side (the slow
# e2e and stage suites set the length), so that no test passes only because ctest gives it
# a process of its own. Each log goes to <dir>/whole-suites/; fails when any suite does.
run_suites_whole() {
    local dir="$1"
    local logs suites
    logs="$(cd "$dir" && pwd)/whole-suites" || return 1
    # The suites are those tests/CMakeLists.txt declares, so a binary that was not built
    # fails here instead of being skipped.
    mapfile -t suites < <(sed -n 's/^zc_suite(\([a-z0-9_]*\) .*/\1/p' tests/CMakeLists.txt)
    mkdir -p "$logs"
    local pids=()
    for suite in "${suites[@]}"; do
        (cd "$dir/tests" && "./$suite" >"$logs/$suite.log" 2>&1) &
        pids+=($!)
    done
    local failed=0
    for i in "${!suites[@]}"; do
        local suite="${suites[$i]}" code=0
        wait "${pids[$i]}" || code=$?
        if [ "$code" -eq 0 ]; then
            echo "whole: $suite passed"
            continue
        fi
        # The failed tests by name; a suite that died shows where instead.
        local failures='^\[  FAILED  \] .* \([0-9]+ ms\)$'
        if grep -qE "$failures" "$logs/$suite.log"; then
            grep -E "$failures" "$logs/$suite.log"
        else
            tail -n 30 "$logs/$suite.log"
        fi
        echo "whole: $suite FAILED as one process, exit status $code ($logs/$suite.log)"
        failed=1
    done
    [ "${#suites[@]}" -gt 0 ] && [ "$failed" -eq 0 ]
}

echo "== build/ (RelWithDebInfo)"
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

echo "== build/ suites, each run whole"
run_suites_whole build || status=1

echo "== build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
build_and_test build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZC_SANITIZE=ON -DZC_BENCH=OFF ||
    status=1

echo "== fuzzing"
bash scripts/fuzz.sh || status=1

if [ "$status" -ne 0 ]; then
    echo "test.sh: a build or a test FAILED (see above)"
fi
exit "$status"
