#!/usr/bin/env bash
# The station in a real SDL window on a virtual X server: the window shows the
# main-menu picture pixel for pixel as the --dump PNG has it, typed keys reach
# the station, key 7 ends it with exit code 0, and so does closing the window.
# Usage: sdl_window.sh QVN-STATION BUILD-DIR. Exits 77 when a tool is missing.
set -euo pipefail

station=$(realpath "${1:?usage: sdl_window.sh QVN-STATION BUILD-DIR}")
here=$(cd "$(dirname "$0")" && pwd)
# The keys after the menu's first showing: 9 opens the roll identification, Enter
# leaves each of its ten fields, b abandons it and the main menu is shown again.
menu_keys=(9 Return Return Return Return Return Return Return Return Return Return b)
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
require_tools Xvfb xdotool import compare cc
[ -f /usr/include/X11/Xlib.h ] || { echo "skipped: the X11 headers are not installed"; exit 77; }

make_scratch_folder

cc -o "$work/send_wm_delete" "$here/send_wm_delete.c" -lX11

start_xvfb

enter_new_station_directory

# Waits until the file exists (the station reads a key right after writing the dump).
wait_for_file() {
  for _ in $(seq $((wait_seconds * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "$1 did not appear"
}

start_station() {
  rm -rf dump
  "$station" "$@" --scale=1 --clock=virtual --bus=sim --mute --dump=dump >station.out 2>station.err &
  station_pid=$!
  stop_at_exit "$station_pid"
  window=
  for _ in $(seq $((wait_seconds * 10))); do
    window=$(xdotool search --name '^qvn-station' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no station window appeared"
  xdotool windowfocus --sync "$window"
}

# The window's pixels against the dump of the screen on show.
check_window_shows() {
  local dump=$1
  wait_for_file "$dump"
  sleep 0.5 # the window is drawn before the dump is written; give the X server its moment
  import -window "$window" "$work/shot.png"
  local differing
  differing=$(compare -metric AE "$work/shot.png" "$dump" null: 2>&1) || true
  [ "$differing" = "0" ] || fail "the window differs from $dump in $differing pixels"
}

# Sets status to the station's exit code once it has ended.
wait_for_end() {
  for _ in $(seq $((wait_seconds * 10))); do kill -0 "$station_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$station_pid" 2>/dev/null && fail "the station did not end"
  status=0
  wait "$station_pid" || status=$?
}

# 1. The main menu, keys, and key 7.
start_station --display=sdl
check_window_shows dump/0001.png
n=1
for key in "${menu_keys[@]}"; do
  xdotool key "$key"
  n=$((n + 1))
  # A text screen (the identification screen after 9) is dumped as text, a picture as PNG.
  next=$(printf 'dump/%04d' "$n")
  for _ in $(seq $((wait_seconds * 10))); do [ -e "$next.png" ] || [ -e "$next.txt" ] && break; sleep 0.1; done
  if [ -e "$next.txt" ]; then continue; fi
  check_window_shows "$next.png"
done
xdotool key 7
wait_for_end
[ "$status" = 0 ] || fail "key 7 ended the station with $status: $(cat station.err)"
echo "ok: main menu shown as dumped, keys 9, ten times Enter, b and 7 worked, exit 0"

# 2. Closing the window ends it like key 7. Without --display a desktop gets the window too.
start_station
wait_for_file dump/0001.png
"$work/send_wm_delete" "$window"
wait_for_end
[ "$status" = 0 ] || fail "closing the window ended the station with $status: $(cat station.err)"
echo "ok: with no --display the station opened its window; closing it ended the station with exit 0"
