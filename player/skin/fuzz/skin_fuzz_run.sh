#!/usr/bin/env bash
# Builds the screens' skin readers' libFuzzer targets with clang (address
# and undefined-behaviour sanitizers), or runs one for a bounded time.
# Exit 77 (skipped) when clang or its fuzzer runtime is missing. Usage:
#   skin_fuzz_run.sh build <source root> <out dir>
#   skin_fuzz_run.sh run <out dir> <family> <seconds>
set -euo pipefail
mode=$1
if [ "$mode" = build ]; then
  src=$2 out=$3
  command -v clang++ >/dev/null 2>&1 || { echo "clang++ not found: skipped"; exit 77; }
  mkdir -p "$out/obj"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$out/probe.cpp"
  clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1 || { echo "no fuzzer runtime: skipped"; exit 77; }
  flags=(-std=c++20 -O1 -g -I"$src" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  lib=(platform/files/paths.cpp platform/files/ansi.cpp platform/files/line_file.cpp platform/files/replacing_file.cpp
       platform/files/binary_file.cpp
       platform/runtime/runtime.cpp skin/item_reader.cpp skin/value_writer.cpp skin/records.cpp
       player/skin/skin_reading.cpp)
  for f in "$src"/player/skin/*_ini.cpp; do lib+=("player/skin/$(basename "$f")"); done
  pids=()
  run_all() { local st=0; for p in "${pids[@]}"; do wait "$p" || st=1; done; pids=(); return $st; }
  objs=()
  for f in "${lib[@]}"; do
    objs+=("$out/obj/${f//\//_}.o")
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}" &
    pids+=($!)
    [ ${#pids[@]} -lt 4 ] || run_all
  done
  run_all
  for family in bars styles nav search now_playing tracklist operator play search_screens letters charts decades queue genres; do
    clang++ "${flags[@]}" -fsanitize=fuzzer -DSKIN_FUZZ_FAMILY="\"$family\"" "$src/player/skin/fuzz/skin_readers_fuzz.cpp" \
      "${objs[@]}" -o "$out/skin_fuzz_$family" &
    pids+=($!)
    [ ${#pids[@]} -lt 4 ] || run_all
  done
  run_all
  # The seeds: each family's files whole, written by the tests' own writers.
  clang++ -std=c++20 -O1 -I"$src" "$src/player/skin/fuzz/skin_fuzz_seeds.cpp" "$src/skin/value_writer.cpp" \
    "$src/platform/files/line_file.cpp" "$src/platform/files/replacing_file.cpp" "$src/platform/files/binary_file.cpp" "$src/platform/files/paths.cpp" \
    "$src/platform/files/ansi.cpp" "$src/platform/runtime/runtime.cpp" -o "$out/skin_fuzz_seeds"
  "$out/skin_fuzz_seeds" "$out"
  exit 0
fi
out=$2 family=$3 seconds=$4
[ -x "$out/skin_fuzz_$family" ] || { echo "not built: skipped"; exit 77; }
corpus="$out/corpus_$family"
mkdir -p "$corpus"
export TMPDIR="$out"
# A reader that allocates without bound or hangs fails the run as a crash does.
exec "$out/skin_fuzz_$family" -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=256 -max_len=16384 -print_final_stats=1 "$corpus"
