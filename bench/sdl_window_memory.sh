#!/usr/bin/env bash
# The SDL window under a virtual X server (Xvfb), through the six charts of a
# test: the station's peak memory (/usr/bin/time -v, maximum resident set size)
# with the window as the station opens it (SDL's software renderer, no
# framebuffer acceleration), and in the same run with SDL's OpenGL renderer
# asked for through the environment (SDL_RENDER_DRIVER=opengl,
# SDL_FRAMEBUFFER_ACCELERATION=1), each with a screenshot of the first chart
# compared pixel for pixel with the --dump PNG of the same screen.
# Usage: bench/sdl_window_memory.sh BUILD-DIR. Needs Xvfb, xdotool, ImageMagick (import, compare).
set -euo pipefail

build=$(realpath "${1:?usage: sdl_window_memory.sh BUILD-DIR}")
station=$build/qvn-station
wait_seconds=20
for tool in Xvfb xdotool import compare /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

wait_until() {
  for _ in $(seq $((wait_seconds * 10))); do eval "$1" && return 0; sleep 0.1; done
  echo "timed out waiting for: $1" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-number" 2>"$work/xvfb.log" &
pids+=($!)
wait_until '[ -s "$work/display-number" ]'
export DISPLAY=":$(head -1 "$work/display-number")"

mkdir "$work/station"
cd "$work/station"
"$station" init >/dev/null
# A whole automatic test on the simulated bench leaves the charts' working files.
"$station" --display=headless --clock=virtual --bus=sim \
  --keys='9OX1<Enter>PT<Enter>B<Enter>R<Enter>T<Enter>V<Enter>C1<Enter>S<Enter>42<Enter>OP<Enter>s7' >/dev/null 2>&1

# One run through the six charts; prints "PEAK_KB DIFFERING_PIXELS".
run_through_charts() {
  rm -rf dump time.txt
  env "$@" /usr/bin/time -v -o time.txt "$station" --display=sdl --scale=1 --clock=virtual --mute --bus=sim \
    --keys=4 --dump=dump >station.out 2>&1 &
  local pid=$!
  local window=
  wait_until 'window=$(xdotool search --name "^qvn-station" 2>/dev/null | head -1) && [ -n "$window" ]'
  wait_until '[ -e dump/0002.texts ]'
  sleep 0.5 # the window is drawn before the dump is written; give the X server its moment
  import -window "$window" shot.png
  local differing
  differing=$(compare -metric AE shot.png dump/0002.png null: 2>&1) || true
  xdotool windowfocus --sync "$window"
  local n
  for n in 3 4 5 6 7 8; do
    xdotool key c
    wait_until "[ -e dump/000$n.texts ]"
  done
  xdotool key 7
  wait "$pid" || true
  cp station.out "$work/last-station.out"
  echo "$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt) $differing"
}

read -r ours ours_differing < <(run_through_charts SDL_VIDEODRIVER=x11)
read -r gl gl_differing < <(run_through_charts SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1)
echo "window as opened (software renderer): peak $((ours / 1024)) MB, first chart differs from its dump in $ours_differing pixels"
echo "with SDL_RENDER_DRIVER=opengl:         peak $((gl / 1024)) MB, first chart differs from its dump in $gl_differing pixels"
awk -v a="$ours" -v b="$gl" 'BEGIN { printf "OpenGL over software: %.2fx the memory\n", b / a }'
