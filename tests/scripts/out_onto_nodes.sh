#!/usr/bin/env bash
# `export --out` and `report --out` never replace what is not a regular file:
# a character device (a copy of /dev/null made with mknod, so root only) and a
# FIFO with a reader are written through and are still a device and a FIFO
# afterwards; a symbolic link stays a link while the regular file it leads to
# is replaced; /dev/full, a missing folder and a directory end with exit code 1
# and the reason, also for `report --last > /dev/full`; /dev/stdout is written
# through, also when the shell appends it to a file.
# Usage: out_onto_nodes.sh QVN-STATION BUILD-DIR. Exits 77 after the other
# parts when not root (mknod needs it).
set -euo pipefail

station=$(realpath "${1:?usage: out_onto_nodes.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"

make_scratch_folder
enter_new_station_directory
"$station" --display=headless --clock=virtual --bus=sim \
  --keys='9OX1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>07<Enter>OP<Enter>s7' \
  >/dev/null 2>&1 || fail "the automatic test did not run"
"$station" export >"$work/expected.csv" || fail "export to standard output"
[ -s "$work/expected.csv" ] || fail "nothing exported"

# Runs the station with ARGS, expecting exit code CODE; its standard error in $work/err.
expect_exit() {
  local code=$1
  shift
  local got=0
  "$station" "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$code" ] || fail "qvn-station $* ended with $got, not $code: $(cat "$work/err")"
}

# A FIFO with a reader: the whole output goes through it, and it is still a FIFO.
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/through-fifo.csv" &
reader=$!
stop_at_exit "$reader"
expect_exit 0 export --out="$work/fifo"
[ -p "$work/fifo" ] || fail "the FIFO was replaced by export"
wait "$reader"
cmp -s "$work/expected.csv" "$work/through-fifo.csv" || fail "the FIFO's reader did not get the export"
cat "$work/fifo" >"$work/through-fifo.pdf" &
reader=$!
stop_at_exit "$reader"
expect_exit 0 report --last --out="$work/fifo"
[ -p "$work/fifo" ] || fail "the FIFO was replaced by report"
wait "$reader"
[ "$(head -c 5 "$work/through-fifo.pdf")" = "%PDF-" ] || fail "the FIFO's reader did not get the report"
[ ! -s "$work/out" ] || fail "a report sent through a FIFO is not followed by its name: $(cat "$work/out")"

# A link to a regular file: the file is replaced whole, the link stays a link to it.
echo "old" >"$work/kept.csv"
chmod 640 "$work/kept.csv"
ln -s kept.csv "$work/link.csv"
expect_exit 0 export --out="$work/link.csv"
[ -L "$work/link.csv" ] || fail "the link was replaced by a file"
[ "$(readlink "$work/link.csv")" = kept.csv ] || fail "the link leads elsewhere"
cmp -s "$work/expected.csv" "$work/kept.csv" || fail "the link's target does not hold the export"
[ "$(stat -c %a "$work/kept.csv")" = 640 ] || fail "the replaced file lost its mode"
ln -s kept.pdf "$work/link.pdf"
expect_exit 0 report --last --out="$work/link.pdf"
[ -L "$work/link.pdf" ] && [ "$(head -c 5 "$work/kept.pdf")" = "%PDF-" ] ||
  fail "report through a dangling link: the link kept and its target made"
[ -z "$(find "$work" -name '*.part.*')" ] || fail "a temporary was left: $(find "$work" -name '*.part.*')"

# /dev/stdout is the descriptor the shell gave, a file opened for appending included.
echo "kept" >"$work/appended.csv"
"$station" export --out=/dev/stdout >>"$work/appended.csv" || fail "export --out=/dev/stdout >> FILE"
[ "$(cat "$work/appended.csv")" = "$(echo kept; cat "$work/expected.csv")" ] || fail "export --out=/dev/stdout did not append"

# Write errors: exit code 1 with the reason.
expect_exit 1 export --out=/dev/full
grep -q "cannot write /dev/full: No space left on device" "$work/err" || fail "export --out=/dev/full: $(cat "$work/err")"
expect_exit 1 report --last --out=/dev/full
grep -q "cannot write /dev/full: No space left on device" "$work/err" || fail "report --out=/dev/full: $(cat "$work/err")"
got=0
"$station" report --last >/dev/full 2>"$work/err" || got=$?
[ "$got" = 1 ] && grep -q "No space left on device" "$work/err" ||
  fail "report --last > /dev/full ended with $got: $(cat "$work/err")"
got=0
"$station" export >/dev/full 2>"$work/err" || got=$?
[ "$got" = 1 ] && grep -q "No space left on device" "$work/err" ||
  fail "export > /dev/full ended with $got: $(cat "$work/err")"
expect_exit 1 export --out=/nonexistent/x.csv
grep -q "cannot create /nonexistent/x.csv: No such file or directory" "$work/err" ||
  fail "export --out=/nonexistent/x.csv: $(cat "$work/err")"
mkdir "$work/folder"
expect_exit 1 export --out="$work/folder"
grep -q "it is a directory" "$work/err" || fail "export --out=FOLDER: $(cat "$work/err")"
[ -d "$work/folder" ] || fail "the folder was replaced"

if [ "$(id -u)" != 0 ]; then
  echo "skipped: a character device made with mknod needs root (the other parts passed)"
  exit 77
fi
# A copy of /dev/null, directly and through a link: written through, still the device.
mknod -m 666 "$work/null" c 1 3
ln -s null "$work/null-link"
for out in "$work/null" "$work/null-link"; do
  expect_exit 0 export --out="$out"
  [ -c "$work/null" ] || fail "export --out=$out replaced the device"
  expect_exit 0 report --last --out="$out"
  [ -c "$work/null" ] || fail "report --out=$out replaced the device"
done
[ -L "$work/null-link" ] || fail "the link to the device was replaced"
[ "$(stat -c %t:%T "$work/null")" = 1:3 ] || fail "the device is no longer a copy of /dev/null"
echo "--out wrote through the device, the FIFO and the links and replaced only regular files"
