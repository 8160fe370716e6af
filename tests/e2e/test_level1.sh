#!/usr/bin/env bash
# From the main menu into level 1 with real input: the tutorial shows and keys advance it,
# the level runs, ESCAPE opens the pause menu, and its restart button starts the level
# again. Screenshots of each stage are left in the output folder.
source "$(dirname "$0")/lib.sh"

card_shown() { bright "$1" 640 220; }

# The tutorial's note card, the pause panel and the road by the start sign.
CARD=380x180+450+70
ROAD_AT_START=140x110+490+420

start_game
# A failed check leaves no game behind.
trap '[ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true' EXIT
win=$(wait_window)
sleep 1.5
# LEVELS acts on touch-down, the level-1 button on the release after the press.
pointer_to "$win" 733 525
xdotool click --window "$win" 1
sleep 1
pointer_to "$win" 440 200
xdotool click --window "$win" 1
shoot_until "$win" level1_tutorial_1 card_shown || fail "no tutorial card after starting level 1"

xdotool key --window "$win" a
sleep 0.6
screenshot "$win" level1_tutorial_2
[ "$(region_diff level1_tutorial_1 level1_tutorial_2 $CARD)" -gt 200 ] ||
  fail "a key did not advance the tutorial"
for _ in 1 2 3 4 5 6; do
  xdotool key --window "$win" a
  sleep 0.4
done
sleep 2.5
screenshot "$win" level1_running_1
sleep 0.5
screenshot "$win" level1_running_2
bright level1_running_1 640 220 && fail "the tutorial card is still shown after its last step"
[ "$(region_diff level1_running_1 level1_running_2 1280x720+0+0)" -gt 2000 ] ||
  fail "the level does not move after the tutorial"

xdotool key --window "$win" Escape
sleep 0.8
screenshot "$win" level1_paused_1
sleep 0.5
screenshot "$win" level1_paused_2
read -r r g b <<<"$(pixel level1_paused_1 740 430)"
[ "$b" -gt "$r" ] && [ $((r + g + b)) -lt 300 ] || fail "no pause panel after ESCAPE ($r $g $b)"
[ "$(region_diff level1_paused_1 level1_paused_2 1280x720+0+0)" -lt 200 ] ||
  fail "the level moves while paused"

# Restart: a fresh level at its start, running, without the panel or the tutorial.
pointer_to "$win" 740 286
sleep 0.3
xdotool click --window "$win" 1
# The new level replaces the paused one as soon as it is built (slower in sanitizer builds).
panel_gone() { local r g b; read -r r g b <<<"$(pixel "$1" 740 430)"; [ $((r + g + b)) -gt 300 ]; }
restarted=""
for _ in $(seq 1 150); do
  screenshot "$win" level1_restarted
  panel_gone level1_restarted && { restarted=yes; break; }
  sleep 0.1
done
[ -n "$restarted" ] || fail "the pause panel is still shown 15 s after restart"
[ "$(region_diff level1_tutorial_1 level1_restarted $ROAD_AT_START)" -lt 1500 ] ||
  fail "the restarted level is not at its start"
bright level1_restarted 640 220 && fail "the tutorial came back after restart"

close_window "$win"
wait_exit
[ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after closing the window"
echo "ok"
