#!/usr/bin/env bash
# The menus with real pointer and keys: a button lights under the pointer, the sound toggle
# shows its crossed-out picture, credits and back with ESCAPE, the level select with a
# locked button's line on standard output and back, and the exit button ends the game
# with code 0. Screens are recognised from screenshots, compared with the pictures.
source "$(dirname "$0")/lib.sh"
ASSETS="$(dirname "$GAME")/assets"
PY=/usr/bin/python3

# check.py SHOT WHAT: compares a screenshot with what a screen should show there.
CHECK="$OUT/menus_check.py"
cat >"$CHECK" <<'PYEOF'
import json, sys
from PIL import Image, ImageChops, ImageStat

assets, shot_file, what = sys.argv[1], sys.argv[2], sys.argv[3]
shot = Image.open(shot_file).convert("RGB")
assert shot.size == (1280, 720), shot.size
SCALE = 400 / 500  # window pixels per picture pixel in a 1280 x 720 window

def region(atlas, name):
    data = json.load(open(f"{assets}/{atlas}.json"))
    f = data["frames"][name]["frame"]
    page = Image.open(f"{assets}/{atlas}.png").convert("RGBA")
    return page.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"]))

def expected(atlas, name, x, y):
    # The picture at world (x, y) over the menu background, as the window shows it.
    pic = region(atlas, name)
    w, h = round(pic.width * SCALE), round(pic.height * SCALE)
    left, top = round(x * 400), 720 - round(y * 400) - h
    bg = Image.open(f"{assets}/ui/menu_background.png").convert("RGBA").resize((1280, 720))
    bg = bg.crop((left, top, left + w, top + h))
    bg.alpha_composite(pic.resize((w, h), Image.NEAREST))
    return bg.convert("RGB"), (left, top, left + w, top + h)

def distance(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3

def closer(atlas, name, other, x, y):
    want, box = expected(atlas, name, x, y)
    not_want, _ = expected(atlas, other, x, y)
    got = shot.crop(box)
    d_want, d_other = distance(got, want), distance(got, not_want)
    print(f"{what}: {d_want:.1f} from {name}, {d_other:.1f} from {other}")
    return d_want < 8 and d_want < d_other / 2

ok = False
if what == "levels-lit":
    ok = closer("ui/menu", "levels_down", "levels_up", 1.3333334, 0.31578946)
elif what == "levels-unlit":
    ok = closer("ui/menu", "levels_up", "levels_down", 1.3333334, 0.31578946)
elif what == "sound-off":
    ok = closer("ui/sound", "sound_down", "sound_up", 2.92, 0)
elif what == "sound-on":
    ok = closer("ui/sound", "sound_up", "sound_down", 2.92, 0)
elif what == "credits":
    # Black but for the rolling text.
    mean = sum(ImageStat.Stat(shot).mean) / 3
    print(f"credits: mean brightness {mean:.1f}")
    ok = mean < 20
elif what == "level-select":
    px = shot.getpixel((40, 40))
    print(f"level select: background {px}")
    ok = all(abs(a - b) <= 2 for a, b in zip(px, (38, 42, 82)))
sys.exit(0 if ok else 1)
PYEOF

check() { $PY "$CHECK" "$ASSETS" "$OUT/$1.png" "$2" || fail "screenshot $1 is not $2"; }
shot() { timeout 10 import -window "$win" "$OUT/$1.png" || fail "no screenshot $1"; }
clickAt() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

start_game
win=$(wait_window)
sleep 1.5

# Hover: the levels button lights while the pointer is over it, and goes dark off it.
pointer_to "$win" 1100 120; sleep 0.5; shot menu_idle; check menu_idle levels-unlit
pointer_to "$win" 733 526; sleep 0.5; shot menu_hover; check menu_hover levels-lit
pointer_to "$win" 1100 120; sleep 0.5; shot menu_unhover; check menu_unhover levels-unlit

# Sound toggle: crossed out after a click (the music pauses: see the headless tests), and
# back on after another.
check menu_idle sound-on
clickAt 1224 664; sleep 0.5; shot sound_off; check sound_off sound-off
clickAt 1224 664; sleep 0.5; shot sound_on; check sound_on sound-on

# Credits, then ESCAPE back to a new menu.
clickAt 128 668; sleep 1; shot credits; check credits credits
xdotool key --window "$win" Escape; sleep 0.8
pointer_to "$win" 1100 120; sleep 0.3; shot after_credits; check after_credits levels-unlit

# Level select: a locked button writes its line; back to the menu.
clickAt 733 526; sleep 1; shot level_select; check level_select level-select
clickAt 684 200; sleep 0.8
lines=$(grep -c '^Level 3 is locked\.$' "$GAME_LOG.out" || true)
[ "$lines" = "1" ] || fail "expected one 'Level 3 is locked.' line, got $lines: $(cat "$GAME_LOG.out")"
[ "$(wc -l <"$GAME_LOG.out")" = "1" ] || fail "unexpected output: $(cat "$GAME_LOG.out")"
shot level_select_after; check level_select_after level-select
clickAt 1188 672; sleep 1
pointer_to "$win" 1100 120; sleep 0.3; shot after_levels; check after_levels levels-unlit

# Exit.
clickAt 248 532
wait_exit
[ "$GAME_RC" = "0" ] || fail "exit code $GAME_RC after the exit button"
echo "ok"
