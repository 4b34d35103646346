#!/usr/bin/env bash
# The man pages the build makes from the programs' own help: one for the
# program and one for each command its help lists, each with its synopsis,
# options and examples, and a footer of the package's version, the date and
# the page's name.
# Usage: man_pages.sh QVN-STATION BUILD-DIR
set -euo pipefail
station=$(realpath "$1")
pages="$(realpath "$2")/packaging"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || { echo "SKIP: no man"; exit 77; }

version=$("$station" --version | awk '{print $2}')
render() { MANWIDTH=100 man -l "$1" 2>/dev/null; }
check_page() { # PAGE-FILE NAME SYNOPSIS
  local page=$1 name=$2 synopsis=$3 text
  [ -s "$page" ] || fail "no man page $page"
  text=$(render "$page")
  local upper=${name^^}
  grep -qE "^qvn-station $version +[A-Z][a-z]+ [0-9]{4} +$upper\(1\)$" <<<"$(tail -n 1 <<<"$text")" ||
    fail "$name's footer is not \"qvn-station $version  MONTH YEAR  $upper(1)\": $(tail -n 1 <<<"$text")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || fail "$name has no $section section"
  done
  grep -A1 -x SYNOPSIS <<<"$text" | grep -q "^ *$synopsis \[OPTIONS\]" || fail "$name's synopsis is not $synopsis"
}

check_page "$pages/qvn-station.1.gz" qvn-station "qvn-station"
commands=$("$station" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "the help lists no commands"
for command in $commands; do
  check_page "$pages/qvn-station-$command.1.gz" "qvn-station-$command" "qvn-station $command"
  # Every option of the command's help is on its page.
  text=$(render "$pages/qvn-station-$command.1.gz")
  for option in $("$station" "$command" --help | grep -oE '^  (-[a-z],)?--[a-z][a-z-]*' | sed 's/.*--/--/'); do
    grep -q -- "$option" <<<"$text" || fail "qvn-station-$command(1) lacks $option"
  done
done
render "$pages/qvn-station.1.gz" | grep -q "replay:TRACE.jsonl" || fail "qvn-station(1) does not list the buses"
echo "ok: qvn-station(1) and a page for each of: $(echo $commands)"
