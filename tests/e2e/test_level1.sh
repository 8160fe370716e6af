#!/usr/bin/env bash
# From the main menu into level 1 with real input: the tutorial shows and keys advance it,
# the level runs, ESCAPE opens the pause menu, and its restart button starts the level
# again. Screenshots of each stage are left in the output folder.
source "$(dirname "$0")/lib.sh"

# The road by the start sign.
ROAD_AT_START=140x110+490+420

open_level_through_tutorial level1 200 7
sleep 2.5
screenshot "$win" level1_running_1
sleep 0.5
screenshot "$win" level1_running_2
card_shown level1_running_1 && fail "the tutorial card is still shown after its last step"
[ "$(region_diff level1_running_1 level1_running_2 1280x720+0+0)" -gt 2000 ] ||
  fail "the level does not move after the tutorial"

pause_and_restart "$win" level1 level1_tutorial_1 $ROAD_AT_START

close_and_expect_clean_exit "$win"
