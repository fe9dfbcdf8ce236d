#!/usr/bin/env bash
# Runs one of the tag readers' libFuzzer targets for a bounded time.
# Usage: id3_fuzz_run.sh <out dir> <target> <seconds> <dict>
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
out=$1 target=$2 seconds=$3 dict=$4
run_fuzzer "$out/id3_fuzz_$target" "$out/corpus_$target" "$seconds" 2048 256 -max_len=8192 -dict="$dict"
