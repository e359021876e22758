#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/ and runs each on its seed corpus for FUZZ_SECONDS (60) seconds,
# all of them at once, one core each. Every reader of a file in the game folder has a target:
# the PNG and BMP plug-ins (image/), the effect pack reader (sound/sound_p.lsd), the stage
# file, floor table and best-rating readers (stage/, data/heart.dat), game.conf, the music
# module's player of a slice of pack_m.dat, and the replay script reader (LUNA_REPLAY).
# Fails on any crash, leak, timeout, memory bound or failed check, and prints the input that
# did it; the input is kept under build-fuzz/fuzz/TARGET/artifacts/.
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
# One known leak of libvorbisfile's own (the file says which); none of ours is suppressed.
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0"
# The readers' targets write every input as a file in a folder of their own; the best-rating
# target also syncs its save each time, which a RAM disk makes cheap. A target that stops on
# a finding leaves its folder, so they all go in one that is removed at the end.
base="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    base=/dev/shm
fi
scratch="$(mktemp -d "$base/zc-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

# Memory bounds, as a finding. The images: the plug-ins open at most 2^26 pixels
# (tarn_object.h), and the largest block is the PNG plug-in's rows at 4 bytes a pixel,
# 256 MiB, so any block past 256 MiB and a byte is a fault (the destinations here are at most
# 256 x 256); RSS adds its shadow (32 MiB), the 64 MB quarantine and the fuzzer's own corpus
# and tables, well within 1024 MB.
image_bounds=(-malloc_limit_mb=257 -rss_limit_mb=1024)
# Every other file of the game folder is read in a few MB at most. Their targets' readers
# write to standard error for every bad line, so it is closed: libFuzzer and the sanitizers
# report on a copy of it.
reader_bounds=(-malloc_limit_mb=128 -rss_limit_mb=512 -close_fd_mask=2)

# Runs one target on its seeds; its report goes to its own log.
fuzz_one() {
    local target="$1"
    # New inputs go to a scratch corpus; the committed seeds are only read.
    local work="$build/fuzz/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    local options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
                   -artifact_prefix="$work/artifacts/")
    if [[ "$target" == tarn_* ]]; then
        options+=("${image_bounds[@]}")
    else
        options+=("${reader_bounds[@]}")
    fi
    if [ -f "$root/tests/fuzz/$target.dict" ]; then
        options+=(-dict="$root/tests/fuzz/$target.dict")
    fi
    "$build/tests/$target" "${options[@]}" "$work/corpus" "$root/tests/fuzz/corpus/$target" \
        >"$work/log.txt" 2>&1
}

# Shows each input a target failed on, so that a CI log alone is enough to reproduce it.
show_artifacts() {
    local dir="$1"
    local file
    for file in "$dir"/*; do
        [ -f "$file" ] || continue
        echo "fuzz: input $(basename "$file") ($(stat -c %s "$file") bytes), base64:"
        head -c 65536 "$file" | base64 -w 100
    done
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
        show_artifacts "$build/fuzz/$target/artifacts"
        echo "fuzz: $target FAILED (inputs in $build/fuzz/$target/artifacts)"
        status=1
    else
        grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "$log" || true
        echo "fuzz: $target passed"
    fi
done
exit "$status"
