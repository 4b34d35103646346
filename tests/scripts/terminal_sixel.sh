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

source "$(dirname "$0")/lib/script_test.bash"
require_tools Xvfb xterm xdotool import compare convert

make_scratch_folder
start_xvfb

enter_new_station_directory

xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' -b "$border" \
  -geometry 100x40 -fa Monospace -fs 12 -title qvn-sixel-test \
  -e bash -c "$(printf %q "$station") --display=terminal --clock=virtual --bus=sim --mute --dump=dump; echo \$? >rc" &
stop_at_exit $!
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
