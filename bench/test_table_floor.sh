#!/usr/bin/env bash
# The floor of test_table_bench's questions: each statement it prints with
# --sql, run 30 times by sqlite3 or psql alone (one client, no view around
# it), the median and the slowest time of each.
# Usage: bench/test_table_floor.sh BUILD-DIR DIR|postgresql://...
set -euo pipefail
build=$1
archive=$2
runs=30
"$build/bench/test_table_bench" --archive="$archive" --sql | while IFS= read -r sql; do
  if [[ $archive == postgres* ]]; then
    times=$( { echo '\timing on'; for _ in $(seq $runs); do echo "$sql"; done; } |
      psql -X -q -o /dev/null "$archive" 2>&1 | sed -n 's/^Time: \([0-9.]*\) ms.*/\1/p')
  else
    times=$( { echo '.timer on'; for _ in $(seq $runs); do echo "$sql"; done; } |
      sqlite3 -readonly "$archive/oxfile" 2>&1 >/dev/null | sed -n 's/^Run Time: real \([0-9.]*\).*/\1/p' |
      awk '{ printf "%.3f\n", $1 * 1000 }')
    [ -n "$times" ] || times=$( { echo '.timer on'; for _ in $(seq $runs); do echo "$sql"; done; } |
      sqlite3 -readonly "$archive/oxfile" | sed -n 's/^Run Time: real \([0-9.]*\).*/\1/p' | awk '{ printf "%.3f\n", $1 * 1000 }')
  fi
  sorted=$(echo "$times" | sort -n)
  median=$(echo "$sorted" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  slowest=$(echo "$sorted" | tail -1)
  echo "${sql:0:90}...: median $median ms, slowest $slowest ms over $runs runs"
done
