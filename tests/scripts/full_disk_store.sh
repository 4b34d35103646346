#!/usr/bin/env bash
# A nearly full disk never loses a measured test. On a small tmpfs that holds a
# station with one stored test, the disk is filled to leave every free size
# from 4 KB to 128 KB in 4 KB steps and a whole second test is run at each:
# it is stored, or kept in the spool and stored once at the next start after
# the room is given back; a test only kept or lost is told on the screen until
# a key (the headless text dump of that key read shows it); and no test is
# ever lost. A disk too full for the roll's header stops the station at the
# identification, before anything is measured.
# Usage: full_disk_store.sh QVN-STATION BUILD-DIR. Exits 77 when not root (it mounts a tmpfs).
set -euo pipefail

station=$(realpath "${1:?usage: full_disk_store.sh QVN-STATION BUILD-DIR}")
wait_seconds=20

source "$(dirname "$0")/lib/script_test.bash"
[ "$(id -u)" = 0 ] || { echo "skipped: mounting a tmpfs needs root"; exit 77; }
require_tools mount umount fallocate df

make_scratch_folder
disk="$work/disk"
mkdir "$disk"
unmount_disk() { cd /; mountpoint -q "$disk" && umount "$disk"; remove_scratch_folder; }
trap unmount_disk EXIT

fields() { echo "9$1<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>$2<Enter>OP<Enter>s"; }
# A blank after the test: the key of a notice held until a key, else the menu shows itself again.
first_test="$(fields OX1 07) 7"
second_test="$(fields OX2 08) 7"

run_station() { "$station" --display=headless --clock=virtual --bus=sim "$@"; }
records_of() { "$station" export --format=json | grep -c '"record"' || true; }
records_of_batch() { "$station" export --format=json | grep -c "\"oxide_batch\":\"$1\"" || true; }

stored_at_once=0 kept=0 stopped=0
for free_kb in $(seq 4 4 128); do
  mountpoint -q "$disk" && umount "$disk"
  mount -t tmpfs -o size=4m tmpfs "$disk"
  cd "$disk"
  "$station" init >/dev/null
  run_station --keys="$first_test" >/dev/null 2>&1 || fail "the first test did not run"
  [ "$(records_of)" = 1 ] || fail "the first test was not stored"

  avail=$(df -B1 --output=avail . | tail -1)
  fallocate -l $((avail - free_kb * 1024)) filler
  dumps="$work/dumps-$free_kb"
  rc=0
  run_station --dump="$dumps" --keys="$second_test" >"$work/out" 2>"$work/err" || rc=$?
  said="$(cat "$work/out" "$work/err")"

  ! grep -q 'Could Not Be Kept' "$dumps"/*.txt 2>/dev/null || fail "$free_kb KB free: a test was lost: $said"
  # A test only kept is told until a key: the dump of that key read shows both.
  if grep -q 'the test is kept in\|cannot be written' <<<"$said"; then
    held=$(grep -l 'Press a key to go on' $(grep -l 'Kept On This Station' "$dumps"/*.txt 2>/dev/null) /dev/null 2>/dev/null || true)
    [ -n "$held" ] || fail "$free_kb KB free: the kept test was not told until a key: $said"
  fi

  # The room given back: the next start stores a kept test, once.
  rm filler
  run_station --keys=7 >/dev/null 2>&1 || fail "$free_kb KB free: the start after the room came back failed"
  run_station --keys=7 >/dev/null 2>&1 || fail "$free_kb KB free: the second start after the room came back failed"
  [ -z "$(ls archive-spool 2>/dev/null)" ] || fail "$free_kb KB free: a test still waits in the spool"
  case $rc in
    0)
      [ "$(records_of_batch OX2)" = 1 ] || fail "$free_kb KB free: the measured test is not stored once: $said"
      [ "$(records_of)" = 2 ] || fail "$free_kb KB free: $(records_of) records instead of 2"
      if grep -q 'the test is kept in' <<<"$said"; then kept=$((kept + 1)); else stored_at_once=$((stored_at_once + 1)); fi
      ;;
    1)
      # Nothing measured yet: the header is written before the first measurement.
      grep -q '^cannot create frhead.qvn' "$work/err" || fail "$free_kb KB free: exit 1 during the test: $said"
      [ "$(records_of)" = 1 ] || fail "$free_kb KB free: a test that never began was stored"
      stopped=$((stopped + 1))
      ;;
    *) fail "$free_kb KB free: the test ended with exit code $rc: $said" ;;
  esac
  [ -e qvn-station.reserve ] || fail "$free_kb KB free: the reserve did not come back with the room"
  cd "$work"
done
echo "ok: no measured test lost at 4-128 KB free: $stored_at_once stored at once, $kept kept and stored at the next start, $stopped stopped at the identification before measuring"
