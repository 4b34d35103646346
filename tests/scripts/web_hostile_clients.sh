#!/usr/bin/env bash
# `qvn-station serve` against clients that try to starve it or blow it up:
# many overlapping ranges (32 at once, the server's memory stays flat), one
# range, a range beyond the end, a range on an error, two pipelined requests
# in one write, an unknown method, the header limits at their edge, the
# connections of one address capped while another is still served, one
# Cache-Control on a built-in file, and a stored station name that is no
# UTF-8 reaching no page raw.
# Usage: web_hostile_clients.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wait_seconds=10
source "$here/lib/script_test.bash"
require_tools python3 sqlite3

make_scratch_folder
bash "$here/../browser/prepare_station.sh" "$station" "$work/st"
cd "$work/st"
# The second test's station name as bytes that are no UTF-8 ("line-" 0xFF 0xC3).
sqlite3 oxfile "UPDATE records SET station = CAST(X'6C696E652DFFC3' AS TEXT) WHERE recnum = 2"
start_serve --listen=127.0.0.1:0

python3 - "${base##*:}" "$serve_pid" <<'PY'
import socket, sys, threading, time

port, pid = int(sys.argv[1]), int(sys.argv[2])
failures = []

def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)

def connect(source="127.0.0.1"):
    s = socket.socket()
    s.bind((source, 0))
    s.settimeout(20)
    s.connect(("127.0.0.1", port))
    return s

def read_answer(s, buffered=b""):
    """One answer: (status, headers as a list of (lower name, value), body, bytes left over)."""
    data = buffered
    while b"\r\n\r\n" not in data:
        chunk = s.recv(65536)
        if not chunk:
            return None, [], b"", b""
        data += chunk
    head, rest = data.split(b"\r\n\r\n", 1)
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = [(k.strip().lower(), v.strip()) for k, v in (l.split(":", 1) for l in lines[1:])]
    length = int(dict(headers).get("content-length", "0"))
    while len(rest) < length:
        chunk = s.recv(65536)
        if not chunk:
            break
        rest += chunk
    return status, headers, rest[:length], rest[length:]

def ask(target, extra=(), method="GET", source="127.0.0.1"):
    s = connect(source)
    request = f"{method} {target} HTTP/1.1\r\nHost: x\r\n" + "".join(f"{k}: {v}\r\n" for k, v in extra) + "Connection: close\r\n\r\n"
    s.sendall(request.encode("latin-1"))
    status, headers, body, _ = read_answer(s)
    s.close()
    return status, headers, body

def values(headers, name):
    return [v for k, v in headers if k == name]

def rss_kb():
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])

asset = "/static/uPlot.iife.min.js"
status, headers, whole = ask(asset)
check(status == 200 and len(whole) > 10000, f"the asset: {status}, {len(whole)} bytes")
check(values(headers, "cache-control") == ["max-age=3600"], f"a built-in file's Cache-Control: {values(headers, 'cache-control')}")

# 1,500 overlapping ranges, 32 requests at once, a few rounds: each gets the body once, the memory stays flat.
overlapping = "bytes=" + ",".join(["0-"] * 1500)
for round in range(2):
    ask(asset, [("Range", overlapping)])
before = rss_kb()
answers = []
def overlapping_client():
    for _ in range(4):
        answers.append(ask(asset, [("Range", overlapping)]))
threads = [threading.Thread(target=overlapping_client) for _ in range(32)]
for t in threads: t.start()
for t in threads: t.join()
after = rss_kb()
check(len(answers) == 128, f"{len(answers)} of 128 overlapping-range requests answered")
check(all(a[0] == 200 and a[2] == whole and not values(a[1], "content-range") for a in answers),
      "overlapping ranges not answered with the whole body once, 200")
print(f"128 requests of 1,500 overlapping ranges (32 at once): server RSS {before} kB before, {after} kB after")
check(after - before < 20 * 1024, f"the server grew by {after - before} kB")

# One range: that part.
status, headers, body = ask(asset, [("Range", "bytes=10-19")])
check(status == 206 and body == whole[10:20], f"one range: {status}, {body!r}")
check(values(headers, "content-range") == [f"bytes 10-19/{len(whole)}"], f"one range's Content-Range: {headers}")
status, headers, body = ask(asset, [("Range", "bytes=-5")])
check(status == 206 and body == whole[-5:], f"a suffix range: {status}")
# Beyond the end: 416 saying how long the body is.
status, headers, body = ask(asset, [("Range", f"bytes={len(whole)}-")])
check(status == 416 and values(headers, "content-range") == [f"bytes */{len(whole)}"], f"416: {status} {headers}")
# Never on an error.
status, headers, body = ask("/no-such-page", [("Range", "bytes=0-3")])
check(status == 404 and not values(headers, "content-range") and body.startswith(b"<!DOCTYPE"), f"a range on a 404: {status} {body[:20]!r}")
status, headers, body = ask("/api/tests?verdict=MAYBE", [("Range", "bytes=0-3")])
check(status == 400 and body.startswith(b"{"), f"a range on a 400: {status} {body[:20]!r}")

# Two requests in one write: two answers, in order.
s = connect()
s.sendall(b"GET /api/figures HTTP/1.1\r\nHost: x\r\n\r\nGET /api/tests/1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
first = read_answer(s)
second = read_answer(s, first[3])
s.close()
check(first[0] == 200 and b'"figures"' in first[2], f"the first pipelined request: {first[0]}")
check(second[0] == 200 and b'"record":1' in second[2], f"the second pipelined request: {second[0]} {second[2][:40]!r}")

# Any method but GET and HEAD: 405 saying which are allowed.
for method in ["BREW", "POST", "OPTIONS", "PROPFIND"]:
    status, headers, _ = ask("/", method=method)
    check(status == 405 and values(headers, "allow") == ["GET, HEAD"], f"{method}: {status} {values(headers, 'allow')}")

# The header limits at their edge: 64 headers served, 65 refused; 8 KiB of header lines refused, a little less served.
def with_headers(count):
    return [(f"X-F{k}", "x") for k in range(count - 2)]  # and Host, Connection
check(ask("/api/figures", with_headers(64))[0] == 200, "64 headers refused")
check(ask("/api/figures", with_headers(65))[0] == 431, "65 headers not refused with 431")
check(ask("/api/figures", [("X-Big", "b" * 8192)])[0] == 431, "one 8 KB header not refused with 431")
check(ask("/api/figures", [("X-Big", "b" * 8000)])[0] == 200, "a header of 8000 bytes refused")
check(ask("/?batch=" + "a" * 2100)[0] == 414, "a long target not refused with 414")

# One address holds at most 32 connections; the 33rd is closed unanswered, and another address is still served.
held = [connect("127.0.0.3") for _ in range(32)]
time.sleep(0.3)
extra = connect("127.0.0.3")
extra.sendall(b"GET /api/figures HTTP/1.1\r\nHost: x\r\n\r\n")
try:
    refused = extra.recv(100) == b""
except ConnectionResetError:
    refused = True
check(refused, "the 33rd connection of one address was served")
check(ask("/api/figures", source="127.0.0.4")[0] == 200, "another address not served beside a capped one")
for s in held: s.close()
time.sleep(0.3)
check(ask("/api/figures", source="127.0.0.3")[0] == 200, "the address not served again after closing its connections")

# A station name that is no UTF-8: replaced on the pages and in the JSON, never raw.
replaced = "line-\ufffd\ufffd".encode()
for target in ["/", "/tests/2", "/api/tests/2"]:
    status, _, body = ask(target)
    check(status == 200 and b"\xff" not in body and b"line-\xff" not in body, f"{target}: the station name's bytes raw")
    check(replaced in body or b"line-\\ufffd\\ufffd" in body, f"{target}: no replaced station name")

sys.exit(1 if failures else 0)
PY
