#!/usr/bin/env bash
# Composes and synthesises Zombie Chain's sound: assets/pack_m.dat (the eight music tracks)
# and assets/sound/sound_p.lsd (the 34 effects). Run from anywhere:
#
#     bash tools/audio/build.sh                 # the two packs
#     bash tools/audio/build.sh --listen DIR    # and a WAV and a waveform picture of each sound
#     bash tools/audio/build.sh --check         # and check every track with ogginfo
#
# Needs a C++ compiler, libvorbisenc and zlib: bash tools/audio/install-tool-deps.sh
# The same sources always give byte-identical packs: every noise is seeded and the encoder
# settings are fixed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
work="$repo/build-audio-tool"
mkdir -p "$work"

listen=""
check=0
while [ $# -gt 0 ]; do
    case "$1" in
        --listen) listen="$2"; shift 2 ;;
        --check) check=1; shift ;;
        *) echo "usage: build.sh [--listen DIR] [--check]" >&2; exit 2 ;;
    esac
done

# No fast-math and no fused multiply-add, so the arithmetic is the same on every x86-64 build.
g++ -std=c++17 -O2 -ffp-contract=off -Wall -Wextra -pthread -o "$work/zc_audio" \
    "$here"/src/*.cpp $(pkg-config --cflags --libs vorbisenc vorbis ogg zlib)

args=(--scores "$here/scores" --out "$repo/assets")
if [ -n "$listen" ]; then
    args+=(--listen "$listen")
fi
"$work/zc_audio" "${args[@]}" | tee "$work/made.txt"

if [ "$check" -eq 1 ]; then
    # Cut the pack back into its slices and have ogginfo check each one strictly. The slices
    # are the tool's own, from its lines "row N SCORE SECONDS s SIZE bytes at OFFSET, ...".
    mapfile -t slices < <(awk '/^row / { sub(",", "", $9); print $9 ":" $6 }' "$work/made.txt")
    if [ "${#slices[@]}" -eq 0 ]; then
        echo "build.sh: the tool printed no track rows to check" >&2
        exit 1
    fi
    row=0
    for s in "${slices[@]}"; do
        offset="${s%%:*}"
        size="${s##*:}"
        dd if="$repo/assets/pack_m.dat" of="$work/row$row.ogg" iflag=skip_bytes,count_bytes \
            skip="$offset" count="$size" status=none
        report="$(ogginfo "$work/row$row.ogg")"
        if echo "$report" | grep -qiE "warning|error"; then
            echo "$report"
            echo "build.sh: row $row does not pass ogginfo" >&2
            exit 1
        fi
        echo "row $row: ogginfo clean, $(echo "$report" | grep -i 'playback length' | xargs)"
        row=$((row + 1))
    done
fi
