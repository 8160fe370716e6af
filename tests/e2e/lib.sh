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
