#!/usr/bin/env bash
# What scripts/run builds (the "programs" target) holds the five programs
# and the demo folder's two tools, and no test, fuzzer or benchmark.
# Usage: run_builds_only_the_programs.sh NINJA BUILD_FOLDER
set -uo pipefail
NINJA=$1 BUILD=$2
inputs=$("$NINJA" -C "$BUILD" -t inputs programs) || { echo "FAIL: no programs target"; exit 1; }
status=0
for main in player/main.cpp library_builder/main.cpp coin/main.cpp skin_editor/main.cpp tagger/main.cpp \
            demo_tools/demo_art.cpp skin_editor/default_skin/make_default_skin.cpp; do
  grep -q "/$main\$" <<<"$inputs" || { echo "FAIL: $main is not built"; status=1; }
done
if extra=$(grep -E '/tests?/|/bench/|/fuzz/|gtest|benchmark' <<<"$inputs"); then
  echo "FAIL: built as well:"
  echo "$extra" | head -20
  status=1
fi
exit $status
