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
