#!/usr/bin/env bash
# The station verified by a reference roll, end to end through the real
# binary on the simulated bench: a test of roll REF1 is made the reference,
# the next test of it passes its verification and the menu says "Verified
# HH:MM"; then a scenario raises the test set's output at 10 kHz by 1 dB, the
# verification fails naming "1 dB compression 10,000Hz", the menu says
# "Verification due", and a production test stored meanwhile carries "station
# not verified" in its stored verdict, the export, the API, the web page and
# the report. A calibration date in the past marks tests "test set
# calibration overdue"; one within 14 days shows on the menu.
# Usage: reference_verification.sh QVN-STATION BUILD-DIR. Exits 77 when curl, python3 or pdftotext is missing.
set -euo pipefail

station=$(realpath "${1:?usage: reference_verification.sh QVN-STATION BUILD-DIR}")
wait_seconds=20
export TZ=UTC

source "$(dirname "$0")/lib/script_test.bash"
require_tools curl python3 pdftotext

make_scratch_folder
enter_new_station_directory

roll_keys() { echo "9OX1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>$1<Enter>OP<Enter>s7"; }
run_test() { # ROLL START-TIME [BUS]
  "$station" --display=headless --clock=virtual --mute --bus="${3:-sim}" --start-time="$2" \
    --keys="$(roll_keys "$1")" >/dev/null 2>&1 || fail "the test of $1 did not run"
}
# Every check reads a whole output first: a grep -q that stops early must not fail its writer under pipefail.
menu_texts() { # START-TIME: the main menu's texts at that time
  rm -rf "$work/menu"
  "$station" --display=headless --clock=virtual --mute --bus=sim --start-time="$1" --keys=7 --dump="$work/menu" \
    >/dev/null 2>&1 || fail "the menu did not show"
  cat "$work/menu/0001.texts"
}
field() { # RECORD COLUMN: the export's value
  "$station" export --columns=4 --format=json | python3 -c "import sys, json
for line in sys.stdin:
    row = json.loads(line)
    if row['record'] == $1: print(row['$2'])"
}

grep -q '^\[verification\]' assurance.toml || fail "init wrote no assurance.toml with its verification limits"
menu_texts 2027-01-04T07:00:00 | grep -q "Verif" && fail "a station without reference rolls shows a verification line"

run_test REF1 2027-01-04T07:00:00
"$station" reference --record=1 >/dev/null || fail "record 1 was not made a reference"
grep -q '"mo_compression_10000Hz" = ' assurance.toml || fail "the accepted figures were not written"
menu_texts 2027-01-04T07:30:00 | grep -q "Verification due" || fail "an unverified station does not say so"

run_test REF1 2027-01-04T08:15:00
cp mxtext.qvn "$work/reference-mxtext.qvn"
[ "$(field 2 verdict)" = PASS ] || fail "the reference roll's verification did not pass: $(field 2 failing_rows)"
[ "$(field 2 judged_against)" = "reference REF1 (record 1)" ] || fail "the verification does not name its reference"
menu_texts 2027-01-04T09:00:00 | grep -q "Verified 08:30" || fail "the menu does not say when the station was verified"
run_test R7 2027-01-04T09:00:00
menu_texts 2027-01-04T16:29:00 | grep -q "Verified 08:30" || fail "the verification is due before its 8 hours are up"
[ -z "$(field 3 assurance_marks)" ] || fail "a test of a verified station is marked: $(field 3 assurance_marks)"
menu_texts 2027-01-04T16:31:00 | grep -q "Verification due" || fail "8 hours later the verification is not due"

# The test set's output at 10 kHz 1 dB up: the reference roll's reply as it was, its first seven lines raised.
python3 - "$work/drift.json" "$work/reference-mxtext.qvn" <<'PY'
import json, sys
rows = open(sys.argv[2]).read().split()
reply = "".join("%+.1fdBm\n" % (float(v) + (1.0 if i < 7 else 0.0)) for i, v in enumerate(rows))
json.dump({"replies": {"BLCP+20dB": reply}}, open(sys.argv[1], "w"))
PY
rm -rf "$work/finished"
"$station" --display=headless --clock=virtual --mute --bus="sim:$work/drift.json" --start-time=2027-01-04T10:00:00 \
  --keys="$(roll_keys REF1)" --dump="$work/finished" >/dev/null 2>&1 || fail "the drifted verification did not run"
cat "$work"/finished/progress-*.texts >"$work/finished.texts"
grep -q "Verification FAIL: drifted 1 dB compression 10,000Hz" "$work/finished.texts" ||
  fail "the test's end does not say what drifted"
[ "$(field 4 verdict)" = FAIL ] || fail "the drifted test set passed its verification"
field 4 failing_rows | grep -q "1 dB compression 10,000Hz" || fail "the failed verification does not name the drifted figure: $(field 4 failing_rows)"
field 4 failing_rows | grep -q "compression 1,000Hz" && fail "an undrifted figure is named: $(field 4 failing_rows)"
menu_texts 2027-01-04T10:30:00 | grep -q "Verification due" || fail "after a failed verification the menu does not say it is due"

run_test R8 2027-01-04T10:30:00
[ "$(field 5 assurance_marks)" = "station not verified" ] || fail "a test while due is not marked: '$(field 5 assurance_marks)'"
"$station" export --columns=4 --format=csv --out="$work/tests.csv"
head -1 "$work/tests.csv" | grep -q ",judged_against,assurance_marks" || fail "the CSV has no assurance columns"
start_serve --listen=127.0.0.1:0
page=$(curl -sf "$base/tests/5")
grep -q 'Marked: station not verified' <<<"$page" || fail "the web page does not show the mark"
api=$(curl -sf "$base/api/tests/5")
grep -q '"marks":\["station not verified"\]' <<<"$api" || fail "the API does not give the mark"
stop_serve
"$station" report --record=5 --out="$work/r5.pdf" >/dev/null || fail "no report"
report=$(pdftotext "$work/r5.pdf" -)
grep -q "Marked: station not verified" <<<"$report" || fail "the report does not show the mark"

# Calibration: due in 6 days shows on the menu; a day past it, every test is marked.
sed -i 's/^# audio_test_set = .*/audio_test_set = { address = 28, due = 2027-01-10 }/' assurance.toml
menu_texts 2027-01-04T11:00:00 | grep -q "Calibration due 01-10" || fail "a calibration due within 14 days is not shown"
menu_texts 2026-12-20T11:00:00 | grep -q "Calibration" && fail "a calibration due in 21 days is shown"
run_test R9 2027-01-11T08:00:00
[ "$(field 6 assurance_marks)" = "station not verified; test set calibration overdue" ] ||
  fail "a test after the calibration date is not marked: '$(field 6 assurance_marks)'"
menu_texts 2027-01-11T09:00:00 | grep -q "Calibration overdue" || fail "the menu does not say the calibration is overdue"
echo "PASS"
