#!/usr/bin/env bash
# The web view on a PostgreSQL hot standby: a primary and a standby on this
# machine (initdb, pg_basebackup -R, streaming replication), tests stored on
# the primary by a station, `serve --archive=` pointed at the standby; a test
# stored meanwhile appears on the standby's list within 2 s. Skipped (77)
# where PostgreSQL's server programs are missing.
# Usage: plant_standby.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
command -v curl >/dev/null || { echo "curl missing"; exit 77; }
bin=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ] && [ -x "$candidate/pg_basebackup" ] && bin=$candidate
done
[ -n "$bin" ] || { echo "no PostgreSQL server programs (scripts/setup installs them)"; exit 77; }

work=$(mktemp -d)
server=""
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  as_server=(/usr/sbin/runuser -u postgres --)
  chown postgres "$work"
fi
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  for cluster in primary standby; do
    [ -d "$work/$cluster" ] && "${as_server[@]}" "$bin/pg_ctl" -D "$work/$cluster" -m immediate -w stop >/dev/null 2>&1 || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
primary_port=$(free_port)
standby_port=$(free_port)
start() { # CLUSTER PORT
  "${as_server[@]}" "$bin/pg_ctl" -D "$work/$1" -l "$work/$1.log" -w -o \
    "-p $2 -c listen_addresses=127.0.0.1 -k $work -c wal_level=replica -c hot_standby=on" start >/dev/null
}
# A throwaway cluster on loopback: trust for the test's own user only, no password anywhere.
"${as_server[@]}" "$bin/initdb" -D "$work/primary" -U qvn -A trust >"$work/initdb.log"
start primary "$primary_port"
psql -X -q -h 127.0.0.1 -p "$primary_port" -U qvn -d postgres -c "CREATE DATABASE qvn"
primary=postgresql://qvn@127.0.0.1:$primary_port/qvn
standby=postgresql://qvn@127.0.0.1:$standby_port/qvn

mkdir -p "$work/station" "$work/view"
store() { # BATCH OPERATOR
  (cd "$work/station" && "$station" --display=headless --clock=virtual --bus=sim --archive="$primary" --station-name=line-1 \
    "--keys=9$1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>07<Enter>$2<Enter>s7" >/dev/null)
}
(cd "$work/station" && "$station" init --archive="$primary" >/dev/null)
store K12 First

"${as_server[@]}" "$bin/pg_basebackup" -h 127.0.0.1 -p "$primary_port" -U qvn -D "$work/standby" -R -X stream
start standby "$standby_port"
[ "$(psql -X -At -h 127.0.0.1 -p "$standby_port" -U qvn -d qvn -c 'SELECT pg_is_in_recovery()')" = t ] ||
  { echo "FAIL: the standby is not in recovery"; exit 1; }

(cd "$work/view" && exec "$station" serve --listen=127.0.0.1:0 --archive="$standby" 2>"$work/serve.err") &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$work/serve.err" && break; sleep 0.1; done
base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/serve.err") || { cat "$work/serve.err"; exit 1; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

curl -s "$base/api/tests" | grep -q '"oxide_batch":"K12"' || fail "the test stored before is not on the standby's list"
store K77 Second
stored=$(date +%s.%N)
seen=""
while :; do
  if curl -s "$base/api/tests?batch=K77" | grep -q '"operator":"Second"'; then seen=$(date +%s.%N); break; fi
  awk -v s="$stored" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s > 5) }' && break
  sleep 0.05
done
[ -n "$seen" ] || fail "the new test did not appear on the standby's list within 5 s"
if [ -n "$seen" ]; then
  after=$(awk -v s="$stored" -v n="$seen" 'BEGIN { printf "%.2f", n - s }')
  echo "the new test appeared on the standby's list $after s after its store"
  awk -v a="$after" 'BEGIN { exit !(a <= 2) }' || fail "the new test took $after s, more than 2 s"
fi
curl -s "$base/tests/2" | grep -q 'Second' || fail "the new test's page is not served from the standby"
grep -q "not indexed" "$work/serve.err" && fail "the view tried to index on the standby: $(cat "$work/serve.err")"
[ "$failures" -eq 0 ]
