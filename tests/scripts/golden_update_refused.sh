#!/usr/bin/env bash
# Golden images are never regenerated into a green run: under CI=true the update
# variable makes the golden checks fail with how to update on purpose, leaves the
# images as they are, and scripts/update-golden refuses to run.
# Usage: golden_update_refused.sh QVN-STATION BUILD-DIR
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/../..")
tests="$2/tests/qvn-tests"
fail() { echo "FAIL: $*" >&2; exit 1; }

before=$(cat "$source_dir"/tests/charts/golden/*.pcx | md5sum)
set +e
out=$(CI=true QVN_UPDATE_GOLDEN=1 "$tests" --gtest_filter='*Golden*' 2>&1)
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "the golden checks passed with QVN_UPDATE_GOLDEN=1 under CI=true"
grep -q "QVN_UPDATE_GOLDEN is refused under CI=true" <<<"$out" || fail "no word on why: $out"
grep -q "run scripts/update-golden outside CI" <<<"$out" || fail "no word on how to update on purpose"
[ "$(cat "$source_dir"/tests/charts/golden/*.pcx | md5sum)" = "$before" ] || fail "a golden image was rewritten"

set +e
script_out=$(CI=true bash "$source_dir/scripts/update-golden" 2>&1)
script_rc=$?
set -e
[ "$script_rc" -eq 2 ] || fail "scripts/update-golden ran under CI=true (exit $script_rc)"
grep -q "refused under CI=true" <<<"$script_out" || fail "scripts/update-golden gave no reason: $script_out"
