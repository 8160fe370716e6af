#!/usr/bin/env bash
# The game opens a 1280 x 720 window titled "Crumbleway", stays well under one core
# while idle, and ends with exit code 0 when the window is closed.
source "$(dirname "$0")/lib.sh"

start_game
win=$(wait_window)
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$geometry" = "1280x720" ] || fail "window is $geometry, not 1280x720"

sleep 2
t0=$(cpu_ticks)
sleep 5
t1=$(cpu_ticks)
hz=$(getconf CLK_TCK)
percent=$(( (t1 - t0) * 100 / (5 * hz) ))
echo "idle CPU: ${percent}% of one core"
[ "$percent" -lt 50 ] || fail "idle CPU is ${percent}% of one core"

close_window "$win"
wait_exit
[ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after closing the window"
echo "ok"
