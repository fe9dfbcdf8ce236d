#!/usr/bin/env bash
# Runs one of the tag writers' libFuzzer targets for a bounded time.
# Usage: writer_fuzz_run.sh <out dir> <id3|asf> <seconds>
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
out=$1 target=$2 seconds=$3
export ASF_FUZZ_SEED_DIR="$out/corpus_$target" ID3_FUZZ_SEED_DIR="$out/corpus_$target"
run_fuzzer "$out/${target}_writer_fuzz" "$out/corpus_$target" "$seconds" 2048 512 -max_len=16384
