#!/usr/bin/env bash
# From the main menu into level 2 with real input: the level select's level-2 button (pressed
# at its centre) starts it, its tutorial shows and keys advance it, D walks the courier on,
# ESCAPE opens the pause menu, and its restart button starts the level again. Screenshots of
# each stage are left in the output folder.
source "$(dirname "$0")/lib.sh"

card_shown() { bright "$1" 640 220; }
panel_shown() { local r g b; read -r r g b <<<"$(pixel "$1" 740 430)"; [ "$b" -gt "$r" ] && [ $((r + g + b)) -lt 300 ]; }

# The tutorial's note card; the road at the bottom of the view.
CARD=380x180+450+70
ROAD=1280x150+0+570

start_game
trap '[ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true' EXIT
win=$(wait_window)
sleep 1.5
pointer_to "$win" 733 525
xdotool click --window "$win" 1
sleep 1
# The level-2 button: its centre is 0.3 units right of and above its corner (0.8, 0.388).
pointer_to "$win" 440 445
xdotool click --window "$win" 1
shoot_until "$win" level2_tutorial_1 card_shown || fail "no tutorial card after starting level 2"

xdotool key --window "$win" a
sleep 0.6
screenshot "$win" level2_tutorial_2
[ "$(region_diff level2_tutorial_1 level2_tutorial_2 $CARD)" -gt 200 ] ||
  fail "a key did not advance the tutorial"
for _ in $(seq 1 13); do
  xdotool key --window "$win" a
  sleep 0.3
done
sleep 1
screenshot "$win" level2_standing
card_shown level2_standing && fail "the tutorial card is still shown after its fourteenth step"

# D walks the courier right, and the view follows it along the road.
xdotool keydown --window "$win" d
sleep 1.5
xdotool keyup --window "$win" d
sleep 0.3
screenshot "$win" level2_walked
[ "$(region_diff level2_standing level2_walked $ROAD)" -gt 3000 ] ||
  fail "holding D did not move the view along the road"

xdotool key --window "$win" Escape
sleep 0.8
screenshot "$win" level2_paused_1
sleep 0.5
screenshot "$win" level2_paused_2
panel_shown level2_paused_1 || fail "no pause panel after ESCAPE"
[ "$(region_diff level2_paused_1 level2_paused_2 1280x720+0+0)" -lt 200 ] ||
  fail "the level moves while paused"

# Restart: a fresh level at its start, without the panel or the tutorial.
pointer_to "$win" 740 286
sleep 0.3
xdotool click --window "$win" 1
restarted=""
for _ in $(seq 1 150); do
  screenshot "$win" level2_restarted
  panel_shown level2_restarted || { restarted=yes; break; }
  sleep 0.1
done
[ -n "$restarted" ] || fail "the pause panel is still shown 15 s after restart"
sleep 0.5
screenshot "$win" level2_restarted
[ "$(region_diff level2_standing level2_restarted $ROAD)" -lt 1500 ] ||
  fail "the restarted level is not at its start"
card_shown level2_restarted && fail "the tutorial came back after restart"

close_window "$win"
wait_exit
[ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after closing the window"
echo "ok"
