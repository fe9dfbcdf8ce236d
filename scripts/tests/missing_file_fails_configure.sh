#!/usr/bin/env bash
# A test file or a folder's tests/CMakeLists.txt that is gone (renamed,
# deleted) makes the configure fail and name it, rather than leaving its
# tests silently out of the suite. Each case configures a copy of the tree
# (symbolic links to the tracked files) with that one file left out.
# Usage: missing_file_fails_configure.sh SOURCE_DIR CXX_COMPILER
set -uo pipefail
SRC=$1 CXX=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Each case: the file left out, and the text of the error that names it.
cases=(
  "controls/tests/slider_test.cpp|Cannot find source file:.*controls/tests/slider_test.cpp"
  "player/keys/tests/keys_poll_test.cpp|Cannot find source file:.*player/keys/tests/keys_poll_test.cpp"
  "coin/tests/CMakeLists.txt|coin/tests.*does not contain a CMakeLists.txt"
)
for c in "${cases[@]}"; do
  missing=${c%%|*} expected=${c#*|}
  tree=$work/tree build=$work/build
  rm -rf "$tree" "$build"
  (cd "$SRC" && git ls-files --cached --others --exclude-standard) | while read -r f; do
    [ "$f" = "$missing" ] && continue
    [ -e "$SRC/$f" ] || continue
    mkdir -p "$tree/$(dirname "$f")"
    ln -s "$SRC/$f" "$tree/$f"
  done
  if out=$(cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCORVANE_FUZZERS=OFF \
             -DCORVANE_BUILD_BENCH=OFF 2>&1); then
    echo "FAIL: the configure without $missing succeeded"
    status=1
  elif ! tr '\n' ' ' <<<"$out" | grep -q "$expected"; then
    echo "FAIL: the configure without $missing failed without naming it:"
    grep -m 10 -A3 "CMake Error" <<<"$out"
    status=1
  else
    echo "ok: without $missing the configure fails"
  fi
done
exit $status
