#!/usr/bin/python3
"""Checks the level-2 map and argues that the level is fair and can be won.

  tools/check_level2_map.py [assets/maps/level2.tmx]

1. Structure: layers 0-13 by index (object layers 3, 6, 7, 9-13 hold only
   rectangles; the others are tile layers or empty object layers), every tile
   resolves to a picture that exists, the map covers the 1.8-unit view and the
   last camera view (x up to 76.8).
2. Fixed numbers of the level: ground tops in [0.49, 0.56] (the player rests
   0.115 above them and dies at 0.6), the runner's place (ground under it, a
   wall on its left, a kerb on its right that it cannot roll over), the start
   point and every respawn point over open ground, block tops high enough for
   a bob of 0.32 and low enough to jump onto, jumpable gaps, the goal line on
   the last block (the one that glides away at the finish) and before x 76.8;
   tile layers clear wherever a sprite can be.
3. Play: a frame-by-frame model of the player (60 steps a second, gravity 10,
   push 0.08 while |vx| <= 2, jump impulse 3.5, Box2D-like friction), the
   moving blocks (still or bobbing), the timed hazards (one every 5 s, 2.56
   ahead, flying left at 0.9, switched off by walls) and every enemy kind at
   every spot, with a searching player who waits, walks and jumps. The level
   is won unhurt from the start and from every checkpoint for every pick of
   kinds at each spot and every pick of bobbing blocks (see `fairness`).
4. Enemies (tools/level2_enemy_reach.py): where each kind reaches a standing,
   jumping or riding courier; each spot is passed or waited out from a place
   out of its reach, and the spots' reaches are met one at a time, so every
   pick of kinds at every spot is fair once each spot's own picks are.

Exit status 0 when every check passes.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_map as base  # noqa: E402
import level2_enemy_reach as reach  # noqa: E402
import level2_model as model  # noqa: E402

PX = 500.0
TILE = 128

TILE_LAYERS_OK = {0, 1, 2, 4, 5, 8}
RECT_LAYERS = {3: "ground and walls", 6: "pickups", 7: "bonus pickups", 9: "moving blocks",
               10: "flying/swooping enemy spots", 11: "walking enemy spots", 12: "goal line",
               13: "trigger zones"}

failures = base.failures
fail, ok = base.fail, base.ok


def check_structure(m):
    layers = m["layers"]
    if len(layers) < 14:
        fail(f"the map has {len(layers)} top-level layers, 14 are needed")
        return False
    for idx in range(14):
        L = layers[idx]
        if idx in RECT_LAYERS:
            if L["tag"] != "objectgroup":
                fail(f"layer {idx} ({RECT_LAYERS[idx]}) is a {L['tag']}, expected an object layer")
                continue
            if L["others"]:
                fail(f"layer {idx} holds objects that are not rectangles: ids {L['others']}")
            if any(r.w <= 0 or r.h <= 0 for r in L["rects"]):
                fail(f"layer {idx} holds a rectangle with no area")
            ok(f"layer {idx} '{L['name']}': {len(L['rects'])} rectangles ({RECT_LAYERS[idx]})")
        else:
            if L["tag"] == "objectgroup" and L["rects"]:
                fail(f"layer {idx} is meant to be a tile layer or an empty object layer")
            elif L["tag"] not in ("layer", "objectgroup"):
                fail(f"layer {idx} is a {L['tag']}")
            else:
                ok(f"layer {idx} '{L['name']}' is a {'tile layer' if L['tag'] == 'layer' else 'empty object layer'}")
    for need, what in ((9, "moving block"), (13, "trigger zone"), (12, "goal line")):
        if not layers[need]["rects"]:
            fail(f"the map has no {what}")
    return not failures


def check_tiles(m):
    missing, unresolved, used = set(), 0, 0
    for L in m["layers"]:
        if L["tag"] != "layer":
            continue
        for row in L["rows"]:
            for gid in row:
                if gid == 0:
                    continue
                used += 1
                ts, tile = base.resolve(m, gid)
                if tile is None:
                    unresolved += 1
                elif not tile[0].exists():
                    missing.add(str(tile[0]))
    if unresolved:
        fail(f"{unresolved} tile gids resolve to no tileset tile")
    if missing:
        fail(f"missing tile pictures: {sorted(missing)}")
    if not unresolved and not missing:
        ok(f"{used} tiles resolve to existing pictures ({', '.join(ts['name'] for ts in m['tilesets'])})")


def main():
    here = Path(__file__).resolve().parent
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets" / "maps" / "level2.tmx"
    m = base.load_map(path)
    print(path)
    if check_structure(m):
        check_tiles(m)
        level = model.Level.from_map(m)
        model.check_numbers(level, m, fail, ok)
        reach.check(level, fail, ok)
        model.check_play(level, fail, ok)
    print(f"\n{'all checks passed' if not failures else str(len(failures)) + ' check(s) failed'}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
