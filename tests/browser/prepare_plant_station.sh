#!/usr/bin/env bash
# Prepares a station directory as a plant's archive for the web view's tests
# with the real binary: 42 automatic tests on the simulated bench by three
# stations (line-1, line-2, line-3), of three products (PT7, PT8, PT9) and
# four oxide batches (K10 .. K13), rolls 101 .. 142, operators Dana, Sam and
# Ola; the simulated bench's own readings give their verdicts. Their stored
# times are then spread over the last 28 days, oldest first, one every 16 hours.
# Usage: prepare_plant_station.sh QVN_STATION_BINARY DIR
set -euo pipefail
station=$1
dir=$2
mkdir -p "$dir"
cd "$dir"
"$station" init >/dev/null

products=(PT7 PT8 PT9)
batches=(K10 K11 K12 K13)
operators=(Dana Sam Ola)
roll=101
for line in line-1 line-2 line-3; do
  keys=""
  for k in $(seq 14); do
    n=$((roll - 101))
    keys+="9${batches[$((n % 4))]}<Enter>${products[$((n % 3))]}<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>"
    keys+="$((45 + n % 2))<Enter>2400<Enter>${roll}<Enter>${operators[$((n / 2 % 3))]}<Enter>s"
    roll=$((roll + 1))
  done
  TZ=UTC "$station" --display=headless --clock=virtual --start-time=1980-01-02T02:03:55 --bus=sim \
    --station-name="$line" "--keys=${keys}7" >/dev/null
done
# The test table's row of each test keeps the same time.
sqlite3 oxfile "UPDATE records SET stored_at = strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-28 days', (16 * (recnum - 1)) || ' hours');
  UPDATE tests SET stored_at = (SELECT stored_at FROM records WHERE records.recnum = tests.recnum);"
