#!/usr/bin/env bash
# A generated Gage R&R study through the real binary: two simulated rolls,
# each measured twice by each of two operators, the test set's frequency
# response raised by a known amount at each test (scenario replies), so that
# `qvn-station grr --figure=fr_1kHz` must give the study worked out by hand in
# tests/assurance/gage_rr_test.cpp: EV 0.110775, AV 0.149145, GRR 0.185783,
# 55.7 % of the ±1.0 dB tolerance, unacceptable. The rolls' own levels cancel.
# The web view's page and API give the same.
# Usage: gage_rr_study.sh QVN-STATION BUILD-DIR. Exits 77 when python3 or curl is missing.
set -euo pipefail

station=$(realpath "${1:?usage: gage_rr_study.sh QVN-STATION BUILD-DIR}")
source "$(dirname "$0")/lib/script_test.bash"
require_tools python3 curl
wait_seconds=20
export TZ=UTC

make_scratch_folder
roll_keys() { echo "9OX1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>$1<Enter>$2<Enter>s7"; }

# Each roll's frequency response as the bench answers it, from a trace in a directory of its own.
mkdir "$work/bases" && cd "$work/bases" && "$station" init >/dev/null
for roll in RA RB; do
  "$station" --display=headless --clock=virtual --mute --bus=sim --trace="$work/$roll.jsonl" \
    --keys="$(roll_keys "$roll" BASE)" >/dev/null 2>&1 || fail "the base test of $roll did not run"
done

enter_new_station_directory
# ROLL OPERATOR OFFSET: a test of the roll with every frequency response level raised by OFFSET dB.
run_study_test() {
  python3 - "$work/$1.jsonl" "$3" "$work/scenario.json" <<'PY'
import json, re, sys
trace, offset, out = sys.argv[1], float(sys.argv[2]), sys.argv[3]
lines = [json.loads(l) for l in open(trace)]
asked = [i for i, l in enumerate(lines) if l.get("op") == "gpibOutput" and l.get("data") == "BLCP20KHZ"][0]
reply = next(l["data"] for l in lines[asked:] if l.get("op") == "gpibEnter")
def raise_level(m):
    return "%+.1fdB" % (round(float(m.group(1)) * 10 + offset * 10) / 10)
raised = "\n".join(re.sub(r"^([+-]\d+\.\d)dB", raise_level, line) for line in reply.split("\n"))
json.dump({"replies": {"BLCP20KHZ": raised}}, open(out, "w"))
PY
  "$station" --display=headless --clock=virtual --mute --bus="sim:$work/scenario.json" \
    --keys="$(roll_keys "$1" "$2")" >/dev/null 2>&1 || fail "the study test of $1 by $2 did not run"
}
run_study_test RA OP1 0.0; run_study_test RA OP1 0.2
run_study_test RB OP1 0.1; run_study_test RB OP1 0.1
run_study_test RA OP2 0.3; run_study_test RA OP2 0.4
run_study_test RB OP2 0.2; run_study_test RB OP2 0.4

"$station" grr --figure=fr_1kHz --format=json >"$work/grr.json" || fail "grr did not run"
python3 - "$work/grr.json" <<'PY' || fail "the study is not the hand-computed one: $(cat "$work/grr.json")"
import json, sys
study = json.load(open(sys.argv[1]))
[f] = study["figures"]
expected = {"parts": 2, "appraisers": 2, "trials": 2, "repeatability_ev": 0.110775, "reproducibility_av": 0.149145,
            "grr": 0.185783, "tolerance": 2.0, "percent_grr_of_tolerance": 55.7349}
for key, value in expected.items():
    assert abs(f[key] - value) < 1e-4, (key, f[key], value)
assert f["reading"] == "unacceptable", f["reading"]
PY
"$station" grr --figure=fr_1kHz >"$work/grr.txt"
grep -q "fr_1kHz .* 55.7% *unacceptable" "$work/grr.txt" || fail "the text answer differs: $(cat "$work/grr.txt")"
start_serve --listen=127.0.0.1:0
page=$(curl -sf "$base/grr?figure=fr_1kHz")
grep -q '<td>fr_1kHz</td><td>1kHz</td><td class="num">2</td><td class="num">2</td><td class="num">2</td><td class="num">0.1108</td><td class="num">0.1491</td><td class="num">0.1858</td><td class="num">2</td><td class="num">55.7&nbsp;%</td><td class="grr-unacceptable">unacceptable</td>' <<<"$page" ||
  fail "the web page does not show the study: $page"
curl -sf "$base/api/grr?figure=fr_1kHz" >"$work/api.json" || fail "no API answer"
cmp <(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["figures"])' "$work/api.json") \
    <(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["figures"])' "$work/grr.json") ||
  fail "the API and the command differ"
stop_serve
echo PASS
