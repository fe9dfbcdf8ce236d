#!/usr/bin/env bash
# Builds the tag readers' libFuzzer targets with clang, or runs one of them
# for a bounded time. Usage:
#   id3_fuzz_run.sh build <source root> <out dir> <clang++>
#   id3_fuzz_run.sh run <out dir> <target> <seconds> <dict>
set -euo pipefail
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3 cxx=$4
  mkdir -p "$out/obj"
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  lib=(platform/files/binary_file.cpp platform/files/paths.cpp platform/runtime/runtime.cpp platform/files/ansi.cpp
       tags/id3_text.cpp tags/id3_module.cpp tags/mpeg_info.cpp tags/id3v1_reader.cpp
       tags/id3v2_reader.cpp tags/m4a_items.cpp tags/wma_text_scan.cpp player/playback/infotag.cpp)
  # Four compiles at a time; any failure fails the build.
  pids=()
  run_all() { local st=0; for p in "${pids[@]}"; do wait "$p" || st=1; done; pids=(); return $st; }
  objs=()
  for f in "${lib[@]}"; do
    objs+=("$out/obj/${f//\//_}.o")
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}" &
    pids+=($!)
    [ ${#pids[@]} -lt 4 ] || run_all
  done
  run_all
  for t in module mpeg v1_reader v2_reader m4a wma_text infotag; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/id3_fuzz_$t.cpp" "${objs[@]}" -o "$out/id3_fuzz_$t" &
    pids+=($!)
    [ ${#pids[@]} -lt 4 ] || run_all
  done
  run_all
  "$cxx" -std=c++20 -O1 -I"$src" "$src/tags/fuzz/id3_fuzz_seeds.cpp" "$src/tags/tests/id3_fixtures.cpp" -o "$out/id3_fuzz_seeds"
  "$out/id3_fuzz_seeds" "$out"
  exit 0
fi
out=$2 target=$3 seconds=$4 dict=$5
corpus="$out/corpus_$target"
mkdir -p "$corpus"
export TMPDIR="$out"
# A reader that allocates without bound or hangs fails the run as a crash does.
exec "$out/id3_fuzz_$target" -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
  -max_len=8192 -dict="$dict" -print_final_stats=1 "$corpus"
