#!/usr/bin/env bash
# The game opens a 1280 x 720 window titled "Crumbleway", does not spin while idle on
# its first screen, and ends with exit code 0 when the window is closed.
# Under Xvfb the OpenGL driver rasterises in software on threads of its own, which cost
# far more than a GPU would; the loop's own thread is what must stay low.
source "$(dirname "$0")/lib.sh"

start_game
win=$(wait_window)
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$geometry" = "1280x720" ] || fail "window is $geometry, not 1280x720"

sleep 2
t0=$(cpu_ticks)
m0=$(main_thread_ticks)
sleep 5
t1=$(cpu_ticks)
m1=$(main_thread_ticks)
hz=$(getconf CLK_TCK)
total=$(( (t1 - t0) * 100 / (5 * hz) ))
loop=$(( (m1 - m0) * 100 / (5 * hz) ))
echo "idle CPU: main thread ${loop}% of one core; whole process with the software rasteriser ${total}%"
[ "$loop" -lt 25 ] || fail "the main loop uses ${loop}% of one core while idle"

close_and_expect_clean_exit "$win"
