#!/usr/bin/env bash
# The terminal front end inside tmux: the keys a terminal sends for the arrows,
# Esc and F1 arrive as the BIOS key words (typed ahead during the start picture
# and carried over a warm restart, where the station names them), a text screen
# reads exactly as the headless dump of the same screen, a terminal smaller
# than 80x25 gets a clear message, and the terminal is given back as it was
# after key 7 and after SIGTERM; an unserved DISPLAY falls back to the terminal
# with a notice, Ctrl+C ends the station with exit code 130, and no ALSA line
# reaches the terminal.
# Usage: terminal_frontend.sh QVN-STATION BUILD-DIR. Exits 77 when tmux is missing.
set -euo pipefail

station=$(realpath "${1:?usage: terminal_frontend.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
require_tools tmux

make_scratch_folder
enter_new_station_directory

# Runs the station in a fresh tmux pane of the given size. The pane keeps the
# terminal settings before and after, the exit code and the station's pid.
start_in_pane() {
  local cols=$1 rows=$2
  shift 2
  rm -f before after rc pid
  tmux_ kill-server 2>/dev/null || true
  local args
  args=$(printf ' %q' "$@")
  local command="stty -g >before; (echo \$BASHPID >pid; exec env ${pane_env:-} $(printf %q "$station") --bus=sim$args) ; echo \$? >rc; stty -g >after; sleep 60"
  # A server still on its way out refuses the new session: try again a moment later.
  for _ in 1 2 3 4 5; do
    tmux_ new-session -d -x "$cols" -y "$rows" "$command" 2>/dev/null && break
    sleep 0.2
  done
  for _ in $(seq $((wait_seconds * 10))); do [ -s pid ] && break; sleep 0.1; done
  [ -s pid ] || fail "the station did not start in tmux"
}

pane() { tmux_ display-message -p "$1"; }

in_station_screen() { [ "$(pane '#{alternate_on}')" = 1 ]; }

check_terminal_given_back() {
  wait_until '[ -s rc ] && [ -s after ]'
  cmp -s before after || fail "the terminal settings were not restored: $(cat before) / $(cat after)"
  [ "$(pane '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
    fail "the main screen or the cursor was not given back: $(pane '#{alternate_on} #{cursor_flag}')"
}

# 1. Keys typed during the start picture stay in the type-ahead buffer; '6' restarts
#    the station, which carries the unread keys over in a file it names on its command line.
start_in_pane 100 30 --display=terminal --clock=real --mute
wait_until in_station_screen
tmux_ send-keys 6 Up Escape Left Right Down F1 7
pid=$(cat pid)
wait_until "tr '\\0' '\\n' </proc/$pid/cmdline 2>/dev/null | grep -q -- '^--resume-keys-fd='"
echo "ok: the restarted station was handed the unread keys"
# 2. The carried-over 7 ends the restarted station; the terminal is as before.
check_terminal_given_back
[ "$(cat rc)" = 0 ] || fail "key 7 ended the station with $(cat rc)"
echo "ok: key 7 ended with exit 0 and the terminal was given back"

# 3. SIGTERM: the terminal is given back, the signal takes its course. Without a desktop
#    and without --display the station takes the terminal it was started on.
pane_env="DISPLAY= WAYLAND_DISPLAY=" start_in_pane 100 30 --clock=virtual --mute
wait_until in_station_screen
kill -TERM "$(cat pid)"
check_terminal_given_back
[ "$(cat rc)" = 143 ] || fail "SIGTERM ended the station with $(cat rc)"
echo "ok: with no --display nor desktop the station took the terminal; after SIGTERM it was given back"

# 4. A terminal smaller than the station's screen gets a message.
start_in_pane 60 20 --display=terminal --clock=virtual --mute
wait_until in_station_screen
wait_until "tmux_ capture-pane -p | tr '\\n' ' ' | grep -q 'at least 80x25 characters; this one has 60x20'"
tmux_ send-keys 7
check_terminal_given_back
echo "ok: a 60x20 terminal was told it is too small"

# 5. A text screen reads as the headless dump of the same screen: the roll identification
#    after key 9, typed into with arrows and Esc moving on from field to field.
start_time=2024-03-05T10:20:30
headless_keys='9AB<Down>C<Esc>D<Up>'
rm -rf headless
"$station" --display=headless --clock=virtual --bus=sim --start-time="$start_time" --keys="$headless_keys" \
  --dump=headless >/dev/null 2>&1 || true
text_dump=$(ls headless/[0-9]*.txt 2>/dev/null | tail -1 || true)
[ -n "$text_dump" ] || fail "key 9 showed no text screen"
number=$(basename "$text_dump" .txt)
start_in_pane 100 30 --display=terminal --clock=virtual --start-time="$start_time" --mute --dump=terminal
wait_until in_station_screen
wait_until '[ -e terminal/0001.png ] || [ -e terminal/0001.txt ]'
tmux_ send-keys -l 9AB
tmux_ send-keys Down
tmux_ send-keys -l C
tmux_ send-keys Escape
tmux_ send-keys -l D
tmux_ send-keys Up
wait_until "[ -e terminal/$number.txt ]"
cmp -s "$text_dump" "terminal/$number.txt" || fail "the keys typed in the terminal gave another screen than $headless_keys"
sed 's/ *$//' "$text_dump" >expected.txt
captured_matches() {
  tmux_ capture-pane -p -N | head -25 | sed 's/ *$//' >captured.txt
  cmp -s expected.txt captured.txt
}
for _ in $(seq 20); do captured_matches && break; sleep 0.1; done
diff expected.txt captured.txt || fail "the terminal's text differs from $text_dump"
tmux_ kill-server
echo "ok: the roll identification typed into with arrows and Esc reads as the headless $text_dump"

# 6. With a DISPLAY nobody serves and no --display the station says so in one line and takes
#    the terminal (never SDL's invisible window); Ctrl+C ends it with exit code 130 and the
#    terminal given back; without a sound card the start prints no ALSA line, only one notice.
pane_env="DISPLAY=:4091 WAYLAND_DISPLAY=" start_in_pane 100 30 --clock=real
wait_until in_station_screen
tmux_ send-keys C-c
check_terminal_given_back
[ "$(cat rc)" = 130 ] || fail "Ctrl+C ended the station with $(cat rc)"
tmux_ capture-pane -p -S -50 >after-ctrl-c.txt
grep -q 'cannot open a window (no X display answers at DISPLAY=:4091' after-ctrl-c.txt ||
  fail "no notice that the window could not be opened: $(cat after-ctrl-c.txt)"
! grep -q 'ALSA lib' after-ctrl-c.txt || fail "ALSA's complaints reached the terminal: $(cat after-ctrl-c.txt)"
! grep -q 'XDG_RUNTIME_DIR' after-ctrl-c.txt || fail "libwayland's complaint reached the terminal"
if ! ls /dev/snd/pcm* >/dev/null 2>&1; then
  [ "$(grep -c 'no sound device: tones are silent' after-ctrl-c.txt)" = 1 ] ||
    fail "the missing sound device was not told once: $(cat after-ctrl-c.txt)"
fi
echo "ok: an unserved DISPLAY fell back to the terminal with a notice; Ctrl+C ended with 130; no ALSA lines"
