#!/usr/bin/env bash
# Plays the demo in a real window on a virtual X server, once drawing with Direct3D and once with
# DirectDraw ("Direct3D=0"), drives it with key presses and captures the window on the title, after
# one Down, and on the world map after NEW GAME, moving the window between the captures, and with
# DirectDraw a few seconds into stage 1; then the test WindowCapture.* compares each capture with the
# frames the headless harness renders on the same drawing path. It also checks that a start failing before the game's window exists shows a box of the
# desktop.
#   window_check.sh [build folder]   (default: build; it needs quillmarsh, make_demo, quill_tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d)"
xpid="" gpid="" lpid=""
finish() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
  [ -n "$lpid" ] && kill "$lpid" 2>/dev/null && wait "$lpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# The server picks a free display and writes its number.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
unset SDL_VIDEODRIVER
# A lock folder of its own: no other copy of the game takes this one's place.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export SDL_AUDIODRIVER=dummy

"$build/make_demo" "$work/demo" >/dev/null
# The same project drawing with DirectDraw.
cp -r "$work/demo" "$work/demo_dd"
sed -i 's/^Direct3D=1$/Direct3D=0/' "$work/demo_dd/System.ini"
grep -qx 'Direct3D=0' "$work/demo_dd/System.ini" || { echo "the DirectDraw copy still asks for Direct3D"; exit 1; }

# The first visible window that xdotool finds by these search arguments, waited for up to a minute.
find_window() {
  local found=""
  for _ in $(seq 1200); do
    found="$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1 || true)"
    [ -n "$found" ] && break
    sleep 0.05
  done
  echo "$found"
}
# No window manager: the pointer inside the window gives it the keyboard.
focus_window() {
  xdotool mousemove --window "$1" "$2" "$3"
  xdotool windowfocus --sync "$1"
}

# Captures until the screen stands (wholly black frames left out): the newest capture equals one taken at least 1.5 s before it
# since the last key (no fade or passing frame lasts that long; an animated walker repeats its two
# pictures within it).
capture() {
  local out=$1 i j now
  local -a when=()
  for i in $(seq 400); do
    xwd -silent -id "$win" -out "$work/c$i.xwd"
    # A frame still wholly black (start-up, between fades) is not a screen yet.
    if [ "$(tail -c 1228800 "$work/c$i.xwd" | tr -d '\0' | head -c 1 | wc -c)" = 0 ]; then
      rm -f "$work/c$i.xwd"
      sleep 0.05
      continue
    fi
    now=$(date +%s%N)
    when[i]=$now
    for ((j = 1; j < i; j++)); do
      [ -f "$work/c$j.xwd" ] || continue
      if ((now - when[j] >= 1500000000)) && cmp -s "$work/c$i.xwd" "$work/c$j.xwd"; then
        mv "$work/c$i.xwd" "$out"
        rm -f "$work"/c*.xwd
        return 0
      fi
    done
    sleep 0.05
  done
  echo "the screen did not settle for $out"
  return 1
}
# One press of 0.1 s (six frames, shorter than the key repeat's delay), timed inside one process
# so that a busy machine cannot stretch it.
press() {
  xdotool keydown "$1" sleep 0.1 keyup "$1" sleep 0.1
}

# Opens the window of the game playing the project in folder $1 and gives it the keyboard.
start_game() {
  (cd "$1" && exec "$build/quillmarsh") >"$work/game.log" 2>&1 &
  gpid=$!
  win="$(find_window --name "Quillmarsh Demo")"
  [ -n "$win" ] || { cat "$work/game.log"; echo "the window did not open"; exit 1; }
  focus
}
focus() { focus_window "$win" 320 8; }
# Moves the window to a place on the screen; the game goes on drawing into it there.
move() {
  xdotool windowmove --sync "$win" "$1" "$2"
  focus
}
stop_game() {
  kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null || true
  gpid=""
}

# The three screens on one drawing path, into the folder $2.
play() {
  mkdir -p "$2"
  start_game "$1"
  capture "$2/title.xwd"
  move 0 0
  press Down
  capture "$2/title_down.xwd"
  move 200 150
  press Up
  press z
  capture "$2/map.xwd"
  stop_game
}

play "$work/demo" "$work/captures/d3d"
play "$work/demo_dd" "$work/captures/ddraw"

# Stage 1 named on the command line, drawn with DirectDraw: a few seconds into play (the hero
# standing, the others on their rounds), captures a moment apart, each of which must be a frame the
# harness renders of the same start.
mkdir -p "$work/captures/stage"
(cd "$work/demo_dd" && exec "$build/quillmarsh" 'data\stg4\c01-1.stg4_807') >"$work/game.log" 2>&1 &
gpid=$!
win="$(find_window --name "Quillmarsh Demo")"
[ -n "$win" ] || { cat "$work/game.log"; echo "the stage's window did not open"; exit 1; }
focus
sleep 3
for i in 1 2 3; do
  xwd -silent -id "$win" -out "$work/captures/stage/play$i.xwd"
  sleep 0.4
done
stop_game

# A project folder where the report log cannot be written (a folder stands in its place, which no
# one can write over, root included): before the game has a window, the reason shows in a message
# box of the desktop as well as on stderr, and the program ends with status 1 once it is closed.
"$build/make_demo" "$work/locked" >/dev/null
mkdir "$work/locked/Report_Game.txt"
(cd "$work/locked" && exec "$build/quillmarsh") >"$work/locked.log" 2>&1 &
lpid=$!
box="$(find_window --pid "$lpid")"
[ -n "$box" ] || { cat "$work/locked.log"; echo "no box for a report log that cannot be written"; exit 1; }
focus_window "$box" 10 10
xdotool key Return
lstatus=0
wait "$lpid" || lstatus=$?
lpid=""
[ "$lstatus" = 1 ] && grep -q "cannot write the report log" "$work/locked.log" ||
  { cat "$work/locked.log"; echo "status $lstatus after the box of a report log that cannot be written"; exit 1; }

# QM_WINDOW_KEEP names a folder that keeps the captures and, after a failure, the harness's frames.
status=0
QM_WINDOW_CAPTURES="$work/captures" SDL_VIDEODRIVER=dummy "$build/quill_tests" --gtest_filter='WindowCapture.*' \
  --gtest_brief=1 || status=$?
[ -n "${QM_WINDOW_KEEP:-}" ] && cp -r "$work/captures/." "$QM_WINDOW_KEEP/"
exit "$status"
