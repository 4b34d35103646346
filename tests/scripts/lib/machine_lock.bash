# Tests that change the machine itself (a package installed and purged, a
# journald of their own) hold this lock while they run, so two suites on one
# machine, from one checkout or two, never install or start one over the
# other. ctest's RESOURCE_LOCK keeps them apart within one run; the lock file
# does across checkouts. Sourced after `set -euo pipefail`.
hold_machine_lock() {
  local lock=${QVN_MACHINE_LOCK:-/run/lock/qvn-station-tests.lock}
  mkdir -p "$(dirname "$lock")"
  exec 9>>"$lock"
  # Another suite's package test takes a few minutes at most.
  flock --wait 600 9 || { echo "FAIL: another test suite held $lock for 10 minutes" >&2; exit 1; }
}
