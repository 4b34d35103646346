#!/usr/bin/env bash
# `qvn-station serve` over a station directory it may only read, as the web
# unit gives it (a read-only bind mount in a mount namespace of its own):
# every kind of page is served, once the station has stored a test there.
# Root only (skipped with 77 otherwise, or without unshare).
# Usage: web_read_only_directory.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wait_seconds=10
source "$here/lib/script_test.bash"
require_tools unshare curl
[ "$(id -u)" = 0 ] || { echo "skipped: a mount namespace needs root"; exit 77; }
unshare -m true 2>/dev/null || { echo "skipped: no mount namespace here"; exit 77; }

make_scratch_folder
bash "$here/../browser/prepare_station.sh" "$station" "$work/st"
cd "$work/st"
# A test stored by the station after the set-up's own edits of the archive.
TZ=UTC "$station" --display=headless --clock=virtual --start-time=1980-01-02T03:00:00 --bus=sim \
  "--keys=9K14<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>47<Enter>2400<Enter>11<Enter>Fourth<Enter>s7" >/dev/null
before=$(ls -l --time-style=+%s.%N; sha256sum oxfile*)

export station work here
unshare -m bash -euo pipefail <<'INSIDE'
wait_seconds=10
source "$here/lib/script_test.bash"
mount --bind "$work/st" "$work/st"
mount -o remount,bind,ro "$work/st"
cd "$work/st"
if touch written 2>/dev/null; then echo "FAIL: the directory is writable" >&2; exit 1; fi
start_serve --listen=127.0.0.1:0
failures=0
for route in / /tests/1 /tests/4 /tests/4/charts/1.png /tests/4/report.pdf /tests/4/export.csv /api/tests /trends; do
  code=$(curl -s -o /dev/null -w '%{http_code}' "$base$route")
  [ "$code" = 200 ] || { echo "FAIL: $route answered $code: $(cat "$serve_err")" >&2; failures=$((failures + 1)); }
done
grep -q '"operator":"Fourth"' <<<"$(curl -s "$base/api/tests")" || { echo "FAIL: the newest test not listed" >&2; failures=$((failures + 1)); }
stop_serve
exit "$failures"
INSIDE
after=$(ls -l --time-style=+%s.%N; sha256sum oxfile*)
[ "$before" = "$after" ] || { echo "FAIL: the directory changed" >&2; exit 1; }
echo "web view over a read-only station directory: served"
