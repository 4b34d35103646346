#!/usr/bin/env bash
# Every safety header the README promises, once and with its value, on every
# kind of answer of `qvn-station serve`: the pages, JSON, PNG, PDF, CSV, the
# built-in files, HEAD, a range, and each error status the view gives.
# Usage: web_security_headers.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wait_seconds=10
source "$here/lib/script_test.bash"
require_tools curl htpasswd

make_scratch_folder
bash "$here/../browser/prepare_station.sh" "$station" "$work/st"
cd "$work/st"
start_serve --listen=127.0.0.1:0
plain=$base
# A login asked, and no folder for the report's temporaries: a PDF fails inside with 500.
htpasswd -B -b -c "$work/users" viewer 'right horse' 2>/dev/null
TMPDIR="$work/none" start_serve --listen=127.0.0.1:0 --users="$work/users"
login=$base
start_serve --listen=127.0.0.1:0 --archive='postgresql://viewer@127.0.0.1:9/plant?connect_timeout=1'
unreachable=$base

csp="default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'"
failures=0
# Each failed check is told and counted; the table goes on.
failed() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# header name, its one value
expect_once() {
  local what=$1 name=$2 value=$3
  local got
  got=$(grep -i "^$name:" "$work/head" | tr -d '\r' || true)
  [ "$(printf '%s\n' "$got" | grep -c .)" = 1 ] || failed "$what: $name $(printf '%s' "$got" | grep -c .) times"
  [ "${got#*: }" = "$value" ] || failed "$what: $name is '${got#*: }', wanted '$value'"
}

long=$(head -c 3000 /dev/zero | tr '\0' a)
many=()
for k in $(seq 70); do many+=(-H "X-Filler-$k: x"); done
# server, what to ask (curl arguments after the URL's path), status, content type, cache control
while IFS='|' read -r server path options status type cache; do
  case "$server" in plain) url=$plain ;; login) url=$login ;; unreachable) url=$unreachable ;; esac
  extra=()
  eval "extra=($options)"
  got=$(curl -s -o /dev/null -D "$work/head" -w '%{http_code} %{content_type}' "${extra[@]}" "$url$path")
  what="$server $path $options"
  [ "${got%% *}" = "$status" ] || failed "$what: status ${got%% *}, wanted $status"
  case "${got#* }" in "$type"*) ;; *) failed "$what: type '${got#* }', wanted $type" ;; esac
  expect_once "$what" Content-Security-Policy "$csp"
  expect_once "$what" X-Content-Type-Options nosniff
  expect_once "$what" X-Frame-Options DENY
  expect_once "$what" Referrer-Policy no-referrer
  expect_once "$what" Cache-Control "$cache"
done <<ROUTES
plain|/||200|text/html|no-store
plain|/?since=2020-01-01&until=2020-01-31||200|text/html|no-store
plain|/tests||200|text/html|no-store
plain|/tests?roll=k&sort=verdict||200|text/html|no-store
plain|/tests.csv||200|text/csv|no-store
plain|/tests.json||200|application/json|no-store
plain|/api/newest||200|application/json|no-store
plain|/tests/1||200|text/html|no-store
plain|/tests/1|-I|200|text/html|no-store
plain|/trends||200|text/html|no-store
plain|/api/tests||200|application/json|no-store
plain|/api/tests/1||200|application/json|no-store
plain|/tests/1/charts/1.png||200|image/png|no-store
plain|/tests/1/charts/1.svg||200|image/svg+xml|no-store
plain|/tests/99/charts/1.svg||404|text/html|no-store
plain|/tests/1/report.pdf||200|application/pdf|no-store
plain|/tests/1/export.csv||200|text/csv|no-store
plain|/tests/1/export.json||200|application/json|no-store
plain|/static/style.css||200|text/css|max-age=3600
plain|/static/trends.js||200|text/javascript|max-age=3600
plain|/static/refresh.js||200|text/javascript|max-age=3600
plain|/static/style.css|-H 'Range: bytes=0-9'|206|text/css|max-age=3600
plain|/?verdict=MAYBE||400|text/html|no-store
plain|/tests?cause=nothing||400|text/html|no-store
plain|/api/tests?limit=0||400|application/json|no-store
plain|/tests/99||404|text/html|no-store
plain|/static/nothing.css||404|text/html|no-store
plain|/api/nope||404|application/json|no-store
plain|/|-X POST|405|text/html|no-store
plain|/api/tests/1|-X DELETE|405|application/json|no-store
plain|/?batch=$long||414|text/html|no-store
plain|/static/style.css|-H 'Range: bytes=999999-'|416|text/html|no-store
plain|/|"\${many[@]}"|431|text/html|no-store
login|/||401|text/html|no-store
login|/api/tests|-u viewer:wrong|401|application/json|no-store
login|/tests/1/report.pdf|-u 'viewer:right horse'|500|text/html|no-store
unreachable|/api/tests||503|application/json|no-store
unreachable|/||503|text/html|no-store
ROUTES

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "security headers: on every answer"
