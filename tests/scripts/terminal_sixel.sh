#!/usr/bin/env bash
# The terminal front end in a terminal that draws sixels (xterm as a VT340 on a
# virtual X server): the main-menu picture arrives as a sixel image whose pixels
# are the --dump PNG's, and key 7 typed into the terminal ends with exit code 0.
# Usage: terminal_sixel.sh QVN-STATION BUILD-DIR. Exits 77 when a tool is missing.
set -euo pipefail

station=$(realpath "${1:?usage: terminal_sixel.sh QVN-STATION BUILD-DIR}")
wait_seconds=20
border=2 # xterm's inner border, in pixels, around the text area where the picture starts
# Sixel colours travel in percent: a level may come back one or two steps off.
colour_fuzz=2%

for tool in Xvfb xterm xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
xterm_pid=
cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wait_until() {
  for _ in $(seq $((wait_seconds * 10))); do eval "$1" && return 0; sleep 0.1; done
  fail "timed out waiting for: $1"
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-number" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until '[ -s "$work/display-number" ]'
export DISPLAY=":$(head -1 "$work/display-number")"

mkdir "$work/station"
cd "$work/station"
"$station" init >/dev/null

xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' -b "$border" \
  -geometry 100x40 -fa Monospace -fs 12 -title qvn-sixel-test \
  -e bash -c "$(printf %q "$station") --display=terminal --clock=virtual --mute --dump=dump; echo \$? >rc" &
xterm_pid=$!
wait_until '[ -e dump/0001.png ] || [ -e dump/0001.txt ]'
[ -e dump/0001.png ] || fail "the main menu was not a graphics screen"
window=$(xdotool search --name '^qvn-sixel-test$' | head -1)
[ -n "$window" ] || fail "no xterm window"

differing=unknown
for _ in $(seq 20); do
  sleep 0.3
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -crop "640x480+$border+$border" +repage "$work/picture.png"
  differing=$(compare -metric AE -fuzz "$colour_fuzz" "$work/picture.png" dump/0001.png null: 2>&1) || true
  [ "$differing" = 0 ] && break
done
[ "$differing" = 0 ] || fail "the sixel picture differs from dump/0001.png in $differing pixels"
echo "ok: the main menu arrived as a sixel picture, pixel for pixel"

xdotool windowfocus --sync "$window"
xdotool key 7
wait_until '[ -s rc ]'
[ "$(cat rc)" = 0 ] || fail "key 7 ended the station with $(cat rc)"
echo "ok: key 7 in the terminal ended the station with exit 0"
