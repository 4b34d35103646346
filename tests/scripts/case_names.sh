#!/usr/bin/env bash
# Every case of a parameterised table has a name of its own: a table without a
# name generator lists its cases by number (and ctest by the bytes of the case).
# Usage: case_names.sh QVN-STATION BUILD-DIR
set -euo pipefail

[ -x "$2/tests/qvn-tests" ] || { echo "no test binary at $2/tests/qvn-tests" >&2; exit 1; }
# qvn-tests and each platform library's own test program.
unnamed=$(for tests in "$2"/tests/qvn-tests "$2"/tests/qvn-*-tests; do
  "$tests" --gtest_list_tests | awk '/^  / && $1 ~ /\/[0-9]+$/ {print suite $1} /^[^ ]/ {suite=$1}'
done)
if [ -n "$unnamed" ]; then
  echo "FAIL: parameterised cases without a name (give the table a name generator, see tests/support/case_name.h):" >&2
  echo "$unnamed" | head -20 >&2
  exit 1
fi
