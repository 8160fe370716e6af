#!/usr/bin/env bash
# From the main menu into level 2 with real input: the level select's level-2 button (pressed
# at its centre) starts it, its tutorial shows and keys advance it, D walks the courier on,
# ESCAPE opens the pause menu, and its restart button starts the level again. Screenshots of
# each stage are left in the output folder.
source "$(dirname "$0")/lib.sh"

# The road at the bottom of the view.
ROAD=1280x150+0+570

# The level-2 button's centre: 0.3 units right of and above its corner (0.8, 0.388).
open_level_through_tutorial level2 445 14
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

pause_and_restart "$win" level2 level2_standing $ROAD

close_and_expect_clean_exit "$win"
