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
  rm -rf "$work" /etc/qvn-station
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
getent passwd qvn >/dev/null || fail "no qvn system user"
[ -d /var/lib/qvn-station ] || fail "no /var/lib/qvn-station"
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

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qvn-station >"$work/purge.log" 2>&1 || fail "apt-get purge"
for path in "${files[@]}"; do [ ! -e "$path" ] || fail "$path is left after the purge"; done
