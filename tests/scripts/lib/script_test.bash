# What the shell-driven tests share; sourced by them after `set -euo pipefail`.
# The sourcing script sets wait_seconds first.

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

# The test's scratch folder, work. At the end the processes handed to
# stop_at_exit are stopped, the private tmux server is ended and the folder removed.
stopped_at_exit=()
make_scratch_folder() {
  work=$(mktemp -d)
  trap remove_scratch_folder EXIT
}
stop_at_exit() { stopped_at_exit+=("$1"); }
remove_scratch_folder() {
  local pid
  for pid in "${stopped_at_exit[@]}"; do kill "$pid" 2>/dev/null || true; done
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
}

# A virtual X server of 1280x1024 for this test, stopped at the end; DISPLAY is
# exported. Never called in a command substitution: the server would hold its
# output open.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-number" 2>"$work/xvfb.log" &
  stop_at_exit $!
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

# Starts `qvn-station serve` (station) in the current folder with the options
# given, stopped at the end; its address in base ("http://127.0.0.1:PORT" or
# https), its process in serve_pid, its standard error in serve_err.
serve_count=0
start_serve() {
  serve_count=$((serve_count + 1))
  serve_err="$work/serve-err.$serve_count"
  "$station" serve "$@" 2>"$serve_err" &
  serve_pid=$!
  stop_at_exit "$serve_pid"
  wait_until "grep -q 'listening on' '$serve_err'"
  base=$(grep -o 'https\?://[^/]*' "$serve_err" | sed 's/0\.0\.0\.0/127.0.0.1/')
}
# Stops the server start_serve started last and waits for it.
stop_serve() { kill -TERM "$serve_pid"; wait "$serve_pid" || true; }
