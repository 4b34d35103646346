#!/usr/bin/env bash
# A picture replaced after the station kept its texts shows its own texts: the
# main menu's texts are kept beside Main.pcx by a first run; with another
# picture copied over Main.pcx, the terminal front end (tmux, 160x60) shows
# every text of the new picture as characters and none of the old menu's, the
# text layer is the one a station that never saw the old picture finds, and the
# texts kept beside Main.pcx are the new picture's.
# Usage: terminal_replaced_picture.sh QVN-STATION BUILD-DIR. Exits 77 when tmux is missing.
set -euo pipefail

station=$(realpath "${1:?usage: terminal_replaced_picture.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
require_tools tmux

make_scratch_folder
enter_new_station_directory
"$station" --display=headless --clock=virtual --bus=sim --keys=7 >/dev/null 2>&1 || fail "the first run failed"
grep -q 'Select master set and start new test' Main.pcx.texts || fail "the main menu's texts were not kept beside it"
cp Machine.PCX Main.pcx

# The same picture in a station directory that never kept any texts.
mkdir "$work/fresh"
cp Main.pcx "$work/fresh/"
(cd "$work/fresh" && "$station" --display=headless --clock=virtual --bus=sim --keys=7 --dump=dump >/dev/null 2>&1) ||
  fail "the fresh station did not run"

command="env DISPLAY= WAYLAND_DISPLAY= $(printf %q "$station") --display=terminal --clock=virtual --bus=sim --mute --dump=dump; sleep 60"
for _ in 1 2 3 4 5; do
  tmux_ new-session -d -x 160 -y 60 "$command" 2>/dev/null && break
  sleep 0.2
done
wait_until '[ -e dump/0001.texts ]'
cmp -s dump/0001.texts "$work/fresh/dump/0001.texts" ||
  fail "the replaced picture's text layer differs from a fresh station's:
$(diff dump/0001.texts "$work/fresh/dump/0001.texts")"

missing_texts() {
  tmux_ capture-pane -p -N >pane.txt
  cut -d' ' -f5- dump/0001.texts | sed 's/^ *//; s/ *$//' | grep -v '^$' | while IFS= read -r text; do
    grep -qF -- "$text" pane.txt || printf '%s\n' "$text"
  done
}
wait_until '[ -z "$(missing_texts)" ]'
grep -qF 'Automatic Quality Control of Magnetic Recording Tape' pane.txt || fail "the new picture's texts are not on the pane"
! grep -qF 'Select master set' pane.txt || fail "the old menu's texts are on the pane:
$(cat pane.txt)"
grep -qF 'Automatic Quality Control of Magnetic Recording Tape' Main.pcx.texts ||
  fail "the texts kept beside Main.pcx are not the new picture's"
! grep -qF 'Select master set' Main.pcx.texts || fail "the old menu's texts are still kept beside Main.pcx"
tmux_ send-keys 7
echo "ok: the replaced picture's texts are on the pane and kept beside it"
