#!/usr/bin/env bash
# Runs one family's libFuzzer target of the screens' skin readers for a
# bounded time. Usage: skin_fuzz_run.sh <out dir> <family> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../../testing/fuzz_lib.sh"
out=$1 family=$2 seconds=$3
run_fuzzer "$out/skin_fuzz_$family" "$out/corpus_$family" "$seconds" 2048 256 -max_len=16384
