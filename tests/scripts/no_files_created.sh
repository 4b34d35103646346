#!/usr/bin/env bash
# Reading a stored test makes no file and no folder: under strace, the serve
# process while it answers one uncached GET /tests/N and the test's six chart
# images, and `report --last --out=FILE.pdf` from start to end, create nothing
# (no open with O_CREAT or O_TMPFILE, no creat, no mkdir) but the report's own
# output and its temporary beside it.
# Usage: no_files_created.sh QVN-STATION BUILD-DIR. Exits 77 when strace or curl is missing.
set -euo pipefail

station=$(realpath "${1:?usage: no_files_created.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
require_tools strace curl python3

make_scratch_folder
enter_new_station_directory
"$station" --display=headless --clock=virtual --bus=sim \
  --keys='9OX1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>07<Enter>OP<Enter>s7' \
  >/dev/null 2>&1 || fail "the automatic test did not run"
record=$("$station" export --format=json | grep -o '"record":[0-9]*' | head -1 | cut -d: -f2)
[ -n "$record" ] || fail "the test was not stored"

traced_calls=openat,open,creat,mkdir,mkdirat

# SQLite keeps the readers' shared memory beside the archive, oxfile-wal and
# oxfile-shm, and every reader opens them with O_CREAT: they are the database's
# files, not the reader's. The export above, a reader, has left them, as readers
# beside a station do. They are passed over only when they are there before the
# traced request, so a request that makes them anew still counts.
sqlite_files_present() {
  local name
  for name in oxfile-wal oxfile-shm; do [ -e "$name" ] && echo "$PWD/$name"; done
  return 0
}

# The calls of the trace files (strace -ff -ttt) made at or after SINCE that
# created a file or folder, one a line, except the paths listed in ALLOWED and
# those beginning with a path listed in ALLOWED-PREFIXES (relative paths are
# taken from the current directory).
# Usage: created_since SINCE ALLOWED ALLOWED-PREFIXES TRACE-FILE...
created_since() {
  python3 - "$@" <<'PY'
import os, re, sys
since, allowed, prefixes = float(sys.argv[1]), set(sys.argv[2].split()), sys.argv[3].split()
call = re.compile(r'^(\d+\.\d+) (openat|open|creat|mkdir|mkdirat)\((.*)\) += (-?\d+)')
for trace in sys.argv[4:]:
    for line in open(trace, errors="replace"):
        m = call.match(line)
        if not m or float(m.group(1)) < since or int(m.group(4)) < 0:
            continue
        name, args = m.group(2), m.group(3)
        if name in ("open", "openat") and "O_CREAT" not in args and "O_TMPFILE" not in args:
            continue
        quoted = re.search(r'"((?:[^"\\]|\\.)*)"', args)
        path = quoted.group(1) if quoted else "?"
        relative_to_cwd = name in ("open", "creat", "mkdir") or args.startswith("AT_FDCWD")
        if relative_to_cwd:
            path = os.path.normpath(os.path.join(os.getcwd(), path))
            if path in allowed or any(path.startswith(p) for p in prefixes):
                continue
        print(line.strip())
PY
}

# The serve process under strace; the request window starts once it listens.
strace -f -ff -ttt -e trace="$traced_calls" -o "$work/serve.trace" \
  "$station" serve --listen=127.0.0.1:0 2>"$work/serve.err" &
tracer=$!
stop_at_exit "$tracer"
wait_until 'grep -q "listening on" "$work/serve.err"'
base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/serve.err")
ignored=$(sqlite_files_present)
since=$(date +%s.%N)
for path in "/tests/$record" "/tests/$record/charts/"{1,2,3,4,5,6}.png; do
  status=$(curl -s -o /dev/null -w '%{http_code}' "$base$path")
  [ "$status" = 200 ] || fail "GET $path answered $status"
done
server=$(ps -o pid= --ppid "$tracer" | tr -d ' ')
[ -n "$server" ] || fail "no serve process under strace"
kill -TERM "$server"
wait "$tracer" || true
served=$(created_since "$since" "$ignored" "" "$work"/serve.trace.*)

ignored=$(sqlite_files_present)
strace -f -ff -ttt -e trace="$traced_calls" -o "$work/report.trace" \
  "$station" report --last --out=own-report.pdf >/dev/null 2>"$work/report.err" ||
  fail "report --last did not run: $(cat "$work/report.err")"
[ -s own-report.pdf ] || fail "report --last wrote no own-report.pdf"
reported=$(created_since 0 "$ignored $PWD/own-report.pdf" "$PWD/own-report.pdf.part" "$work"/report.trace.*)

[ -z "$served" ] || echo "FAIL: serving /tests/$record and its charts created:
$(head -20 <<<"$served")" >&2
[ -z "$reported" ] || echo "FAIL: report --last --out=own-report.pdf created:
$(head -20 <<<"$reported")" >&2
[ -z "$served$reported" ] || exit 1
echo "no file created by the test page, its charts or the report"
