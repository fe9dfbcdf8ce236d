#!/usr/bin/env bash
# Builds the screens' skin readers' libFuzzer targets with clang (address
# and undefined-behaviour sanitizers), or runs one for a bounded time.
# Exit 77 (skipped) when clang or its fuzzer runtime is missing. Usage:
#   skin_fuzz_run.sh build <source root> <out dir>
#   skin_fuzz_run.sh run <out dir> <family> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../../testing/fuzz_lib.sh"
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3
  require_fuzzer_runtime "$out"
  mkdir -p "$out/obj"
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  lib=(platform/files/paths.cpp platform/files/ansi.cpp platform/files/line_file.cpp platform/files/replacing_file.cpp
       platform/files/binary_file.cpp platform/files/unsaved_files.cpp
       platform/runtime/runtime.cpp skin/item_reader.cpp skin/value_writer.cpp skin/records.cpp
       player/skin/skin_reading.cpp)
  for f in "$src"/player/skin/*_ini.cpp; do lib+=("player/skin/$(basename "$f")"); done
  objs=()
  for f in "${lib[@]}"; do
    objs+=("$out/obj/${f//\//_}.o")
    start_job clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}"
  done
  wait_jobs
  for family in bars styles nav search now_playing tracklist operator play search_screens letters charts decades queue genres; do
    start_job clang++ "${flags[@]}" -fsanitize=fuzzer -DSKIN_FUZZ_FAMILY="\"$family\"" "$src/player/skin/fuzz/skin_readers_fuzz.cpp" \
      "${objs[@]}" -o "$out/skin_fuzz_$family"
  done
  wait_jobs
  # The seeds: each family's files whole, written by the tests' own writers.
  clang++ -std=c++20 -O1 -I"$src" "$src/player/skin/fuzz/skin_fuzz_seeds.cpp" "$src/skin/value_writer.cpp" \
    "$src/platform/files/line_file.cpp" "$src/platform/files/replacing_file.cpp" "$src/platform/files/binary_file.cpp" "$src/platform/files/unsaved_files.cpp" "$src/platform/files/paths.cpp" \
    "$src/platform/files/ansi.cpp" "$src/platform/runtime/runtime.cpp" -o "$out/skin_fuzz_seeds"
  "$out/skin_fuzz_seeds" "$out"
  exit 0
fi
out=$2 family=$3 seconds=$4
run_fuzzer "$out/skin_fuzz_$family" "$out/corpus_$family" "$seconds" 2048 256 -max_len=16384
