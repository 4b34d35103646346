#!/usr/bin/env bash
# The README's option tables and the program's own help say the same: every
# option a table of the README names is in the help of its command, and every
# option a command's help offers is in a README table of that command. A table
# belongs to the first `qvn-station COMMAND` its section names before it (the
# program itself where it names none).
# Usage: readme_options_in_help.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
readme="$(cd "$(dirname "$0")/../.." && pwd)/README.md"
fail() { echo "FAIL: $*" >&2; exit 1; }

commands=$("$station" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "the help lists no commands"

# "COMMAND OPTION" a line for each option in a README table ("-" for the program itself).
documented=$(awk -v commands=" $(echo $commands) " '
  /^#+ / { command = "-"; claimed = 0; in_table = 0; next }
  !claimed && !in_table {
    rest = $0
    while (match(rest, /qvn-station [a-z-]+/)) {
      word = substr(rest, RSTART + 12, RLENGTH - 12); rest = substr(rest, RSTART + RLENGTH)
      if (index(commands, " " word " ")) { command = word; claimed = 1; break }
    }
  }
  /^\| option \| meaning \|/ { in_table = 1; next }
  in_table && /^\|/ {
    split($0, cells, "|"); cell = cells[2]
    while (match(cell, /--[a-z][a-z-]*/)) { print command, substr(cell, RSTART, RLENGTH); cell = substr(cell, RSTART + RLENGTH) }
    next
  }
  in_table { in_table = 0 }
' "$readme" | sort -u)
[ "$(grep -c '^- ' <<<"$documented")" -ge 15 ] || fail "found only these options of the program in README.md: $documented"

# "COMMAND OPTION" a line for each option a help offers.
offered=$( { "$station" --help | grep -oE '^  (-[a-z],)?--[a-z][a-z-]*' | sed 's/.*--/- --/'
  for command in $commands; do
    "$station" "$command" --help | grep -oE '^  (-[a-z],)?--[a-z][a-z-]*' | sed "s/.*--/$command --/"
  done; } | grep -v -- ' --help$' | sort -u)

missing_in_help=$(comm -23 <(echo "$documented") <(echo "$offered"))
missing_in_readme=$(comm -13 <(echo "$documented") <(echo "$offered"))
[ -z "$missing_in_help" ] || fail "options of README.md's tables missing from the help (command, option): $missing_in_help"
[ -z "$missing_in_readme" ] || fail "options of the help missing from README.md's tables (command, option): $missing_in_readme"
echo "ok: $(wc -l <<<"$documented") options, the same in README.md's tables and the help of $(echo - $commands)"
