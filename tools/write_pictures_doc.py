#!/usr/bin/python3
"""Write assets/PICTURES.md: every picture file and atlas region with its
pixel size (read from the files themselves) and what it shows."""

import json
import os

from PIL import Image

from artlib import ASSETS, LEVEL_SELECT_BACKGROUND

INTRO = """# Crumbleway pictures, atlases and fonts

Made by `tools/make_art.py` (run it with `/usr/bin/python3`, which has Debian's
python3-cairo, python3-pil and python3-numpy); running it again gives the same
files. `tools/check_atlases.py` checks every atlas. All PNGs are 8-bit RGBA.

Atlases are one PNG page plus one JSON file in the "JSON hash" layout
(`frames` -> region name -> `frame` {x, y, w, h} from the page's top-left
corner, nothing rotated or trimmed; `meta.image` is the page file, relative to
the JSON's folder). Regions keep 2 px of transparent space around them.

People and things face **left** in every sprite picture (the courier's strip is
mirrored by the game while running right; the companion runs left as drawn).
"""

SECTIONS = [
    ("Main menu", [
        ("ui/menu_background.png", None, "Menu background (whole texture, shown 3.2 x 1.8 units = 1600 x 900): "
         "dusk sky, title CRUMBLEWAY, the broken sky road with the courier and the companion. "
         "The lower band is kept calm for the buttons."),
        ("ui/menu.json", "levels_up", "LEVELS button, shown at its pixel size (1.0 x 0.34 units) at (1.3333334, 0.31578946)"),
        ("ui/menu.json", "levels_down", "LEVELS button lit (pressed / pointer over it)"),
        ("ui/menu.json", "exit_up", "EXIT button, at (0.32, 0.36)"),
        ("ui/menu.json", "exit_down", "EXIT button lit"),
        ("ui/menu.json", "credits_up", "CREDITS button for the bottom-left corner (0, 0); the picture keeps 20 px "
         "of clear space at its left and bottom"),
        ("ui/menu.json", "credits_down", "CREDITS button lit"),
        ("ui/sound.json", "sound_up", "Sound toggle, sound on (speaker with waves); bottom-right corner, 20 px clear space "
         "at the right and bottom"),
        ("ui/sound.json", "sound_down", "Sound toggle checked/pressed: sound off (speaker crossed out)"),
    ]),
    ("Level select", [
        ("ui/levels.json", "level1_up", "Level 1 button (open: sky window, white number, three stars); top left (0.8, 1.0)"),
        ("ui/levels.json", "level1_down", "Level 1 button lit (gold, dusk window)"),
        ("ui/levels.json", "level2_up", "Level 2 button (open); bottom left (0.8, 0.388)"),
        ("ui/levels.json", "level2_down", "Level 2 button lit"),
        ("ui/levels.json", "level3_up", "Locked place 3 (stone face, grey number); meant for top middle (1.412, 1.0)"),
        ("ui/levels.json", "level3_down", "Locked place 3 lit"),
        ("ui/levels.json", "level4_up", "Locked place 4; meant for bottom middle (1.412, 0.388)"),
        ("ui/levels.json", "level4_down", "Locked place 4 lit"),
        ("ui/levels.json", "level5_up", "Locked place 5; meant for top right (2.024, 1.0)"),
        ("ui/levels.json", "level5_down", "Locked place 5 lit"),
        ("ui/levels.json", "level6_up", "Locked place 6; meant for bottom right (2.024, 0.388)"),
        ("ui/levels.json", "level6_down", "Locked place 6 lit"),
        ("ui/levels.json", "lock", "Gold padlock, drawn 0.3 x 0.3 units over a locked button's bottom-left corner; "
         "the level buttons keep their number clear of that corner"),
        ("ui/levels.json", "back", "BACK button (one picture for all states) for the bottom-right corner; 20 px clear "
         "space at its right and bottom"),
    ]),
    ("Heads-up display", [
        ("ui/hud.json", "lives_3", "Three red hearts (shown at its pixel size on the 1600 x 900 stage)"),
        ("ui/hud.json", "lives_2", "Two red hearts and one empty heart (same size as lives_3)"),
        ("ui/hud.json", "lives_1", "One red heart and two empty hearts (same size as lives_3)"),
    ]),
    ("Pause menu", [
        ("ui/pause.json", "pause_panel", "Panel backdrop for the 500 x 400 panel table: dark blue rounded panel with a light rim"),
        ("ui/pause.json", "pause_highlight", "Highlight drawn behind a pointed/pressed button's grey text: a pale bar "
         "with gold edge, fading out at both ends; stretched to the 500-unit column width"),
        ("ui/pause.json", "pause_title", "Gold ribbon for the title cell (500 x 113.12); the brown 40 px title text sits on "
         "its pale middle"),
    ]),
    ("Tutorial overlays (side pictures for 200 x 200 cells, centre cards for 530 x 250 cells)", [
        ("ui/tutorial.json", "tut_a", "A: the courier (violet cap, satchel) on the road with a letter"),
        ("ui/tutorial.json", "tut_b", "B: the companion (orange jacket, goggles) waving"),
        ("ui/tutorial.json", "tut_c", "C: keys SPACE and W over the courier jumping a gap: jump"),
        ("ui/tutorial.json", "tut_d", "D: key F, the courier's shot flying at a crawler, a sealed letter and a winged heart: shoot, crawlers, pickups"),
        ("ui/tutorial.json", "tut_e", "E: note card, tail pointing left (to the left picture). Plain from x 50 to 480 and "
         "y 25 to 225, where the black 20 px text is laid"),
        ("ui/tutorial.json", "tut_f", "F: note card, tail pointing right (to the right picture); same plain text area"),
        ("ui/tutorial.json", "tut_g", "G: keys A and D with arrows left and right over the courier walking, the companion "
         "just ahead to push: move, the companion"),
        ("ui/tutorial.json", "tut_h", "H: keys SPACE and W, the courier leaping a gap between two road ends along a dashed "
         "arc, a red '!' over the drop: do not fall"),
        ("ui/tutorial.json", "tut_i", "I: key E and a shot flying up at 45 degrees: the diagonal shot"),
        ("ui/tutorial.json", "tut_j", "J: the courier on level 2's stone slab over a gap, jumped up to from the road's end "
         "(dashed arc), an up-and-down arrow beside it: the slabs, some of which bob"),
        ("ui/tutorial.json", "tut_k", "K: level 2's lantern moth and night swift on a night sky, a diagonal shot flying up "
         "with key E: the airborne enemies, shot down with E"),
        ("ui/tutorial.json", "tut_l", "L: level 2's stone worm rearing up out of the road (up-and-down arrow) and the wisp on "
         "its dashed circle, a shot under a red 'no' sign, the courier waiting: the walkers, which shots "
         "do not hurt"),
        ("ui/tutorial.json", "tut_m", "M: level 2's glowing boulder flying in from the right, labelled '5 s', and the "
         "courier waiting behind a low wall: the hazard that comes every 5 seconds"),
        ("ui/tutorial.json", "tut_n", "N: note card, tail left, with a yellow warning stripe along its foot"),
        ("ui/tutorial.json", "tut_o", "O: note card, tail left, with a violet '2' badge at its top right (level 2)"),
        ("ui/tutorial.json", "tut_p", "P: the courier and the companion running together under a heart (no step uses it "
         "at present)"),
        ("ui/tutorial.json", "tut_q", "Q: the courier walking on past a lantern post that has just lit up, the next post "
         "ahead still dark: the checkpoints"),
    ]),
    ("Retry screen (whole PNG files, drawn 400 x 620 at (-20, -10))", [
        ("ui/retry_courier.png", None, "First picture: the courier tumbling down from the broken road among falling stones "
         "(transparent around, for the black screen)"),
        ("ui/retry_companion.png", None, "Second picture (the level-2 runner's fall): the companion tumbling down the same way"),
    ]),
    ("Story dialogue (whole PNG files, shown at their pixel size on the 1600 x 900 stage)", [
        ("ui/story_p1.png", None, "P1: the courier at the end of the road, a gold post behind, stones falling (violet frame: the courier speaks)"),
        ("ui/story_p2.png", None, "P2: the companion runs in towards the courier (orange frame: the companion speaks)"),
        ("ui/story_p3.png", None, "P3: the courier holds up the letter to the companion (violet frame)"),
        ("ui/story_p4.png", None, "P4: the companion points to a far island of road (orange frame)"),
        ("ui/story_p5.png", None, "P5: the courier looks at the letter, the companion sits (violet frame)"),
        ("ui/story_p6.png", None, "P6: the two run off together (violet frame)"),
        ("ui/story_p7.png", None, "P7: a new road climbs across the sky ahead (violet frame)"),
        ("ui/story_p8.png", None, "P8: the two wave goodbye under stars (violet frame)"),
        ("ui/choice_a.png", None, "Choice picture for the A key: a key cap 'A' (100 x 100 cell)"),
        ("ui/choice_d.png", None, "Choice picture for the D key: a key cap 'D' (100 x 100 cell)"),
    ]),
    ("Level-1 sprites", [
        ("sprites/level1.json", "player", "The courier's strip (drawn for a 0.34 x 0.28 sprite, squeezed): jump pose 97 x 69 "
         "at (15, 0); run frames 128 x 69 at x 128, 256, ..., 1024; stand pose 85 x 69 at (1170, 0). Faces left; "
         "feet 18 of 140 display rows above the bottom, so the 0.16 x 0.2 body box stands on the ground"),
        ("sprites/level1.json", "shot", "The shot: a violet-white spark; the picture is the 30 x 14 at (1, 1) "
         "(shown 0.12 x 0.056); symmetric, so it reads the same both ways"),
        ("sprites/level1.json", "enemy_death", "Crawler death, 12 frames of 96 x 96 at x 96 k: a flash and cracks "
         "(frames 0-2), then falling stones and dust that fade out (3-11)"),
        ("sprites/level1.json", "enemies", "Four crawlers in 128 x 128 cells, facing left, standing on the cell's "
         "bottom edge: x 0 stalk grub (kind A), x 128 rock beetle (kind C), x 256 spikeshell (kind B), "
         "x 384 rearing caterpillar (kind D). The 0.256 sprite is centred on the map rectangle's centre, so a "
         "rectangle whose centre is 64 map px (0.128 units) above the ground, such as a 128 x 128 px rectangle "
         "standing on the ground, shows the crawler on the ground"),
        ("sprites/pickup.png", None, "Pickup (10 points): a sealed letter on a gold glow; 64 x 64 texture"),
        ("sprites/bonus_pickup.png", None, "Bonus pickup (100 points and a life): a winged heart on a pink glow; 64 x 64 texture"),
    ]),
    ("Goal runner (its own atlas)", [
        ("sprites/goal_runner.json", "runner_run", "The companion's run: 8 frames of 128 x 73 at x 128 k, k = 1..8 "
         "(x 0..127 is empty); drawn for the 0.512 x 0.4 sprite with the feet 55 display rows of 200 above the "
         "bottom, where the rolling body meets the ground"),
        ("sprites/goal_runner.json", "runner_leap", "The companion leaping (same anchoring as the run)"),
        ("sprites/goal_runner.json", "runner_tutorial", "The companion waving with a '...' speech bubble, feet on "
         "the picture's bottom edge (shown while the level-1 tutorial is pending)"),
        ("sprites/goal_runner.json", "runner_rest", "The companion sitting on the road, on the picture's bottom edge"),
    ]),
    ("Level 2 (tools/make_level2_sprites.py; the level's death frames are level 1's `enemy_death`)", [
        ("sprites/level2_backdrop.png", None, "The night sky drawn behind level 2 as one quad 256 x 1.8 units from "
         "x 0 (4 MiB decoded); only x 0 .. 76.8 is ever seen: dusk at the start of the road deepening to night at "
         "its end, distant floating islands in two rows (small and hazy, then nearer), the moon over x 48, a "
         "cloud sea of round puffs under the road; plain night past x 80. Every shape is drawn in world units "
         "and squeezed 32 texels a unit across and 71 up, so it looks as drawn once stretched back (12.5 screen "
         "pixels a texel across at 1280 x 720); the game samples this one picture smooth, and the islands are "
         "softened by a texel so that their slopes show no stairs"),
        ("sprites/level2_enemies.json", "hazard", "The timed hazard (its top-left 183 x 150 is shown 0.366 x 0.3): "
         "a glowing boulder with angry eyes flying left, its ember trail to the right; the boulder fills the "
         "0.16 x 0.256 body box at the picture's centre"),
        ("sprites/level2_enemies.json", "flyer", "The flyer (shown 0.392 x 0.512): a moth-winged lantern bug; its "
         "0.28 x 0.48 hit box is the middle of the picture"),
        ("sprites/level2_enemies.json", "swooper", "The swooper (each frame shown 0.256 x 0.256): a night swift at "
         "rest, wings folded, at x 0; three wing beats (up, level, down) of 160 x 120 at x 160, 320, 480; "
         "its body (the 0.04 hit circle) at each frame's centre"),
        ("sprites/level2_enemies.json", "walker_a_rising", "Walker A rising (shown 0.256 x 0.512, the whole "
         "picture is its hit box): a stone-shelled worm looking up, mouth open, shaking off dust"),
        ("sprites/level2_enemies.json", "walker_a_sinking", "Walker A sinking: the same worm frowning, dust "
         "falling past it"),
        ("sprites/level2_enemies.json", "walker_b", "Walker B (shown 0.128 x 0.082): a will-o'-the-wisp, a cold "
         "flame with a face, its tail to the right; the 0.06 hit circle is its head"),
        ("sprites/level2_runner.json", "runner_1", "The companion waiting at the start of level 2, hands on hips "
         "(shown 0.3 x 0.266 and mirrored, so facing right; feet 0.008 above the picture's foot, where the "
         "rolling body meets the road)"),
        ("sprites/level2_runner.json", "runner_2", "The companion pushed once: a surprised step back, arms up, "
         "a gold '!' (mirrored)"),
        ("sprites/level2_runner.json", "runner_3", "Pushed twice: a cheerful wave (mirrored)"),
        ("sprites/level2_runner.json", "runner_4", "From the third push on: crouched and sliding on one boot, "
         "arms out, speed lines and dust behind (not mirrored: faces left)"),
        ("sprites/moving_block.png", None, "Moving block (its top-left 128 x 128 is shown 0.36 x 0.256 from 0.02 "
         "above the body's centre): a floating stone slab with gold runes. The map's blocks are 160 x 100 px, so "
         "the box top lies 0.08 above the picture's foot, at row 88, where the slab's top face is drawn across "
         "the whole width; the picture is clear above it"),
        ("sprites/trigger_zone.png", None, "Checkpoint (each frame shown 0.256 x 0.4, standing on the road): an "
         "unlit lantern post with a furled pennant at x 0 (62 x 100); 18 frames of 62 x 100 at x = 62 k "
         "(k = 1..18): the lantern catches, flares with sparks and settles into a steady glow while a violet "
         "pennant unfurls"),
    ]),
]

FONTS = """## Fonts (assets/fonts/)

| file | face | from Debian package | suggested use |
|---|---|---|---|
| DejaVuSans.ttf | DejaVu Sans (sans) | fonts-dejavu-core | `FACE_THREE` / default: HUD, titles, tutorial, retry, result, story |
| LiberationSerif-Regular.ttf | Liberation Serif (serif) | fonts-liberation2 | `FACE_ONE`: credits lines, pause title, choice lines |
| DejaVuSansCondensed-Bold.ttf | DejaVu Sans Condensed Bold | fonts-dejavu-extra | `FACE_TWO`: pause-menu buttons |

All three cover printable ASCII and Cyrillic U+0400 to U+044F. Their licences are
the packages' copyright files beside them (`<package>.copyright`).
"""


def size_of(path, region):
    full = os.path.join(ASSETS, path)
    if region is None:
        with Image.open(full) as im:
            return "%d x %d" % im.size
    with open(full, encoding="utf-8") as f:
        fr = json.load(f)["frames"][region]["frame"]
    return "%d x %d" % (fr["w"], fr["h"])


def build():
    out = [INTRO]
    atlases = sorted({p for _, rows in SECTIONS for p, r, _ in rows if r is not None})
    out.append("## Atlas files\n\n| atlas | page |\n|---|---|")
    for a in atlases:
        with open(os.path.join(ASSETS, a), encoding="utf-8") as f:
            meta = json.load(f)["meta"]
        out.append("| %s | %s (%d x %d) |" % (a, os.path.join(os.path.dirname(a), meta["image"]), meta["size"]["w"],
                                             meta["size"]["h"]))
    out.append("")
    for title, rows in SECTIONS:
        out.append("## %s\n\n| file | region | pixels | shows |\n|---|---|---|---|" % title)
        for path, region, text in rows:
            out.append("| %s | %s | %s | %s |" % (path, "`%s`" % region if region else "(whole file)",
                                                  size_of(path, region), text))
        out.append("")
    out.append("Level-select background colour (1 x 1 pixel texture, 8-bit RGB) that matches these pictures: "
               "(%d, %d, %d).\n" % LEVEL_SELECT_BACKGROUND)
    out.append(FONTS)
    with open(os.path.join(ASSETS, "PICTURES.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    build()
