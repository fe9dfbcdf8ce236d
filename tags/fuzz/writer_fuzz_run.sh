#!/usr/bin/env bash
# Builds the tag writers' libFuzzer targets with clang (address and
# undefined-behaviour sanitizers), or runs one for a bounded time.
# Exit 77 (skipped) when clang's fuzzer runtime is missing. Usage:
#   writer_fuzz_run.sh build <source root> <out dir>
#   writer_fuzz_run.sh run <out dir> <id3|asf> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3
  require_fuzzer_runtime "$out"
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  common=(platform/files/binary_file.cpp platform/files/unsaved_files.cpp platform/files/paths.cpp platform/runtime/runtime.cpp platform/files/replacing_file.cpp platform/files/ansi.cpp)
  id3=(tags/id3_text.cpp tags/id3v2_reader.cpp tags/id3v2_writer.cpp tags/tests/id3_fixtures.cpp)
  asf=(tags/conversions.cpp tags/info_tag.cpp platform/runtime/clock.cpp)
  for f in "$src"/tags/asf_*.cpp; do asf+=("tags/$(basename "$f")"); done
  # Each source once.
  mkdir -p "$out/obj"
  for f in "${common[@]}" "${id3[@]}" "${asf[@]}"; do
    start_job clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "$out/obj/${f//\//_}.o"
  done
  wait_jobs
  objs() { for f in "$@"; do echo "$out/obj/${f//\//_}.o"; done; }
  start_job clang++ "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/id3_writer_fuzz.cpp" $(objs "${common[@]}" "${id3[@]}") \
    -o "$out/id3_writer_fuzz"
  start_job clang++ "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/asf_writer_fuzz.cpp" $(objs "${common[@]}" "${asf[@]}") \
    -o "$out/asf_writer_fuzz"
  wait_jobs
  exit 0
fi
out=$2 target=$3 seconds=$4
export ASF_FUZZ_SEED_DIR="$out/corpus_$target" ID3_FUZZ_SEED_DIR="$out/corpus_$target"
run_fuzzer "$out/${target}_writer_fuzz" "$out/corpus_$target" "$seconds" 2048 512 -max_len=16384
