#!/usr/bin/env bash
# Builds the screen files' libFuzzer target with clang (address and
# undefined-behaviour sanitizers), or runs it for a bounded time over seeds
# the writers print. Exit 77 (skipped) when clang or its fuzzer runtime is
# missing. Usage:
#   screen_files_fuzz_run.sh build <source root> <out dir>
#   screen_files_fuzz_run.sh run <out dir> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../../testing/fuzz_lib.sh"
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3
  require_fuzzer_runtime "$out"
  mkdir -p "$out/obj"
  flags=(-std=c++20 -O1 -g -I"$src" -I"$src/skin_editor" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  lib=(platform/files/paths.cpp platform/files/ansi.cpp platform/files/line_file.cpp platform/files/replacing_file.cpp
       platform/files/binary_file.cpp platform/files/unsaved_files.cpp platform/runtime/runtime.cpp skin/item_reader.cpp skin/value_writer.cpp
       skin/records.cpp skin_editor/files/screen_layouts.cpp)
  objs=()
  for f in "${lib[@]}"; do
    objs+=("$out/obj/${f//\//_}.o")
    start_job clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}"
  done
  wait_jobs
  here=$src/skin_editor/files/fuzz
  start_job clang++ "${flags[@]}" -fsanitize=fuzzer "$here/screen_files_fuzz.cpp" "${objs[@]}" -o "$out/screen_files_fuzz"
  start_job clang++ "${flags[@]}" "$here/screen_files_fuzz_seeds.cpp" "${objs[@]}" -o "$out/screen_files_fuzz_seeds"
  wait_jobs
  exit 0
fi
out=$2 seconds=$3
[ -x "$out/screen_files_fuzz_seeds" ] || { echo "not built: skipped"; exit 77; }
"$out/screen_files_fuzz_seeds" "$out/corpus"
run_fuzzer "$out/screen_files_fuzz" "$out/corpus" "$seconds" 2048 256 -max_len=32768 -artifact_prefix="$out/"
