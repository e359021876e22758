#!/usr/bin/env bash
# Builds the image fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/ and runs each on its seed corpus for FUZZ_SECONDS (60) seconds,
# all of them at once. Fails on any crash, leak, timeout or sanitizer report.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DZC_FUZZ=ON -DZC_TESTS=ON -DZC_BENCH=OFF \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }

targets=()
for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# A small quarantine: inputs that claim large images free large blocks, which would
# otherwise pile up past the memory limit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target on its seeds; its report goes to its own log.
fuzz_one() {
    local target="$1"
    # New inputs go to a scratch corpus; the committed seeds are only read.
    local work="$build/fuzz/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    # No single block beyond the rows of the largest image a header may claim: 2^26 pixels
    # at 4 bytes (tarn_object.h), 256 MiB and a byte.
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=257
                   -print_final_stats=1 -artifact_prefix="$work/artifacts/")
    if [ -f "$root/tests/fuzz/$target.dict" ]; then
        options+=(-dict="$root/tests/fuzz/$target.dict")
    fi
    "$build/tests/$target" "${options[@]}" "$work/corpus" "$root/tests/fuzz/corpus/$target" \
        >"$work/log.txt" 2>&1
}

# The targets run side by side, each on one core, so the whole takes FUZZ_SECONDS once.
pids=()
for target in "${targets[@]}"; do
    echo "fuzz: $target for ${seconds}s"
    fuzz_one "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    log="$build/fuzz/$target/log.txt"
    if ! wait "${pids[$i]}"; then
        tail -n 60 "$log"
        echo "fuzz: $target FAILED (inputs in $build/fuzz/$target/artifacts)"
        status=1
    else
        grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "$log" || true
        echo "fuzz: $target passed"
    fi
done
exit "$status"
