#!/usr/bin/env bash
# A missing or broken asset ends the game with one line on stderr that names the file,
# and exit code 1; never a crash. Each case runs a copy of the game next to a copy of
# the asset folder with one file taken away or spoiled.
source "$(dirname "$0")/lib.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ASSETS="$(dirname "$GAME")/assets"

# Audio libraries may write notes of their own when the machine has no sound card;
# the game's own output is the lines starting with "crumbleway:". Sets "ours".
expect_one_error_naming() {
  local name=$1 file=$2
  ours=$(grep '^crumbleway: ' "$OUT/bad-$name.err" | grep -v 'no audio device' || true)
  [ "$(printf '%s\n' "$ours" | wc -l)" = "1" ] || fail "$name: expected one error line, got: $ours"
  case "$ours" in
    "crumbleway: error: "*"$file"*) ;;
    *) fail "$name: the error does not name $file: $ours" ;;
  esac
}

# name | what to do to the file | the file the message must name
CASES=(
  "missing-music|rm|audio/menu_theme.ogg"
  "broken-atlas|garble|ui/menu.json"
  "truncated-picture|truncate|ui/menu_background.png"
  "atlas-page-missing|rm|ui/sound.png"
  "not-a-sound|garble|audio/menu_theme.ogg"
)

for entry in "${CASES[@]}"; do
  IFS='|' read -r name action file <<<"$entry"
  dir="$WORK/$name"
  mkdir -p "$dir"
  cp "$GAME" "$dir/crumbleway"
  cp -rL "$ASSETS" "$dir/assets"
  case "$action" in
    rm) rm "$dir/assets/$file" ;;
    garble) printf 'this is not what the file should hold {"' >"$dir/assets/$file" ;;
    truncate) truncate -s 200 "$dir/assets/$file" ;;
  esac
  rc=0
  timeout 60 "$dir/crumbleway" >"$OUT/bad-$name.out" 2>"$OUT/bad-$name.err" || rc=$?
  [ "$rc" = "1" ] || fail "$name: exit code $rc, expected 1 ($(tail -n 3 "$OUT/bad-$name.err"))"
  expect_one_error_naming "$name" "$file"
  grep -q -E 'AddressSanitizer|runtime error|Segmentation|Aborted' "$OUT/bad-$name.err" &&
    fail "$name: crashed: $(tail -n 5 "$OUT/bad-$name.err")"
  echo "ok $name: $ours"
done

# A broken file read only when a level starts: the error comes from inside a button's
# handler, and ends the game the same way. The last field is the level button's window y
# (level 1 above, level 2 below it); a "fixture:" action puts a test map in the file's place.
FIXTURES="$(cd "$(dirname "$0")/../data/maps" && pwd)"
for entry in "broken-map|garble|maps/level1.tmx|200" "missing-tileset|rm|maps/road.tsx|200" \
  "broken-level2-map|garble|maps/level2.tmx|445" \
  "level2-map-without-zones|fixture:level2-no-zones.tmx|maps/level2.tmx|445" \
  "level2-map-of-13-layers|fixture:level2-thirteen-layers.tmx|maps/level2.tmx|445" \
  "missing-runner-atlas|rm|sprites/level2_runner.json|445"; do
  IFS='|' read -r name action file button_y <<<"$entry"
  dir="$WORK/$name"
  mkdir -p "$dir"
  cp "$GAME" "$dir/crumbleway"
  cp -rL "$ASSETS" "$dir/assets"
  case "$action" in
    rm) rm "$dir/assets/$file" ;;
    garble) printf '<map version="1.8" orientation="orthogonal" width="3"><layer' >"$dir/assets/$file" ;;
    fixture:*) cp "$FIXTURES/${action#fixture:}" "$dir/assets/$file" ;;
  esac
  "$dir/crumbleway" >"$OUT/bad-$name.out" 2>"$OUT/bad-$name.err" &
  GAME_PID=$!
  win=$(wait_window)
  sleep 1
  open_level "$win" "$button_y"
  wait_exit
  [ "$GAME_RC" = "1" ] || fail "$name: exit code $GAME_RC, expected 1 ($(tail -n 3 "$OUT/bad-$name.err"))"
  expect_one_error_naming "$name" "$file"
  echo "ok $name: $ours"
done
