#!/usr/bin/env bash
# The layer check on a copy of the checkout: it passes on the tree as it is,
# and fails, naming the file, the line and the include, once a platform file
# includes the composition root, a result screen calls up into the shell, the
# simulator is included by the platform, a layer includes one it reaches only
# through another, the fonts include the video memory that uses them, or the
# archive's storage or a reader beside the station includes the archive's
# screens. It fails on a table that names a layer no file includes, names no
# row, or goes round in a cycle.
# Usage: check_layers.sh QVN-STATION BUILD-DIR (both unused: the check reads sources only).
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/../..")
check="$source_dir/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source_dir/README.md" "$source_dir/src" "$source_dir/sim" "$work/tree/"
}

fresh_copy
"$check" "$work/tree" 2>"$work/err" || fail "the tree as it is fails: $(cat "$work/err")"

# planted FILE INCLUDE LAYER: the check must fail and name FILE, its new first line and LAYER.
planted() {
  local file=$1 include=$2 layer=$3
  fresh_copy
  sed -i "1i #include \"$include\"" "$work/tree/$file"
  if "$check" "$work/tree" 2>"$work/err"; then fail "$include in $file passed"; fi
  grep -qF "$file:1: #include \"$include\" is $layer" "$work/err" ||
    fail "no line names $file:1 and $include: $(cat "$work/err")"
}

planted src/platform/clock/clock.cpp station/station_options.h qvn_station
planted src/platform/gpib/tracing_bus.h sim/sim_bus.h qvn_sim
planted src/results/header_file.cpp shell/title_box.h qvn_shell
planted src/charts/chart_points.h instrument/measurement.h qvn_instrument
planted src/charts/draw_comparison_chart.cpp chart_screens/chart_sequence.h qvn_chart_screens
planted src/instrument/measurement.cpp sim/scenario.h qvn_sim
# Only the layers a row names: the verdicts reach the bus and the chart kit the
# fonts through the layers below them, never by an include of their own.
planted src/verdict/limits_file.cpp platform/gpib/gpib_bus.h qvn_gpib
planted src/platform/pgchart/chart_kit.cpp platform/font/psf_font.h qvn_font
planted src/platform/font/cp437.cpp platform/video/framebuffer.h qvn_video

planted src/storage/archive_store.cpp archive/archive_screen.h qvn_archive
planted src/export/stored_test.cpp archive/archive_list.h qvn_archive
planted src/web/stored_test_charts.cpp chart_screens/chart_sequence.h qvn_chart_screens

# table_edited SED-EXPRESSION FAULT: with the README's table so edited the check must fail and say FAULT.
table_edited() {
  local edit=$1 fault=$2
  fresh_copy
  sed -i "$edit" "$work/tree/README.md"
  if "$check" "$work/tree" 2>"$work/err"; then fail "the table edited by $edit passed"; fi
  grep -qF "$fault" "$work/err" || fail "no line says '$fault': $(cat "$work/err")"
}

table_edited 's#^| `qvn_clock` | `src/platform/clock/` | |#| `qvn_clock` | `src/platform/clock/` | `qvn_isam` |#' \
  "README.md: qvn_clock uses qvn_isam, but none of its files includes it"
table_edited 's#^| `qvn_clock` | `src/platform/clock/` | |#| `qvn_clock` | `src/platform/clock/` | `qvn_nonesuch` |#' \
  "README.md: qvn_clock uses qvn_nonesuch, which is no row of the table"
table_edited 's#^| `qvn_font` | `src/platform/font/` | |#| `qvn_font` | `src/platform/font/` | `qvn_pcx` |#' \
  "README.md: the layers use each other in a cycle: qvn_font -> qvn_pcx -> qvn_font"
table_edited 's#^| `qvn_trace` | `src/platform/trace/` | |#| `qvn_trace` | `src/platform/trace/` | `qvn_gpib` |#' \
  "README.md: the layers use each other in a cycle: qvn_trace -> qvn_gpib -> qvn_trace"
echo "check-layers passes on the tree and names each planted include and each fault of the table"
