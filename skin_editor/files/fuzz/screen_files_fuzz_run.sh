#!/usr/bin/env bash
# Builds the screen files' libFuzzer target with clang (address and
# undefined-behaviour sanitizers) and runs it for a bounded time over seeds
# the writers print. Exit 77 (skipped) when clang or its fuzzer runtime is
# missing. Usage: screen_files_fuzz_run.sh <source root> <out dir> <seconds>
set -euo pipefail
src=$1 out=$2 seconds=$3
command -v clang++ >/dev/null 2>&1 || { echo "clang++ not found: skipped"; exit 77; }
mkdir -p "$out/obj"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$out/probe.cpp"
clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1 || { echo "no fuzzer runtime: skipped"; exit 77; }
flags=(-std=c++20 -O1 -g -I"$src" -I"$src/skin_editor" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
lib=(platform/files/paths.cpp platform/files/ansi.cpp platform/files/line_file.cpp platform/files/replacing_file.cpp
     platform/files/binary_file.cpp platform/runtime/runtime.cpp skin/item_reader.cpp skin/value_writer.cpp
     skin/records.cpp skin_editor/files/screen_layouts.cpp)
objs=() pids=()
for f in "${lib[@]}"; do
  objs+=("$out/obj/${f//\//_}.o")
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src/$f" -o "${objs[-1]}" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
here=$src/skin_editor/files/fuzz
clang++ "${flags[@]}" -fsanitize=fuzzer "$here/screen_files_fuzz.cpp" "${objs[@]}" -o "$out/screen_files_fuzz"
clang++ "${flags[@]}" "$here/screen_files_fuzz_seeds.cpp" "${objs[@]}" -o "$out/screen_files_fuzz_seeds"
corpus="$out/corpus"
"$out/screen_files_fuzz_seeds" "$corpus"
export TMPDIR="$out"
# A reader that allocates without bound or hangs fails the run as a crash does.
exec "$out/screen_files_fuzz" -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=256 -max_len=32768 -print_final_stats=1 -artifact_prefix="$out/" "$corpus"
