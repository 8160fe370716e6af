#!/usr/bin/env bash
# Once installed (bin/crumbleway, share/crumbleway/assets), the game finds its assets
# from the installed executable, wherever it is started from.
source "$(dirname "$0")/lib.sh"

PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$(dirname "$GAME")" --prefix "$PREFIX" >/dev/null
[ -f "$PREFIX/share/crumbleway/assets/ui/menu.json" ] || fail "assets not installed"

GAME="$PREFIX/bin/crumbleway"
cd /
start_game
win=$(wait_window)
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the installed game ended early"
close_and_expect_clean_exit "$win"
