#!/usr/bin/env bash
# Damaged skins into the whole player or the whole editor for a bounded
# time (bench_skin_damage_run's random mode), seeded from the four shipped
# skins as the editor's own generator writes them; or the program folder's
# own damaged files (its files mode) over the kinds of damage whose name
# holds the given text. Exit 77 (skipped) when the tool is not built. Usage:
#   whole_program_run.sh <bin dir> <work dir> player|editor <seconds> [seed]
#   whole_program_run.sh <bin dir> <work dir> files [kind]
set -euo pipefail
bin=$1 work=$2 program=$3 seconds=${4:-} seed=${5:-}
[ -x "$bin/bench_skin_damage_run" ] || { echo "bench_skin_damage_run not built: skipped"; exit 77; }
seeds="$work/seeds"
mkdir -p "$seeds"
for skin in default holiday default_800x600 default_1280x1024; do
  [ -f "$seeds/skins/$skin/main.ini" ] && continue
  case "$skin" in
    holiday) option=--holiday ;;
    default_*) option="--size ${skin#default_}" ;;
    *) option="" ;;
  esac
  CORVANE_HOME="$seeds" QT_QPA_PLATFORM=offscreen "$bin/make_default_skin" $option --name "$skin" >/dev/null 2>&1
done
cd "$work"
[ "$program" = files ] && exec "$bin/bench_skin_damage_run" files "$seeds/skins" $seconds
exec "$bin/bench_skin_damage_run" random "$seeds/skins" "$program" "$seconds" $seed
