#!/usr/bin/env bash
# The Debian package as a plant's IT person uses it: built by CPack from this
# build, installed with apt-get (dependencies resolved), a station set up in a
# fresh directory and a headless test run from the installed program, the
# units verified, then purged without a file of it left behind.
# Needs root and a machine where the package is not installed already (else 77: skipped).
# Usage: debian_package.sh QVN-STATION BUILD-DIR
set -euo pipefail

build=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in cpack apt-get dpkg; do command -v "$tool" >/dev/null || skip "no $tool"; done
source "$(dirname "$0")/lib/machine_lock.bash"
hold_machine_lock
dpkg-query -W -f='${Status}' qvn-station 2>/dev/null | grep -q 'install ok installed' &&
  skip "qvn-station is installed on this machine already; not touching it"

[ ! -e /etc/qvn-station ] || skip "/etc/qvn-station is there already; not touching this machine's configuration"

work=$(mktemp -d)
cleanup() {
  dpkg-query -W qvn-station >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qvn-station >/dev/null 2>&1
  rm -rf "$work" /etc/qvn-station /var/lib/qvn-station/package-test-rotation /var/lib/qvn-station/package-test-kept
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" -G DEB >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/qvn-station_*.deb)
dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "Depends were not computed from the libraries: $(dpkg-deb -f "$deb" Depends)"
for library in libmicrohttpd12 libcrypt1; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the web view's $library is not in Depends: $(dpkg-deb -f "$deb" Depends)"
done
if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian.log" 2>&1 || true
  ! grep -q "^E:" "$work/lintian.log" || { cat "$work/lintian.log" >&2; fail "lintian errors"; }
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get install ./package"; }
mapfile -t files < <(dpkg -L qvn-station | while read -r path; do [ -d "$path" ] || echo "$path"; done)
[ ${#files[@]} -gt 5 ] || fail "the package holds only ${#files[@]} files"

version=$(/usr/bin/qvn-station --version)
[[ "$version" =~ ^qvn-station\ [0-9]+\.[0-9]+\.[0-9]+ ]] || fail "--version says: $version"
[ "$(man -w qvn-station)" = /usr/share/man/man1/qvn-station.1.gz ] || fail "man -w qvn-station"
man -w qvn-benchsim >/dev/null || fail "man -w qvn-benchsim"
for command in $(/usr/bin/qvn-station --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
  man -w "qvn-station-$command" >/dev/null || fail "no man page qvn-station-$command"
done
getent passwd qvn >/dev/null || fail "no qvn system user"
[ -d /var/lib/qvn-station ] || fail "no /var/lib/qvn-station"

# Every note the README points to is installed beside it, under the name the README gives.
doc=/usr/share/doc/qvn-station
mapfile -t notes < <(grep -o '`\(src\|sim\)[a-z_/]*/README\.md`' "$doc/README.md" | tr -d '`' | sort -u)
[ ${#notes[@]} -ge 5 ] || fail "the installed README points to only ${#notes[@]} notes"
for note in "${notes[@]}"; do
  installed="$doc/$(dirname "$note" | tr / -).md"
  [ -s "$installed" ] || fail "the README points to $note, but $installed is not installed"
done
for named in src-export.md src-verdict.md src-web.md; do grep -q "$named" "$doc/README.md" || fail "the README does not name $named"; done
echo "ok: the ${#notes[@]} notes the README points to are in $doc"

# The station's unit runs in linux-gpib's group, which the package made.
getent group gpib >/dev/null || fail "no group gpib"
grep -qx 'SupplementaryGroups=.*\bgpib\b.*' /usr/lib/systemd/system/qvn-station@.service ||
  fail "the unit is not in the group gpib: $(grep SupplementaryGroups /usr/lib/systemd/system/qvn-station@.service)"
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify /usr/lib/systemd/system/qvn-station@tty8.service >/dev/null 2>&1 ||
    fail "systemd-analyze verify with the group gpib"
fi
echo "ok: the unit runs in the group gpib"
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify /usr/lib/systemd/system/qvn-station@tty8.service /usr/lib/systemd/system/qvn-station-web.service ||
    fail "systemd-analyze verify"
  # The web view's unit, as hardened as a read-only network service can be.
  exposure=$(systemd-analyze security --offline=true /usr/lib/systemd/system/qvn-station-web.service 2>&1 |
    sed -n 's/.*Overall exposure level for qvn-station-web.service: \([0-9.]*\).*/\1/p')
  [ -n "$exposure" ] && awk -v e="$exposure" 'BEGIN { exit !(e <= 2.5) }' ||
    fail "the web unit's exposure is ${exposure:-unknown}, wanted 2.5 or better"
fi

station="$work/stations/line1"
/usr/bin/qvn-station init --station-dir="$station" >/dev/null || fail "init --station-dir"
(cd / && /usr/bin/qvn-station --station-dir="$station" --display=headless --clock=virtual --bus=sim \
  "--keys=9OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>s7") ||
  fail "the headless test from the installed program"
[ -s "$station/frgrax.qvn" ] || fail "no capture of the frequency response in the station directory"
[ -f "$station/OX-1R7.1" ] || fail "the test was not archived in the station directory"

# The packaged unit's own command lines, in its environment on a terminal of their own
# (key 7 ends the station at its menu): refused without a configured bus, running with one.
unit=/usr/lib/systemd/system/qvn-station@.service
exec_pre=$(sed -n 's/^ExecStartPre=//p' "$unit")
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[[ "$exec_start" != *--bus* ]] || fail "the unit names a bus itself: $exec_start"
unit_station="$work/stations/tty8"
mkdir -p "$unit_station"
run_unit() {
  (cd / && env QVN_STATION_DIR="$unit_station" TERM=linux script -qec "$exec_pre && $exec_start --keys=7" /dev/null) \
    >"$work/unit.out" 2>&1
}
rc=0; run_unit || rc=$?
[ "$rc" = 2 ] || fail "the unit without a configured bus ended with $rc: $(cat "$work/unit.out")"
grep -q "no bus to measure on: give --bus=sim.* or /etc/qvn-station/station.conf" "$work/unit.out" ||
  fail "the refusal does not name the choices: $(cat "$work/unit.out")"
mkdir /etc/qvn-station
printf '# the bench of every station here\nbus = sim\n' >/etc/qvn-station/station.conf
rc=0; run_unit || rc=$?
[ "$rc" = 0 ] || fail "the unit with bus = sim configured ended with $rc: $(cat "$work/unit.out")"
grep -q '"event":"start".*"bus":"sim"' "$unit_station/events.log" || fail "the configured bus was not used"
echo "ok: the packaged unit refuses without a configured bus (exit 2) and runs with /etc/qvn-station/station.conf"

# The rotation of the event logs: the rule passes logrotate's own check, and a
# forced rotation of a unit's directory keeps the station's log file in place, cut.
rule=/etc/logrotate.d/qvn-station
[ -f "$rule" ] || fail "no logrotate rule $rule"
dpkg-query -W -f='${Conffiles}\n' qvn-station | grep -q "^ $rule " || fail "$rule is not a conffile"
if command -v logrotate >/dev/null; then
  logrotate -d -s "$work/logrotate.state" "$rule" >"$work/logrotate-d.log" 2>&1 ||
    { cat "$work/logrotate-d.log" >&2; fail "logrotate -d $rule"; }
  ! grep -qiE "^error|insecure" "$work/logrotate-d.log" || { cat "$work/logrotate-d.log" >&2; fail "logrotate -d $rule: errors"; }
  rotated=/var/lib/qvn-station/package-test-rotation
  install -d -o qvn -g qvn "$rotated"
  cp "$unit_station/events.log" "$rotated/events.log" && chown qvn:qvn "$rotated/events.log"
  inode=$(stat -c %i "$rotated/events.log")
  logrotate -f -s "$work/logrotate.state" "$rule" >"$work/logrotate-f.log" 2>&1 ||
    { cat "$work/logrotate-f.log" >&2; fail "logrotate -f $rule"; }
  [ -s "$rotated/events.log.1" ] && [ ! -s "$rotated/events.log" ] ||
    fail "the rotation did not copy and cut events.log: $(ls -l "$rotated")"
  [ "$(stat -c %i "$rotated/events.log")" = "$inode" ] || fail "the rotation replaced the events.log the station holds open"
  [ "$(stat -c %U "$rotated/events.log.1")" = qvn ] || fail "the rotated log is not qvn's"
  rm -r "$rotated"
  echo "ok: the logrotate rule passes logrotate -d and rotates a station's events.log in place (copytruncate)"
else
  echo "note: no logrotate on this machine; its rule was not tried"
fi

# The README's backup of a running archive: the copy exports the same tests.
if command -v sqlite3 >/dev/null; then
  sqlite3 "$station/oxfile" ".backup $work/backup-oxfile" || fail "sqlite3 .backup"
  mkdir "$work/restored" && cp "$work/backup-oxfile" "$work/restored/oxfile"
  /usr/bin/qvn-station export --station-dir="$station" >"$work/export-original.csv" || fail "export of the archive"
  /usr/bin/qvn-station export --station-dir="$work/restored" >"$work/export-backup.csv" || fail "export of its backup"
  [ "$(wc -l <"$work/export-original.csv")" -ge 2 ] && cmp -s "$work/export-original.csv" "$work/export-backup.csv" ||
    fail "the backup does not hold the archive's tests"
  echo "ok: sqlite3 .backup of the archive exports the same tests"
fi

# A station directory with its archive under /var/lib/qvn-station: the purge keeps it and says so.
kept=/var/lib/qvn-station/package-test-kept
install -d -o qvn -g qvn "$kept"
cp "$station/oxfile" "$kept/oxfile"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qvn-station >"$work/purge.log" 2>&1 || fail "apt-get purge"
grep -q "kept /var/lib/qvn-station, the station directories with their archives" "$work/purge.log" ||
  fail "the purge does not say it kept the station directories: $(cat "$work/purge.log")"
grep -q "kept the system user qvn and the group gpib" "$work/purge.log" ||
  fail "the purge does not say it kept the user qvn: $(cat "$work/purge.log")"
[ -s "$kept/oxfile" ] || fail "the purge removed a station's archive"
getent passwd qvn >/dev/null || fail "the purge removed the user qvn"
rm -r "$kept"
rmdir --ignore-fail-on-non-empty /var/lib/qvn-station
echo "ok: the purge keeps the archives, the user qvn and the group gpib and says so"
for path in "${files[@]}"; do [ ! -e "$path" ] || fail "$path is left after the purge"; done
