#!/usr/bin/env bash
# The real restyler on a 1024 x 768 X server of its own, with a 1024 x 768
# skin, without and with a window manager: the preview stays inside the
# screen (it scrolls), and a click on a preview element leaves the Tools
# window above the preview.
# Usage: preview_on_screen_test.sh RESTYLER MAKE_DEFAULT_SKIN [wm]
set -uo pipefail
RESTYLER=$1 SKINGEN=$2 MODE=${3:-}
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool: skipped"; exit 77; }
done
[ "$MODE" != wm ] || command -v openbox >/dev/null || { echo "needs openbox: skipped"; exit 77; }
WORK=$(mktemp -d)
# Whether a child of this shell still runs: the number of one that ended
# may be another process's now.
running() { jobs -rp | grep -qx "$1"; }
cleanup() { kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# What the screen held, for a failure's report: the editor's top-level
# windows with their state, and what the programs printed.
report() {
  local w
  for w in $(xdotool search --name . 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk -v w="$w" '/xwininfo:/ {sub(/.*Window id: [^ ]+ /, ""); n=$0} /Map State:/ {s=$NF} /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print w, n, s, x "," y}'
  done
  cat "$WORK/editor.log" "$WORK/wm.log" 2>/dev/null
}
# Waits (up to a minute, far above what it needs) until the command succeeds.
wait_for() {
  local i
  for i in $(seq 600); do "$@" && return 0; sleep 0.1; done
  return 1
}
# The first mapped window whose caption matches; a window that goes away
# while xdotool looks makes it fail, and the next look finds it.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .; }

export CORVANE_HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime CORVANE_RUNTIME_DIR=$WORK/runtime
mkdir -p "$CORVANE_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# The player's settings as the editor reads them: ten values, the skin
# count, the names, six values, the current skin.
{ for i in $(seq 10); do echo " 0 "; done; echo " 1 "; echo default
  for i in $(seq 6); do echo " 0 "; done; echo default; } | sed 's/$/\r/' > "$CORVANE_HOME/corvane.ini"
QT_QPA_PLATFORM=offscreen "$SKINGEN" --name default >/dev/null 2>&1 || fail "no skin made"
grep -q '^1024' "$CORVANE_HOME/skins/default/resolution.ini" || fail "the skin is not 1024 wide"

# A display number of the test's own, which Xvfb locks before it makes its
# sockets: a server that picks its own number (-displayfd) takes no lock,
# and one that tries a number in use removes the socket file of the server
# that holds it. Started once the lock names it and it answers. It never
# starts itself over (-noreset): it would when the xwininfo that checks it
# leaves, and turn the window manager away if it came meanwhile.
start_x() {
  local first=$((10 + $$ % 80)) i n
  for i in $(seq 0 79); do
    n=$((10 + (first - 10 + i) % 80))
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
    local server=$!
    local t
    for t in $(seq 300); do
      running "$server" || break
      if [ "$(tr -d ' ' 2>/dev/null < "/tmp/.X$n-lock")" = "$server" ] && xwininfo -root -display ":$n" >/dev/null 2>&1; then
        DISPLAY=:$n
        return 0
      fi
      sleep 0.1
    done
    running "$server" && kill -9 "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  done
  return 1
}
start_x || fail "no X server"
export DISPLAY
if [ "$MODE" = wm ]; then
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  # The window manager is up once it names its check window on the root,
  # and answers once it handles what it is sent: openbox sleeps on the
  # events it read while it started until another comes, so it is asked
  # for one desktop more and then as many as before, each until it is so.
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || { cat "$WORK/wm.log"; fail "no window manager"; }
  wait_for sh -c '[ "$(xdotool get_num_desktops 2>/dev/null)" -ge 1 ]' || fail "the window manager sets no desktops"
  desktops=$(xdotool get_num_desktops)
  for n in $((desktops + 1)) "$desktops"; do
    wait_for sh -c "xdotool set_num_desktops $n; [ \"\$(xdotool get_num_desktops)\" = $n ]" || fail "the window manager does not answer"
  done
fi
cd "$CORVANE_HOME"
QT_QPA_PLATFORM=xcb "$RESTYLER" >"$WORK/editor.log" 2>&1 &
question=$(wait_for window_named "^Load Current Skin$") || { cat "$WORK/editor.log"; fail "no window"; }
# "Do you want to Load Current Skin ?": OK, with the box holding the focus.
xdotool windowfocus --sync "$question" key Return
preview=$(wait_for window_named "^Corvane Skin Creator") || { report; fail "no preview"; }
tools=$(wait_for window_named "^Tools$") || { report; fail "no Tools window"; }

# The preview's whole frame, the window manager's decoration included; the
# editor fits it to the screen once shown, so it is looked at until it fits.
inside() {
  read -r x y w h < <(xwininfo -id "$preview" -frame | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print x, y, w, h}')
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}
wait_for inside
echo "preview at $x,$y size ${w}x${h}"
inside || fail "the preview ($x,$y ${w}x${h}) is not inside the 1024 x 768 screen"

# Children of the root in stacking order, bottom first: the later one is above.
above() {  # above WINDOW OTHER: WINDOW is stacked over OTHER
  local a b i=0 pa=-1 pb=-1
  a=$(top_of "$1"); b=$(top_of "$2")
  for c in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    [ $((c)) -eq $((a)) ] && pa=$i
    [ $((c)) -eq $((b)) ] && pb=$i
    i=$((i + 1))
  done
  # xwininfo lists the top child first.
  [ "$pa" -ge 0 ] && [ "$pb" -ge 0 ] && [ "$pa" -lt "$pb" ]
}
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
top_of() {  # the root's child that holds the window (its frame under a window manager)
  local w=$1 parent
  while parent=$(xwininfo -id "$w" -tree | awk '/Parent window id:/ {print $4}') && [ $((parent)) -ne $((root)) ]; do
    w=$parent
  done
  echo "$w"
}
wait_for above "$tools" "$preview" || fail "the Tools window starts under the preview"
# A click on the player bar's Pause button and one on the screen panel,
# both clear of where the Tools window opens.
for at in "101 681" "900 300"; do
  xdotool mousemove --window "$preview" $at click 1
  sleep 1
  above "$tools" "$preview" || fail "a click on the preview at $at covered the Tools window"
done
echo "1 passed, 0 failed"
