#!/usr/bin/env bash
# Two whole automatic tests in a row on a new station over qvn-benchsim
# (--bus=prologix on loopback): the status polls of each test and how long
# after the simulated request each measurement's end was seen, from the trace.
# The first test knows no measurement's length; the second polls by what the
# first taught (measurement-lengths.qvn). The ratio of the two is measured in
# the same run.
# Usage: bench/service_request_polls.sh [BUILD-DIR] [virtual|real]
# (real: both programs on the real clock, about 32 minutes).
set -euo pipefail

build=$(realpath "${1:-build}")
clock=${2:-virtual}
bench_clock=polls
[ "$clock" = real ] && bench_clock=real

work=$(mktemp -d)
bench_pid=
cleanup() {
  [ -n "$bench_pid" ] && kill "$bench_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
"$build/qvn-station" init >/dev/null

"$build/qvn-benchsim" --listen=127.0.0.1:0 --station-dir="$work" --clock="$bench_clock" >bench.out 2>&1 &
bench_pid=$!
for _ in $(seq 100); do grep -q "127.0.0.1:[0-9]*" bench.out && break; sleep 0.1; done
address=$(grep -o "127.0.0.1:[0-9]*" bench.out | head -1)

test_keys='9OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>s'
"$build/qvn-station" --display=headless --clock="$clock" --bus="prologix:$address" --trace=trace.jsonl \
  --keys="${test_keys}${test_keys}7" >station.out 2>&1

# The bench's measurement times (sim/README.md), by command.
python3 - <<'PY'
import json
lengths = {"FRCP40HzLLW1O3SB": 25000, "D3O4CP-10dBLLSB": 35000, "MLCP0dBLLCP1.0kHzSB": 30000,
           "NSLTF3W3CP20HZLLSB": 20000, "FLCP0.5HzLLF3W3SB": 60000}
tests = []
for line in open("trace.jsonl"):
    record = json.loads(line)
    op = record.get("op")
    if op == "gpibInitBoard":
        tests.append({"polls": 0, "seen_after_ms": []})
    if not tests:
        continue
    test = tests[-1]
    if op == "gpibOutput" and record.get("data") in lengths:
        test["requested_at"] = record["t"] + lengths[record["data"]]
    if op == "gpibStatus":
        test["polls"] += record.get("count", 1)
        if record.get("status") == 6 and "requested_at" in test:
            test["seen_after_ms"].append(record["t"] - test.pop("requested_at"))
for number, test in enumerate(tests, 1):
    print(f"test {number}: {test['polls']} status polls; each end seen {test['seen_after_ms']} ms after its request")
if len(tests) == 2:
    print(f"first test / second test: {tests[0]['polls'] / tests[1]['polls']:.1f}x the polls")
PY
