#!/usr/bin/env bash
# The terminal front end inside tmux at 160x60, 200x70 and 240x80: after a test,
# the main menu, key 4 and C through all six chart screens; every text of each
# screen's text layer (the dump's NNNN.texts, written as the screen is shown) is
# on the pane as characters. Strings are compared, not pixels.
# Usage: terminal_chart_texts.sh QVN-STATION BUILD-DIR. Exits 77 when tmux is missing.
set -euo pipefail

station=$(realpath "${1:?usage: terminal_chart_texts.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
require_tools tmux

make_scratch_folder
enter_new_station_directory
# A whole automatic test on the simulated bench leaves the charts' working files.
"$station" --display=headless --clock=virtual --bus=sim \
  --keys='9OX1<Enter>PT<Enter>B<Enter>R<Enter>T<Enter>V<Enter>C1<Enter>S<Enter>42<Enter>OP<Enter>s7' >/dev/null 2>&1 ||
  fail "the automatic test did not run"

# The texts of a dump missing from the pane, one a line (leading and trailing blanks aside).
missing_texts() {
  local texts=$1
  tmux_ capture-pane -p -N >pane.txt
  cut -d' ' -f5- "$texts" | sed 's/^ *//; s/ *$//' | grep -v '^$' | while IFS= read -r text; do
    grep -qF -- "$text" pane.txt || printf '%s\n' "$text"
  done
}

check_screen() {
  local texts=$1 size=$2
  for _ in $(seq $((wait_seconds * 10))); do [ -e "$texts" ] && break; sleep 0.1; done
  [ -e "$texts" ] || fail "$texts was not written at $size"
  local missing=
  # A loaded machine may take a while to bring the screen to the pane.
  for _ in $(seq $((wait_seconds * 10))); do
    missing=$(missing_texts "$texts")
    [ -z "$missing" ] && return 0
    sleep 0.1
  done
  fail "at $size these texts of $texts are not on the pane:
$missing
--- pane:
$(cat pane.txt)"
}

for size in 160x60 200x70 240x80; do
  cols=${size%x*} rows=${size#*x}
  rm -rf dump
  tmux_ kill-server 2>/dev/null || true
  command="$(printf %q "$station") --display=terminal --clock=virtual --bus=sim --mute --dump=dump; sleep 60"
  for _ in 1 2 3 4 5; do
    tmux_ new-session -d -x "$cols" -y "$rows" "env DISPLAY= WAYLAND_DISPLAY= $command" 2>/dev/null && break
    sleep 0.2
  done
  check_screen dump/0001.texts "$size" # the main menu
  tmux_ send-keys 4
  for chart in 2 3 4 5 6 7; do
    check_screen "dump/000$chart.texts" "$size"
    tmux_ send-keys C
  done
  [ "$(cut -d' ' -f5- dump/0002.texts | grep -c .)" -gt 50 ] || fail "the first chart's text layer is nearly empty"
  check_screen dump/0008.texts "$size" # the main menu again
  tmux_ send-keys 7
  echo "ok: at $size every text of the main menu and the six charts is on the pane"
done
