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
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  common=(platform/files/binary_file.cpp platform/files/paths.cpp platform/runtime/runtime.cpp platform/files/replacing_file.cpp platform/files/ansi.cpp)
  id3=(tags/id3_text.cpp tags/id3v2_reader.cpp tags/id3v2_writer.cpp tags/tests/id3_fixtures.cpp)
  asf=(tags/conversions.cpp tags/info_tag.cpp platform/runtime/clock.cpp)
  for f in "$src"/tags/asf_*.cpp; do asf+=("tags/$(basename "$f")"); done
  # Each source once, four compiles at a time; any failure fails the build.
  mkdir -p "$out/obj"
  pids=()
  wait_all() { local st=0; for p in "${pids[@]}"; do wait "$p" || st=1; done; pids=(); return $st; }
  for f in "${common[@]}" "${id3[@]}" "${asf[@]}"; do
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "$out/obj/${f//\//_}.o" &
    pids+=($!)
    [ ${#pids[@]} -lt 4 ] || wait_all
  done
  wait_all
  objs() { for f in "$@"; do echo "$out/obj/${f//\//_}.o"; done; }
  clang++ "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/id3_writer_fuzz.cpp" $(objs "${common[@]}" "${id3[@]}") \
    -o "$out/id3_writer_fuzz" &
  pids+=($!)
  clang++ "${flags[@]}" -fsanitize=fuzzer "$src/tags/fuzz/asf_writer_fuzz.cpp" $(objs "${common[@]}" "${asf[@]}") \
    -o "$out/asf_writer_fuzz" &
  pids+=($!)
  wait_all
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
  -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=16384 -print_final_stats=1
