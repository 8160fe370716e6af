#!/usr/bin/env bash
# Without a display the game prints one clear line on stderr and exits 1.
source "$(dirname "$0")/lib.sh"

rc=0
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= "$GAME" >"$GAME_LOG.out" 2>"$GAME_LOG" || rc=$?
[ "$rc" = "1" ] || fail "exit code $rc, expected 1"
lines=$(wc -l <"$GAME_LOG")
[ "$lines" = "1" ] || fail "expected one line on stderr, got $lines"
grep -q '^crumbleway: error: display: ' "$GAME_LOG" || fail "unexpected message: $(cat "$GAME_LOG")"
echo "ok: $(cat "$GAME_LOG")"
