#!/usr/bin/env bash
# Runs the screen files' libFuzzer target for a bounded time over seeds the
# writers print. Usage: screen_files_fuzz_run.sh <out dir> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../../testing/fuzz_lib.sh"
out=$1 seconds=$2
[ -x "$out/screen_files_fuzz_seeds" ] || { echo "FAIL: $out/screen_files_fuzz_seeds is not built"; exit 1; }
"$out/screen_files_fuzz_seeds" "$out/corpus"
run_fuzzer "$out/screen_files_fuzz" "$out/corpus" "$seconds" 2048 256 -max_len=32768 -artifact_prefix="$out/"
