#!/usr/bin/env bash
# From the main menu into level 1 with real input: the tutorial shows and keys advance it,
# the level runs, ESCAPE opens the pause menu, and its restart button starts the level
# again. Screenshots of each stage are left in the output folder.
source "$(dirname "$0")/lib.sh"

# The tutorial's note card, and the road by the start sign.
CARD=380x180+450+70
ROAD_AT_START=140x110+490+420

start_game
# A failed check leaves no game behind.
trap '[ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true' EXIT
win=$(wait_window)
sleep 1.5
open_level "$win" 200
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
card_shown level1_running_1 && fail "the tutorial card is still shown after its last step"
[ "$(region_diff level1_running_1 level1_running_2 1280x720+0+0)" -gt 2000 ] ||
  fail "the level does not move after the tutorial"

pause_and_restart "$win" level1 level1_tutorial_1 $ROAD_AT_START

close_window "$win"
wait_exit
[ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after closing the window"
echo "ok"
