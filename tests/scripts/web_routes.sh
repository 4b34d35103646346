#!/usr/bin/env bash
# `qvn-station serve` checked with curl on loopback: every route's status code
# and type, the escaping of typed values, the refusal of oversized requests, a
# slow client dropped after its time-out, nothing written, no secret shown.
# Usage: web_routes.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v curl >/dev/null || { echo "curl missing" >&2; exit 77; }

work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
bash "$here/../browser/prepare_station.sh" "$station" "$work/st"
cd "$work/st"
# What the directory holds; SQLite's shared -wal and -shm files of a reader may appear.
holdings() { sha256sum oxfile recovery.log; ls | grep -vx 'oxfile-wal\|oxfile-shm'; }
before=$(holdings)

"$station" serve --listen=127.0.0.1:0 --client-timeout=2 2>"$work/err" &
server=$!
for _ in $(seq 50); do grep -q "listening on" "$work/err" && break; sleep 0.1; done
base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/err")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one start-up line: $(cat "$work/err")"
grep -q "over the archive \"oxfile\" in $work/st" "$work/err" || fail "start-up line names no archive: $(cat "$work/err")"

# route, expected status, expected content type (start)
while read -r method route status type; do
  got=$(curl -s -o "$work/body" -D "$work/head" -X "$method" -w '%{http_code} %{content_type}' "$base$route")
  [ "${got%% *}" = "$status" ] || fail "$method $route: status ${got%% *}, wanted $status"
  case "${got#* }" in "$type"*) ;; *) fail "$method $route: type '${got#* }', wanted $type" ;; esac
  grep -qi '^Content-Security-Policy: default-src .none.; script-src .self.' "$work/head" || fail "$route: no CSP"
  grep -qi '^X-Content-Type-Options: nosniff' "$work/head" || fail "$route: no nosniff"
done <<'ROUTES'
GET / 200 text/html
GET /?since=2020-01-01&until=2020-01-31&station=line 200 text/html
GET /?since=2020-02-01&until=2020-01-01 400 text/html
GET /?limit=5 400 text/html
GET /tests 200 text/html
GET /tests?batch=K12&product=PT7&coater=45&station=line-1&verdict=NOT%20JUDGED&since=2020-01-01&until=2099-12-31 200 text/html
GET /tests?before=2&limit=1 200 text/html
GET /tests?roll=k1&operator=fir&match=contains&sort=verdict&order=asc&offset=1 200 text/html
GET /tests?cause=fr_16.5kHz 200 text/html
GET /tests?cause=fr_17kHz 400 text/html
GET /tests?sort=colour 400 text/html
GET /tests?match=exact 400 text/html
GET /tests?bus=real 200 text/html
GET /tests?bus=maybe 400 text/html
GET /tests?verdict=MAYBE 400 text/html
GET /tests?limit=0 400 text/html
GET /tests?since=yesterday 400 text/html
GET /tests?colour=red 400 text/html
GET /tests.csv?sort=roll 200 text/csv
GET /tests.json?batch=k1 200 application/json
GET /api/newest 200 application/json
GET /static/refresh.js 200 text/javascript
GET /tests/1 200 text/html
GET /tests/99 404 text/html
GET /tests/0 404 text/html
GET /tests/abc 404 text/html
GET /tests/1/charts/1.png 200 image/png
GET /tests/1/charts/6.png 200 image/png
GET /tests/1/charts/7.png 404 text/html
GET /tests/1/charts/1.svg 200 image/svg+xml
GET /tests/1/charts/6.svg 200 image/svg+xml
GET /tests/1/charts/7.svg 404 text/html
GET /tests/99/charts/1.png 404 text/html
GET /tests/1/export.csv 200 text/csv
GET /tests/1/export.json 200 application/json
GET /tests/99/export.csv 404 text/html
GET /tests/1/report.pdf 200 application/pdf
GET /tests/99/report.pdf 404 text/html
GET /trends 200 text/html
GET /trends?figure=fr_1kHz&product=PT7 200 text/html
GET /trends?figure=colour 400 text/html
GET /trends?points=1 400 text/html
GET /static/style.css 200 text/css
GET /static/trends.js 200 text/javascript
GET /static/uPlot.iife.min.js 200 text/javascript
GET /static/uPlot.min.css 200 text/css
GET /static/secret.txt 404 text/html
GET /static/../oxfile 404 text/html
GET /oxfile 404 text/html
GET /api/tests 200 application/json
GET /api/tests?batch=K13 200 application/json
GET /api/tests?limit=201 400 application/json
GET /api/tests/1 200 application/json
GET /api/tests/99 404 application/json
GET /api/trend?figure=sn_ratio 200 application/json
GET /api/trend?figure=nope 400 application/json
GET /api/figures 200 application/json
GET /api/nope 404 application/json
POST / 405 text/html
POST /api/tests 405 application/json
PUT /api/tests/1 405 application/json
DELETE /api/tests/1 405 application/json
PATCH /tests/1 405 text/html
ROUTES

# A HEAD answers like its GET, without the body.
[ "$(curl -s -I -o /dev/null -w '%{http_code}' "$base/tests/1")" = 200 ] || fail "HEAD /tests/1"
# The JSON errors say what was wrong.
grep -q '"error":"' <<<"$(curl -s "$base/api/tests?verdict=MAYBE")""'"'verdict'"'"' is one of PASS, FAIL, NO DATA, NOT JUDGED","status":400' ||
  fail "400 error JSON: $(curl -s "$base/api/tests?verdict=MAYBE")"
grep -q '"error":"no stored test with that record number","status":404' <<<"$(curl -s "$base/api/tests/99")" || fail "404 error JSON"
[ "$(curl -s "$base/api/tests?batch=K13" | grep -o '"record":[0-9]*' | tr '\n' ' ')" = '"record":2 ' ] || fail "batch filter in the API"

# Typed values are escaped wherever they show.
curl -s "$base/tests/3" >"$work/page"
grep -q '&lt;script&gt;alert(1)&lt;/script&gt;' "$work/page" || fail "hostile operator not escaped on the test page"
grep -q '<script' "$work/page" && fail "a script element on the test page"
grep -q '<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>' <<<"$(curl -s "$base/tests")" || fail "hostile operator not escaped in the list"
grep -q '"operator":"<script>alert(1)</script>' <<<"$(curl -s "$base/api/tests/3")" || fail "operator not as typed in JSON"
grep -q 'name="batch" value="&quot;&gt;&lt;script&gt;x&lt;/script&gt;"' <<<"$(curl -s "$base/?batch=%22%3E%3Cscript%3Ex%3C/script%3E")" ||
  fail "a filter value is not escaped in the form"
grep -q "unknown filter &#39;&lt;b&gt;&#39;" <<<"$(curl -s "$base/?%3Cb%3E=1")" || fail "an unknown filter's name is not escaped"
grep -q '<script>alert(1)</script>' <<<"$(curl -s "$base/tests/3/export.csv")" || fail "export lost the operator"
[ "$(curl -s "$base/tests/3/report.pdf" | head -c 5)" = "%PDF-" ] || fail "the report is no PDF"

# Oversized requests are refused.
long=$(head -c 3000 /dev/zero | tr '\0' a)
[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/?batch=$long")" = 414 ] || fail "long target not refused with 414"
headers=()
for k in $(seq 70); do headers+=(-H "X-Filler-$k: x"); done
[ "$(curl -s -o /dev/null -w '%{http_code}' "${headers[@]}" "$base/")" = 431 ] || fail "70 headers not refused with 431"
big=$(head -c 3000 /dev/zero | tr '\0' b)
[ "$(curl -s -o /dev/null -w '%{http_code}' -H "X-A: $big" -H "X-B: $big" -H "X-C: $big" "$base/")" = 431 ] ||
  fail "9 KB of headers not refused with 431"
huge=$(head -c 40000 /dev/zero | tr '\0' c)
code=$(curl -s -o /dev/null -w '%{http_code}' -H "X-A: $huge" "$base/" || true)
case "$code" in 4??|000) ;; *) fail "a 40 KB request head was answered with $code" ;; esac
code=$(curl -s -o /dev/null -w '%{http_code}' --data-binary "@$work/page" "$base/api/tests" || true)
[ "$code" = 405 ] || fail "a body to the API answered $code"

# A client that sends its request too slowly, or nothing at all, is dropped.
python3 - "${base#http://}" <<'PY' || fail "slow client not dropped"
import socket, sys, time
host, port = sys.argv[1].split(":")
def dropped_after(first, trickle):
    s = socket.create_connection((host, int(port)))
    s.settimeout(0.25)
    s.sendall(first)
    start = time.monotonic()
    while time.monotonic() - start < 15:
        try:
            if s.recv(4096) == b"":
                return time.monotonic() - start
        except socket.timeout:
            pass
        except ConnectionResetError:
            return time.monotonic() - start
        if trickle:
            try:
                s.sendall(b"X")
            except BrokenPipeError:
                return time.monotonic() - start
    return None
slow = dropped_after(b"GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ", True)
idle = dropped_after(b"", False)
print(f"slow client dropped after {slow:.1f} s, idle client after {idle:.1f} s" if slow and idle else f"slow {slow} idle {idle}")
sys.exit(0 if slow is not None and idle is not None else 1)
PY
# Meanwhile the server still answers.
[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/")" = 200 ] || fail "the server stopped answering"

# A second server on the same port is refused, not let in beside the first.
if timeout 10 "$station" serve --listen="${base#http://}" 2>"$work/second"; then fail "a second serve shared the port"; fi
grep -q "cannot listen on ${base#http://} (Address already in use)" "$work/second" || fail "second serve: $(cat "$work/second")"

kill -TERM "$server"
wait "$server" || fail "serve did not end with 0 on SIGTERM"
server=""
[ "$(holdings)" = "$before" ] || fail "the station directory changed"

# The plant database: unreachable, it shows no connection text to the client; a password is refused at start.
"$station" serve --listen=127.0.0.1:0 --archive='postgresql://viewer@127.0.0.1:9/plant?connect_timeout=1' 2>"$work/err" &
server=$!
for _ in $(seq 50); do grep -q "listening on" "$work/err" && break; sleep 0.1; done
base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/err")
curl -s -D "$work/head" -o "$work/body" "$base/api/tests"
grep -q '"error":"the archive cannot be read","status":503' "$work/body" || fail "unreachable database: $(cat "$work/body")"
grep -qiE '127\.0\.0\.1:9|viewer|plant|postgres' "$work/body" "$work/head" && fail "the answer names the database"
kill -TERM "$server"; wait "$server" || true; server=""
grep -q "cannot be reached\|cannot be read" "$work/err" || fail "the reason is not in the log: $(cat "$work/err")"
if "$station" serve --archive='postgresql://viewer:s3cret@127.0.0.1:9/plant' 2>"$work/err"; then fail "a URL with a password was served"; fi
grep -q s3cret "$work/err" && fail "the password was repeated: $(cat "$work/err")"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "web routes: all checks passed"
