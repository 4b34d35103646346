#!/usr/bin/env bash
# Under systemd the station's events reach the journal: a journald of the
# test's own (this machine runs none) receives a whole test of a station run
# as a service would be (INVOCATION_ID set), and journalctl -t qvn-station
# shows its events with their QVN_ fields. Skipped (77) where a journal
# already runs, without root, or without systemd-journald.
# Usage: journal_events.sh QVN-STATION BUILD-DIR
set -euo pipefail

station="$1"
journald=/lib/systemd/systemd-journald
[ "$(id -u)" -eq 0 ] || { echo "needs root to start a journald"; exit 77; }
[ -x "$journald" ] || { echo "no $journald"; exit 77; }
command -v journalctl > /dev/null || { echo "no journalctl"; exit 77; }
source "$(dirname "$0")/lib/machine_lock.bash"
hold_machine_lock
[ ! -e /run/systemd/journal/socket ] || { echo "a journal runs here already"; exit 77; }

dir=$(mktemp -d)
"$journald" > "$dir/journald.log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  rm -rf /run/systemd/journal /run/log/journal "$dir"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -S /run/systemd/journal/socket ] && break; sleep 0.1; done

cd "$dir"
"$station" init > /dev/null
INVOCATION_ID=00112233445566778899aabbccddeeff "$station" --display=headless --clock=virtual --bus=sim --mute \
  --keys="9J99<Enter><Enter><Enter><Enter><Enter><Enter>45<Enter><Enter>07<Enter>Journal-Op<Enter>s7" > /dev/null
for _ in $(seq 50); do journalctl -t qvn-station --no-pager -q | grep -q "test-finished" && break; sleep 0.1; done

shown=$(journalctl -t qvn-station --no-pager -q -o cat)
for event in start test-started test-finished end; do
  echo "$shown" | grep -q "^$event" || { echo "FAIL: no $event in the journal:"; echo "$shown"; exit 1; }
done
fields=$(journalctl -t qvn-station --no-pager -q -o verbose QVN_EVENT=test-started)
echo "$fields" | grep -q "QVN_OPERATOR=Journal-Op" || { echo "FAIL: no QVN_OPERATOR field:"; echo "$fields"; exit 1; }
echo "$fields" | grep -q "QVN_OXIDE_BATCH=J99" || { echo "FAIL: no QVN_OXIDE_BATCH field"; exit 1; }
grep -q '"event":"test-finished"' events.log || { echo "FAIL: events.log lacks the test"; exit 1; }
echo "journal: $(echo "$shown" | wc -l) events of qvn-station"
