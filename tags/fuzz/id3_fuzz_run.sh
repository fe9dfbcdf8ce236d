#!/usr/bin/env bash
# Builds the tag readers' libFuzzer targets with clang, or runs one of them
# for a bounded time. Usage:
#   id3_fuzz_run.sh build <source root> <out dir> <clang++>
#   id3_fuzz_run.sh run <out dir> <target> <seconds> <dict>
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3 cxx=$4
  require_fuzzer_runtime "$out" "$cxx"
  mkdir -p "$out/obj"
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  lib=(platform/files/binary_file.cpp platform/files/unsaved_files.cpp platform/files/paths.cpp platform/runtime/runtime.cpp platform/files/ansi.cpp
       tags/id3_text.cpp tags/id3_module.cpp tags/mpeg_info.cpp tags/id3v1_reader.cpp
       tags/id3v2_reader.cpp tags/m4a_items.cpp tags/wma_text_scan.cpp player/playback/infotag.cpp)
  objs=()
  for f in "${lib[@]}"; do
    objs+=("$out/obj/${f//\//_}.o")
    start_job "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}"
  done
  wait_jobs
  for t in module mpeg v1_reader v2_reader m4a wma_text infotag; do
    start_job "$cxx" "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/id3_fuzz_$t.cpp" "${objs[@]}" -o "$out/id3_fuzz_$t"
  done
  wait_jobs
  "$cxx" -std=c++20 -O1 -I"$src" "$src/tags/fuzz/id3_fuzz_seeds.cpp" "$src/tags/tests/id3_fixtures.cpp" -o "$out/id3_fuzz_seeds"
  "$out/id3_fuzz_seeds" "$out"
  exit 0
fi
out=$2 target=$3 seconds=$4 dict=$5
run_fuzzer "$out/id3_fuzz_$target" "$out/corpus_$target" "$seconds" 2048 256 -max_len=8192 -dict="$dict"
