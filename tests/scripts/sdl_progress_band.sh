#!/usr/bin/env bash
# The station window on a virtual X server during an automatic test on the
# simulated bench at 50 times real time: two screenshots 2 s apart during the
# rest before the dropout count differ in the progress band, whose texts name
# the step and the time left; the window's title says the same, in WM_NAME too
# without garbled dashes. Without any X server the station never runs invisibly:
# a DISPLAY nobody serves and --display=sdl without DISPLAY both end with exit
# code 1 and the reason, within 5 s.
# Usage: sdl_progress_band.sh QVN-STATION BUILD-DIR. Exits 77 when a tool is missing.
set -euo pipefail

station=$(realpath "${1:?usage: sdl_progress_band.sh QVN-STATION BUILD-DIR}")
wait_seconds=30
roll_keys='9K12<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>07<Enter>First<Enter>s'

source "$(dirname "$0")/lib/script_test.bash"
require_tools Xvfb xdotool xprop import compare convert

make_scratch_folder

enter_new_station_directory

# 1. No X server: exit 1 with the reason, never a station running where nobody sees it.
unserved=:4095
[ -e /tmp/.X11-unix/X${unserved#:} ] && fail "something serves $unserved"
start=$(date +%s%N)
rc=0
DISPLAY=$unserved WAYLAND_DISPLAY= timeout 10 "$station" --clock=virtual --bus=sim </dev/null >out.txt 2>err.txt || rc=$?
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$rc" = 1 ] || fail "DISPLAY=$unserved without a terminal ended with $rc: $(cat err.txt)"
[ "$took" -lt 5000 ] || fail "DISPLAY=$unserved took $took ms to be refused"
grep -q "cannot open a window (no X display answers at DISPLAY=$unserved" err.txt || fail "no reason given: $(cat err.txt)"
rc=0
DISPLAY= WAYLAND_DISPLAY= timeout 10 "$station" --display=sdl --clock=virtual --bus=sim </dev/null >out.txt 2>err.txt || rc=$?
[ "$rc" = 1 ] || fail "--display=sdl without DISPLAY ended with $rc"
grep -q "^cannot open a window: DISPLAY is not set" err.txt || fail "--display=sdl gave no reason: $(cat err.txt)"
echo "ok: without an X server the station is refused with exit 1 and the reason, in $took ms"

# 2. The band moves during the rest, and it and the title name the step and the time left.
start_xvfb
"$station" --display=sdl --scale=1 --mute --clock=scaled:50 --bus=sim --dump=dump --trace=trace.jsonl \
  --keys="$roll_keys" >station.out 2>station.err &
stop_at_exit $!
window=
wait_until 'window=$(xdotool search --name "^qvn-station" 2>/dev/null | head -1) && [ -n "$window" ]'
wait_until 'grep -q "\"text\":\"Tape resting before the dropout count" trace.jsonl'
sleep 0.5
import -window "$window" first.png
sleep 2
import -window "$window" second.png
title=$(xdotool getwindowname "$window")
legacy=$(xprop -id "$window" WM_NAME)
band="640x108+0+338"
convert first.png -crop "$band" +repage first-band.png
convert second.png -crop "$band" +repage second-band.png
differing=$(compare -metric AE first-band.png second-band.png null: 2>&1) || true
[ "$differing" != 0 ] || fail "the band did not change in 2 s"
convert first.png -crop 640x330+0+0 +repage first-rest.png
convert second.png -crop 640x330+0+0 +repage second-rest.png
same=$(compare -metric AE first-rest.png second-rest.png null: 2>&1) || true
[ "$same" = 0 ] || fail "the picture above the band changed in $same pixels"
texts=$(ls dump/progress-*.texts | sed -n 6p)
grep -q ' Step 6 of 6: dropouts$' "$texts" || fail "the band does not name the step: $(cat "$texts")"
grep -q ' Tape resting before the dropout count$' "$texts" || fail "the band does not say what runs"
grep -q ' 5:00 left in this wait$' "$texts" || fail "the band does not give the time left: $(cat "$texts")"
case "$title" in
  "qvn-station – Tape resting before the dropout count – "*" left in this wait") ;;
  *) fail "the title is '$title'" ;;
esac
echo "$legacy" | grep -q 'COMPOUND_TEXT\|STRING' || fail "no WM_NAME: $legacy"
echo "$legacy" | grep -q 'Tape resting before the dropout count' || fail "WM_NAME is '$legacy'"
echo "$legacy" | grep -q 'â' && fail "WM_NAME shows UTF-8 as Latin-1: $legacy"
echo "ok: two screenshots 2 s apart differ in the band ($differing pixels) and nowhere above it; title '$title'"
