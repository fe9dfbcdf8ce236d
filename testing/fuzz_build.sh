#!/usr/bin/env bash
# Runs one fuzz family's build command as a step of the build and leaves the
# stamp the build tracks. A build script's exit 77 (no clang or no fuzzer
# runtime here) builds nothing and is no failure: the family's run tests
# then skip. Usage: fuzz_build.sh <stamp> <command...>
set -u
stamp=$1
shift
mkdir -p "$(dirname "$stamp")"
"$@"
rc=$?
case $rc in
  0) echo built >"$stamp" ;;
  77) echo skipped >"$stamp" ;;
  *) exit "$rc" ;;
esac
