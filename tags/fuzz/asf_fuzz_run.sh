#!/usr/bin/env bash
# Builds the ASF header fuzz target with clang, or runs it for a bounded
# time. Exit 77 (skipped) when clang or its fuzzer runtime is missing.
# Usage:
#   asf_fuzz_run.sh build <source root> <work folder>
#   asf_fuzz_run.sh run <work folder> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
mode=$1
if [ "$mode" = build ]; then
  src=$2 work=$3
  require_fuzzer_runtime "$work"
  sources=(
    "$src/tags/fuzz/asf_header_fuzz.cpp"
    "$src"/tags/conversions.cpp "$src"/tags/asf_*.cpp "$src"/tags/info_tag.cpp
    "$src"/platform/files/binary_file.cpp "$src"/platform/files/unsaved_files.cpp "$src"/platform/files/paths.cpp "$src"/platform/files/replacing_file.cpp "$src"/platform/files/ansi.cpp
    "$src"/platform/runtime/runtime.cpp "$src"/platform/runtime/clock.cpp
  )
  mkdir -p "$work/obj"
  objs=()
  for f in "${sources[@]}"; do
    objs+=("$work/obj/$(basename "$(dirname "$f")")_$(basename "$f").o")
    start_job clang++ -std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
      -I"$src" -c "$f" -o "${objs[-1]}"
  done
  wait_jobs
  clang++ -fsanitize=fuzzer,address,undefined "${objs[@]}" -o "$work/asf_header_fuzz"
  exit 0
fi
work=$2 seconds=${3:-20}
export ASF_FUZZ_SEED_DIR="$work/corpus"
run_fuzzer "$work/asf_header_fuzz" "$work/corpus" "$seconds" 1024 256
