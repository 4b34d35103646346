#!/usr/bin/env bash
# A warm restart (main-menu key 6) executes the program again in the same
# process, so a service manager sees one long-lived station: the PID stays, and
# the process's command line becomes the restarted program's.
# Usage: warm_restart_pid.sh QVN-STATION BUILD-DIR
set -euo pipefail

station=$(realpath "$1")
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$work"
"$station" init >/dev/null
# Key 6 restarts; the conditioning run (key 3) then keeps the restarted program busy on the real clock.
"$station" --display=headless --clock=real --bus=sim --mute --keys=637 >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "--restarted"; then exit 0; fi
  kill -0 "$pid" 2>/dev/null || fail "the station ended before its restart was seen"
  sleep 0.1
done
fail "process $pid was not restarted within 10 s"
