#!/usr/bin/env bash
# Builds the tag writers' libFuzzer targets with clang (address and
# undefined-behaviour sanitizers), or runs one for a bounded time.
# Exit 77 (skipped) when clang's fuzzer runtime is missing. Usage:
#   writer_fuzz_run.sh build <source root> <out dir>
#   writer_fuzz_run.sh run <out dir> <id3|asf> <seconds>
set -euo pipefail
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3
  command -v clang++ >/dev/null 2>&1 || { echo "clang++ not found: skipped"; exit 77; }
  mkdir -p "$out"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$out/probe.cpp"
  clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1 || { echo "no fuzzer runtime: skipped"; exit 77; }
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  files=("$src"/platform/files/binary_file.cpp "$src"/platform/files/replacing_file.cpp "$src"/platform/files/ansi.cpp)
  clang++ "${flags[@]}" "$src/tags/fuzz/id3_writer_fuzz.cpp" "${files[@]}" "$src"/tags/id3_text.cpp \
    "$src"/tags/id3v2_reader.cpp "$src"/tags/id3v2_writer.cpp "$src"/tags/tests/id3_fixtures.cpp \
    -o "$out/id3_writer_fuzz" &
  id3=$!
  clang++ "${flags[@]}" "$src/tags/fuzz/asf_writer_fuzz.cpp" "${files[@]}" "$src"/tags/conversions.cpp \
    "$src"/tags/asf_*.cpp "$src"/tags/info_tag.cpp "$src"/platform/runtime/runtime.cpp \
    "$src"/platform/runtime/clock.cpp -o "$out/asf_writer_fuzz"
  wait $id3
  exit 0
fi
out=$2 target=$3 seconds=$4
[ -x "$out/${target}_writer_fuzz" ] || { echo "not built: skipped"; exit 77; }
corpus="$out/corpus_$target"
mkdir -p "$corpus"
export TMPDIR="$out"
cd "$out"
# A writer that allocates without bound or hangs fails the run as a crash does.
ASF_FUZZ_SEED_DIR="$corpus" ID3_FUZZ_SEED_DIR="$corpus" exec "./${target}_writer_fuzz" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=16384 -print_final_stats=1
