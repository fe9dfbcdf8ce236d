# What the fuzz run scripts share; sourced by them, not run.

# Runs a built target over its corpus for a bounded time, its scratch files
# in its own folder. A target that allocates without bound or hangs fails
# as a crash does; so does one that was not built.
# Usage: run_fuzzer <target> <corpus> <seconds> <rss MB> <malloc MB> [libFuzzer options...]
run_fuzzer() {
  local target=$1 corpus=$2 seconds=$3 rss=$4 malloc=$5
  shift 5
  [ -x "$target" ] || { echo "FAIL: $target is not built"; exit 1; }
  mkdir -p "$corpus"
  export TMPDIR
  TMPDIR=$(dirname "$target")
  cd "$TMPDIR"
  exec "$target" -max_total_time="$seconds" -error_exitcode=1 -timeout=10 -rss_limit_mb="$rss" \
    -malloc_limit_mb="$malloc" -print_final_stats=1 "$@" "$corpus"
}
