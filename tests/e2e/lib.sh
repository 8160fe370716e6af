# Helpers for the window tests: start the game under the current DISPLAY, find its
# window, send it real input, take screenshots, close it.
set -euo pipefail

GAME=${1:?usage: test_X.sh GAME OUTDIR}
OUT=${2:?usage: test_X.sh GAME OUTDIR}
XCLOSE="$(dirname "$GAME")/crumbleway_xclose"
mkdir -p "$OUT"
GAME_PID=""
GAME_LOG="$OUT/$(basename "$0" .sh).log"

fail() { echo "FAIL: $*" >&2; [ -f "$GAME_LOG" ] && tail -n 20 "$GAME_LOG" >&2; exit 1; }

start_game() {
  "$GAME" >"$GAME_LOG.out" 2>"$GAME_LOG" &
  GAME_PID=$!
}

# Prints the id of the game's window once it is mapped (waits up to 30 s).
wait_window() {
  local id=""
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^Crumbleway$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window appeared"
    sleep 0.1
  done
  fail "no window titled Crumbleway within 30 s"
}

close_window() { "$XCLOSE" "$1"; }

# Waits for the game to end (fails after 30 s) and sets GAME_RC to its exit code.
wait_exit() {
  for _ in $(seq 1 300); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_RC=0
      wait "$GAME_PID" || GAME_RC=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$GAME_PID" 2>/dev/null || true
  fail "the game did not end within 30 s"
}

# CPU time (user + system) of the whole game process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
# CPU time of the game's main thread alone (the game loop, without the threads of the
# OpenGL driver, which under Xvfb is a software rasteriser), in clock ticks.
main_thread_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/task/$GAME_PID/stat"; }

screenshot() { import -window "$1" "$OUT/$2.png"; }

# Moves the pointer to window pixel (x, y) of window $1.
pointer_to() { xdotool mousemove --window "$1" "$2" "$3"; }

# Prints "r g b" (0-255) of the pixel (x, y) of a screenshot.
pixel() {
  convert "$OUT/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
# Number of pixels that differ (beyond a small fuzz) in a region of two screenshots.
region_diff() {
  convert "$OUT/$1.png" -crop "$3" +repage "$OUT/crop_a.png"
  convert "$OUT/$2.png" -crop "$3" +repage "$OUT/crop_b.png"
  compare -metric AE -fuzz 8% "$OUT/crop_a.png" "$OUT/crop_b.png" null: 2>&1 | awk '{print int($1)}'
}
bright() { local r g b; read -r r g b <<<"$(pixel "$1" "$2" "$3")"; [ $((r + g + b)) -gt 660 ]; }
# Takes screenshot $2 of window $1 until the check "$3 $2 ..." holds (up to 30 s; slow
# builds take a while to build the level).
shoot_until() {
  local win=$1 name=$2
  shift 2
  for _ in $(seq 1 60); do
    screenshot "$win" "$name"
    "$@" "$name" && return 0
    sleep 0.5
  done
  return 1
}

# A level's tutorial card is shown (its middle is bright).
card_shown() { bright "$1" 640 220; }
# The pause panel is shown: its dark body under the buttons and its gold title ribbon.
panel_shown() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 740 430)"
  [ "$b" -gt "$r" ] && [ $((r + g + b)) -lt 300 ] || return 1
  read -r r g b <<<"$(pixel "$1" 620 205)"
  [ "$r" -gt 200 ] && [ "$b" -lt $((r - 40)) ]
}

# The level select is shown: its plain background (38, 42, 82) in the top-left corner.
level_select_shown() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 60 60)"
  [ $((r - 38)) -le 8 ] && [ $((38 - r)) -le 8 ] && [ $((g - 42)) -le 8 ] &&
    [ $((42 - g)) -le 8 ] && [ $((b - 82)) -le 8 ] && [ $((82 - b)) -le 8 ]
}

# From the main menu of window $1: LEVELS (it acts on touch-down; pressed again until the
# level select shows, since a loaded machine may show the menu late), then the level
# button whose centre is at window y $2, pressed and released at x 440 (level 1's button
# acts on the release after the press, level 2's on the press).
open_level() {
  local win=$1 y=$2
  for _ in $(seq 1 30); do
    pointer_to "$win" 733 525
    xdotool click --window "$win" 1
    sleep 0.5
    screenshot "$win" open_level
    level_select_shown open_level && break
  done
  level_select_shown open_level || fail "no level select after pressing LEVELS"
  pointer_to "$win" 440 "$y"
  xdotool click --window "$win" 1
}

# Starts the game and, with real input, opens the level whose level-select button has its
# centre at window y $2; checks that the level's tutorial card shows and that a key advances
# it, then presses a key for each of the remaining steps of its $3. Sets `win`; the first two
# screenshots are $1_tutorial_1 (the level's start, card shown) and $1_tutorial_2.
open_level_through_tutorial() {
  local name=$1 button_y=$2 steps=$3 card=380x180+450+70
  start_game
  # A failed check leaves no game behind.
  trap '[ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true' EXIT
  win=$(wait_window)
  sleep 1.5
  open_level "$win" "$button_y"
  shoot_until "$win" "${name}_tutorial_1" card_shown || fail "no tutorial card after starting $name"
  xdotool key --window "$win" a
  sleep 0.6
  screenshot "$win" "${name}_tutorial_2"
  [ "$(region_diff "${name}_tutorial_1" "${name}_tutorial_2" $card)" -gt 200 ] ||
    fail "a key did not advance the tutorial"
  for _ in $(seq 2 "$steps"); do
    xdotool key --window "$win" a
    sleep 0.4
  done
}

# Closes window $1 as a player would and expects the game to end cleanly.
close_and_expect_clean_exit() {
  close_window "$1"
  wait_exit
  [ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after closing the window"
  echo "ok"
}

# ESCAPE in the running level of window $1 shows the pause panel and holds the level still;
# its restart button then starts a fresh level, without the panel or the tutorial, whose
# region $4 matches that of screenshot $3 (taken at the level's start). Screenshots are
# named after $2.
pause_and_restart() {
  local win=$1 name=$2 start=$3 region=$4
  xdotool key --window "$win" Escape
  sleep 0.8
  screenshot "$win" "${name}_paused_1"
  sleep 0.5
  screenshot "$win" "${name}_paused_2"
  panel_shown "${name}_paused_1" || fail "no pause panel after ESCAPE"
  [ "$(region_diff "${name}_paused_1" "${name}_paused_2" 1280x720+0+0)" -lt 200 ] ||
    fail "the level moves while paused"
  pointer_to "$win" 740 286
  sleep 0.3
  xdotool click --window "$win" 1
  # The new level replaces the paused one as soon as it is built (slower in sanitizer builds).
  local restarted=""
  for _ in $(seq 1 150); do
    screenshot "$win" "${name}_restarted"
    panel_shown "${name}_restarted" || { restarted=yes; break; }
    sleep 0.1
  done
  [ -n "$restarted" ] || fail "the pause panel is still shown 15 s after restart"
  [ "$(region_diff "$start" "${name}_restarted" "$region")" -lt 1500 ] ||
    fail "the restarted level is not at its start"
  card_shown "${name}_restarted" && fail "the tutorial came back after restart"
  return 0
}
