#!/usr/bin/env bash
# Prepares a station directory for the web view's tests with the real binary:
# three whole automatic tests on the simulated bench (rolls K12/45/07 and
# K13/46/08 by station line-1, K12/45/09 by line-2), the first one reviewed at
# the station with its six chart screens dumped into review/ (0004.png ..
# 0009.png), and the third one's stored operator changed to a hostile text in
# the archive itself.
# Usage: prepare_station.sh QVN_STATION_BINARY DIR
set -euo pipefail
station=$1
dir=$2
hostile='<script>alert(1)</script>'

mkdir -p "$dir"
cd "$dir"
"$station" init >/dev/null

run() {
  TZ=UTC "$station" --display=headless --clock=virtual --start-time=1980-01-02T02:03:55 --bus=sim "$@" >/dev/null
}
# Key 9, the ten fields, s: the test runs, stores and restarts; 7 ends the program.
for roll in "K12 PT7 45 07 First line-1" "K13 PT9 46 08 Second line-1" "K12 PT7 45 09 Third line-2"; do
  read -r batch product coater number operator name <<<"$roll"
  run --dump=d --station-name="$name" "--keys=9${batch}<Enter>${product}<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>${coater}<Enter>2400<Enter>${number}<Enter>${operator}<Enter>s7"
done
# Key 5, Enter on the first listed test (K12/45/07), y reviews it: six chart screens, C goes on; 7 ends.
run --dump=review "--keys=5<Enter>yCCCCCC7"

# What a typed operator could hold, put where the readers take it from: the
# stored header file (line 12), the record's operator field and the test
# table's row the lists read.
sqlite3 oxfile <<SQL
UPDATE tests SET operator = '$hostile' WHERE recnum = (SELECT max(recnum) FROM records);
UPDATE record_files SET content = CAST(replace(CAST(content AS TEXT), 'Third', '$hostile') AS BLOB)
  WHERE number = 3 AND recnum = (SELECT max(recnum) FROM records);
UPDATE records SET image = CAST(substr(CAST(image AS TEXT), 1, 47) || '<script>  ' AS BLOB)
  WHERE recnum = (SELECT max(recnum) FROM records);
SQL
