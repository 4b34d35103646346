# What the shell-driven tests share; sourced by them after `set -euo pipefail`.
# The sourcing script sets wait_seconds and work (its scratch folder) first.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Skipped (exit code 77) unless every tool named is installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Waits up to wait_seconds for a shell condition to hold.
wait_until() {
  for _ in $(seq $((wait_seconds * 10))); do eval "$1" && return 0; sleep 0.1; done
  fail "timed out waiting for: $1"
}

# A virtual X server of 1280x1024 for this test: DISPLAY is exported, its
# process is xvfb_pid. Never called in a command substitution: the server
# would hold its output open.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-number" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until '[ -s "$work/display-number" ]'
  export DISPLAY=":$(head -1 "$work/display-number")"
}

# A tmux server of this test's own.
tmux_() { tmux -L "qvn-test-$$" -f /dev/null "$@"; }

# Makes and enters "$work/station", prepared by the station under test (station).
enter_new_station_directory() {
  mkdir "$work/station"
  cd "$work/station"
  "$station" init >/dev/null
}
