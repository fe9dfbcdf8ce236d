#!/usr/bin/env bash
# Builds the ASF header fuzz target with clang and runs it for a bounded
# time. Exit 77 (skipped) when clang or its fuzzer runtime is missing.
# Usage: asf_fuzz_run.sh <source root> <work folder> <seconds>
set -euo pipefail
src=$1
work=$2
secs=${3:-20}
command -v clang++ >/dev/null 2>&1 || { echo "clang++ not found: skipped"; exit 77; }
mkdir -p "$work"
probe="$work/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
clang++ -fsanitize=fuzzer "$probe" -o "$work/probe" >/dev/null 2>&1 || { echo "no fuzzer runtime: skipped"; exit 77; }

sources=(
  "$src/tags/fuzz/asf_header_fuzz.cpp"
  "$src"/tags/conversions.cpp "$src"/tags/asf_*.cpp "$src"/tags/info_tag.cpp
  "$src"/platform/files/binary_file.cpp "$src"/platform/files/paths.cpp "$src"/platform/files/replacing_file.cpp "$src"/platform/files/ansi.cpp
  "$src"/platform/runtime/runtime.cpp "$src"/platform/runtime/clock.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "${sources[@]}" -o "$work/asf_header_fuzz"

mkdir -p "$work/corpus"
cd "$work"
TMPDIR="$work" ASF_FUZZ_SEED_DIR="$work/corpus" ./asf_header_fuzz "$work/corpus" \
  -max_total_time="$secs" -error_exitcode=1 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 -print_final_stats=1
