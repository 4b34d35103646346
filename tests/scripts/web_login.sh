#!/usr/bin/env bash
# `qvn-station serve` for the plant's people only: HTTPS with a certificate
# made here by openssl, a password file with a bcrypt line (htpasswd -B) and
# a yescrypt line (libcrypt through python); no credentials and wrong ones
# get 401 (the wrong ones logged by name and peer, slowed), right ones 200;
# neither password nor hash ever in the log; plain HTTP or no login beyond
# loopback refused at start; a password file with a weak hash refused.
# Usage: web_login.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wait_seconds=10
source "$here/lib/script_test.bash"
require_tools curl openssl htpasswd python3

make_scratch_folder
failures=0
# Each failed check is told and counted; the script goes on.
failed() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash "$here/../browser/prepare_station.sh" "$station" "$work/st"
cd "$work/st"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=qvn-station -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
htpasswd -B -b -c "$work/users" viewer 'correct horse' 2>/dev/null
python3 -W ignore - "$work/users" <<'PY'
import crypt, ctypes, sys
libcrypt = ctypes.CDLL("libcrypt.so.1")
libcrypt.crypt_gensalt.restype = ctypes.c_char_p
setting = libcrypt.crypt_gensalt(b"$y$", 0, None, 0).decode()
with open(sys.argv[1], "a") as users:
    users.write("# the supervisors\n\nforeman:" + crypt.crypt("battery staple", setting) + "\n")
PY
grep -q '^foreman:\$y\$' "$work/users" || failed "no yescrypt line made: $(cat "$work/users")"

tls=(--tls-cert="$work/cert.pem" --tls-key="$work/key.pem" --users="$work/users")
ask() { curl -s --cacert "$work/cert.pem" -o "$work/body" -D "$work/head" -w '%{http_code}' "$@"; }

start_serve --listen=127.0.0.1:0 "${tls[@]}"
grep -q "listening on https://127.0.0.1:[0-9]*/ (read-only, login)" "$serve_err" || failed "start-up line: $(cat "$serve_err")"
[ "$(ask "$base/")" = 401 ] || failed "no credentials not 401"
grep -qi '^WWW-Authenticate: Basic realm="qvn-station"' "$work/head" || failed "401 asks no Basic login: $(cat "$work/head")"
[ "$(grep -c 'login refused' "$serve_err")" = 0 ] || failed "a request without credentials logged as a refused login"
started=$(date +%s%N)
[ "$(ask -u 'viewer:wrong horse' "$base/api/tests")" = 401 ] || failed "wrong password not 401"
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$took" -ge 900 ] || failed "a wrong password answered after $took ms, not slowed"
[ "$(ask -u 'nobody:correct horse' "$base/")" = 401 ] || failed "unknown user not 401"
[ "$(ask -u 'viewer:correct horse' "$base/tests")" = 200 ] || failed "right bcrypt credentials not 200"
grep -q 'Stored tests' "$work/body" || failed "the list page not served after the login"
[ "$(ask -u 'foreman:battery staple' "$base/api/tests/1")" = 200 ] || failed "right yescrypt credentials not 200"
[ "$(ask -u 'foreman:correct horse' "$base/")" = 401 ] || failed "another user's password let in"
# Many refused logins at once are each slowed, and meanwhile the right one is answered at once.
for _ in $(seq 20); do ask -u 'viewer:guess' "$base/" >/dev/null & done
started=$(date +%s%N)
[ "$(ask -u 'viewer:correct horse' "$base/")" = 200 ] || failed "the right login beside 20 wrong ones"
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$took" -lt 900 ] || failed "the right login waited $took ms beside wrong ones"
wait $(jobs -p | grep -vx "$serve_pid") 2>/dev/null || true
# Plain HTTP to the TLS port gets no page.
[ "$(curl -s -o /dev/null -w '%{http_code}' -u 'viewer:correct horse' "http://${base#https://}/")" != 200 ] ||
  failed "plain HTTP answered on the TLS port"
stop_serve
grep -q "login refused for user 'viewer' from 127.0.0.1" "$serve_err" || failed "the refused login not logged: $(cat "$serve_err")"
grep -q "login refused for user 'nobody' from 127.0.0.1" "$serve_err" || failed "the unknown user not logged"
grep -q 'horse\|guess\|staple' "$serve_err" && failed "a password in the log: $(cat "$serve_err")"
grep -qF '$2y$' "$serve_err" && failed "a hash in the log"
grep -qF '$y$' "$serve_err" && failed "a hash in the log"

# Beyond loopback: only over TLS, only with a login.
for options in "--listen=0.0.0.0:0" "--listen=0.0.0.0:0 --users=$work/users" \
               "--listen=0.0.0.0:0 --tls-cert=$work/cert.pem --tls-key=$work/key.pem" "--listen=[::]:0"; do
  code=0
  # shellcheck disable=SC2086
  timeout 10 "$station" serve $options 2>"$work/refused" || code=$?
  [ "$code" = 2 ] || failed "serve $options: exit $code, wanted 2"
  grep -q "reaches beyond this machine" "$work/refused" || failed "serve $options: $(cat "$work/refused")"
done
start_serve --listen=0.0.0.0:0 "${tls[@]}"
[ "$(ask -u 'viewer:correct horse' "$base/")" = 200 ] || failed "TLS with a login beyond loopback not served"
stop_serve
[ "$(timeout 10 "$station" serve --listen=127.0.0.1:0 --tls-cert="$work/cert.pem" 2>&1 >/dev/null; echo $?)" != 0 ] ||
  failed "a certificate without its key served"

# A password file with a hash that is neither bcrypt nor yescrypt: refused, the line named, the hash not shown.
htpasswd -m -b -c "$work/weak" old 'secret' 2>/dev/null
code=0
timeout 10 "$station" serve --listen=127.0.0.1:0 --users="$work/weak" 2>"$work/refused" || code=$?
[ "$code" = 2 ] || failed "a weak hash: exit $code"
grep -q "line 1: the hash is neither bcrypt" "$work/refused" || failed "a weak hash: $(cat "$work/refused")"
grep -qF "$(cut -d: -f2 "$work/weak")" "$work/refused" && failed "the weak hash shown"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "web login: all checks passed"
