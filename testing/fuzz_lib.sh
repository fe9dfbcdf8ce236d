# What the fuzz scripts share; sourced by them, not run.

# Exits 77 (skipped) where the compiler or its libFuzzer runtime is missing.
# Usage: require_fuzzer_runtime <work folder> [compiler]
require_fuzzer_runtime() {
  local cxx=${2:-clang++}
  command -v "$cxx" >/dev/null 2>&1 || { echo "$cxx not found: skipped"; exit 77; }
  mkdir -p "$1"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$1/probe.cpp"
  "$cxx" -fsanitize=fuzzer "$1/probe.cpp" -o "$1/probe" >/dev/null 2>&1 || { echo "no fuzzer runtime: skipped"; exit 77; }
}

# Commands in the background, four at a time; wait_jobs waits for the rest.
# Any that fails makes the next start_job or wait_jobs fail.
fuzz_jobs=()
wait_jobs() {
  local st=0 p
  for p in "${fuzz_jobs[@]}"; do wait "$p" || st=1; done
  fuzz_jobs=()
  return $st
}
start_job() {
  "$@" &
  fuzz_jobs+=($!)
  [ ${#fuzz_jobs[@]} -lt 4 ] || wait_jobs
}

# Runs a built target over its corpus for a bounded time, its scratch files
# in its own folder; exit 77 (skipped) when it was not built. A target that
# allocates without bound or hangs fails as a crash does.
# Usage: run_fuzzer <target> <corpus> <seconds> <rss MB> <malloc MB> [libFuzzer options...]
run_fuzzer() {
  local target=$1 corpus=$2 seconds=$3 rss=$4 malloc=$5
  shift 5
  [ -x "$target" ] || { echo "not built: skipped"; exit 77; }
  mkdir -p "$corpus"
  export TMPDIR
  TMPDIR=$(dirname "$target")
  cd "$TMPDIR"
  exec "$target" -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb="$rss" \
    -malloc_limit_mb="$malloc" -print_final_stats=1 "$@" "$corpus"
}
