#!/usr/bin/env bash
# Runs the ASF header fuzz target for a bounded time.
# Usage: asf_fuzz_run.sh <work folder> [seconds]
set -euo pipefail
. "$(dirname "$0")/../../testing/fuzz_lib.sh"
work=$1 seconds=${2:-20}
export ASF_FUZZ_SEED_DIR="$work/corpus"
run_fuzzer "$work/asf_header_fuzz" "$work/corpus" "$seconds" 1024 256
