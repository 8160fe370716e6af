#!/usr/bin/python3
"""Writes the level-1 map (assets/maps/level1.tmx) and its three tilesets.

The layout is fixed by the tables below (no randomness but a seeded one for
where the floating decorations go), so running the script again writes the
same bytes. The tile pictures come from tools/make_map_tiles.py.

Map: 404 x 8 tiles of 128 px (103.424 x 2.048 world units at 500 px a unit), so
that it covers the view's 1.8 units (900 px) from the bottom up; the top row holds
only sky and the top of the closing wall.
Layers, in document order (the game addresses them by index):
  0 background   tile layer, sky panorama (tileset "sky", one image)
  1 floor        tile layer, the road that collapses behind the runner
                 (tileset "road", one picture per tile)
  2 decor        tile layer, floating decorations and the finish pole
                 (tileset "decor", one picture per tile)
  3 pickups      rectangles
  4 goal         rectangle (the goal line)
  5 blocks       rectangles (fixed blocks, harmful left edge)
  6 enemies      rectangles
  7 bonus        rectangles (bonus pickups)
  8 ground       rectangles (ground segments and the closing wall)

Usage: tools/make_level1_map.py [assets_dir]
"""

import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_map_tiles as tiles  # noqa: E402
import maplib  # noqa: E402
from maplib import Grid, Objects  # noqa: E402

TILE = 128
COLS = 404
ROWS = 8
PX_PER_UNIT = 500

# ---------------------------------------------------------------- layout (columns from the left)

GROUND_ROWS = 2                       # rows 0 and 1: the road; its top is 256 px = 0.512 units up
PITS = [(70, 2), (126, 1), (190, 2), (262, 2), (330, 1)]          # (first column, width)
BLOCKS = [(20, 1), (48, 2), (94, 1), (138, 1), (160, 2), (202, 1),
          (236, 1), (274, 2), (306, 1), (342, 2), (364, 1)]        # (first column, width), one row high
ENEMIES = [32, 60, 106, 116, 150, 172, 180, 214, 248, 286, 296, 318, 354, 376]   # column, standing in row 2
BONUS = [84, 138, 226, 306, 330]                                   # column, in row 4 (ask for a jump)
WALL_COL = COLS - 1                   # the closing wall fills the last column from the road up
GOAL_X_PX = (389 * TILE + 64, 64)     # goal line: x from 49856 px, 64 px wide (99.712 .. 99.84 units)
FINISH_POLE_COL = 389


def jump_arc(take_off_x):
    """Pickup centres (px) along the path of a jump taken at body x `take_off_x` (units):
    the body rises 3.5 units/s against gravity 10 while running at about 2.05 units/s."""
    pts = []
    for t in (0.16, 0.34, 0.52):
        x = take_off_x + 2.05 * t
        y = 0.612 + 3.5 * t - 5.0 * t * t
        pts.append((round(x * PX_PER_UNIT), round(y * PX_PER_UNIT)))
    return pts


def pickups():
    """Centres (px from the left, px from the bottom) of every pickup: runs on the road
    and arcs along the jumps over blocks and pits."""
    out = []
    ground_y = GROUND_ROWS * TILE + TILE // 2
    runs = [(8, 14), (36, 42), (78, 82), (128, 134), (164, 168), (218, 224), (252, 258), (312, 314),
            (368, 372), (380, 388)]
    for a, b in runs:
        out += [(c * TILE + TILE // 2, ground_y) for c in range(a, b + 1, 2)]
    take_offs = [s * TILE / PX_PER_UNIT - 0.8 for s, _ in BLOCKS] + [s * TILE / PX_PER_UNIT - 0.6 for s, _ in PITS]
    bonus_x = [c * TILE + TILE // 2 for c in BONUS]
    for x0 in take_offs:
        for x, y in jump_arc(x0):
            if all(abs(x - b) > TILE for b in bonus_x):
                out.append((x, y))
    return sorted(out)


def ground_segments():
    """(first column, end column exclusive) of each stretch of road."""
    segs = []
    start = 0
    for p, w in sorted(PITS):
        segs.append((start, p))
        start = p + w
    segs.append((start, COLS))
    return segs


# ---------------------------------------------------------------- tilesets

ROAD_NAMES = [name for name, _ in tiles.ROAD_TILES]
DECOR_NAMES = [name for name, _ in tiles.DECOR_TILES]
SKY_FIRST = 1
SKY_COUNT = tiles.SKY_COLS * tiles.SKY_ROWS
ROAD_FIRST = SKY_FIRST + SKY_COUNT
DECOR_FIRST = ROAD_FIRST + len(ROAD_NAMES)


def road(name):
    return ROAD_FIRST + ROAD_NAMES.index(name)


def decor(name):
    return DECOR_FIRST + DECOR_NAMES.index(name)


def sky_gid(col, row_from_top):
    """Gid of the sky panorama tile for a map cell; the panorama repeats every 32 columns."""
    pc = col % tiles.SKY_COLS
    half = tiles.SKY_COLS // 2
    sheet_col = pc % half
    sheet_row = row_from_top + (tiles.SKY_ROWS if pc >= half else 0)
    return SKY_FIRST + sheet_row * half + sheet_col


def image_collection_tsx(name, folder, names):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<tileset version="1.8" tiledversion="1.8.2" name="{name}" tilewidth="{TILE}" tileheight="{TILE}" '
        f'tilecount="{len(names)}" columns="0">',
        ' <grid orientation="orthogonal" width="1" height="1"/>',
    ]
    for i, n in enumerate(names):
        lines.append(f' <tile id="{i}">')
        lines.append(f'  <image width="{TILE}" height="{TILE}" source="tiles/{folder}/{n}.png"/>')
        lines.append(' </tile>')
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def sky_tsx():
    half = tiles.SKY_COLS // 2
    w, h = half * TILE, 2 * tiles.SKY_ROWS * TILE
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<tileset version="1.8" tiledversion="1.8.2" name="sky" tilewidth="{TILE}" tileheight="{TILE}" '
        f'tilecount="{SKY_COUNT}" columns="{half}">',
        f' <image source="tiles/sky/sky.png" width="{w}" height="{h}"/>',
        '</tileset>',
    ]) + "\n"


# ---------------------------------------------------------------- layers

def background_layer():
    g = Grid(COLS, ROWS)
    for r in range(ROWS):
        for c in range(COLS):
            g.cells[r][c] = sky_gid(c, r)
    return g


def blocked_columns():
    """Columns near an obstacle, pickup run or bonus, kept free of road-side props."""
    busy = set()
    for s, w in BLOCKS:
        busy.update(range(s - 3, s + w + 3))
    for s, w in PITS:
        busy.update(range(s - 3, s + w + 3))
    for c in ENEMIES:
        busy.update(range(c - 3, c + 4))
    for c in BONUS:
        busy.update(range(c - 2, c + 3))
    return busy


def floor_layer():
    g = Grid(COLS, ROWS)
    maplib.lay_road(g, ground_segments(), COLS, road)
    for s, w in BLOCKS:
        g.set(s, 2, road("block_spiked"))
        for c in range(s + 1, s + w):
            g.set(c, 2, road("block_plain"))
    # road-side props between the obstacles
    busy = blocked_columns()
    pits = {c for s, w in PITS for c in range(s, s + w)}
    for c in range(9, 380):
        if c in busy or c in pits or (c - 1) in pits or (c + 1) in pits:
            continue
        if c % 23 == 0:
            g.set(c, 2, road("lamp_post"))
            g.set(c, 3, road("lamp_head"))
        elif c % 17 == 5:
            g.set(c, 2, road("flowers"))
    g.set(5, 2, road("signpost"))
    # the closing wall
    for r in range(2, ROWS - 1):
        g.set(WALL_COL, r, road("wall"))
    g.set(WALL_COL, ROWS - 1, road("wall_top"))
    return g


def decor_layer():
    g = Grid(COLS, ROWS)
    rnd = random.Random(4711)
    kinds = ["balloon_red", "balloon_gold", "birds", "lantern", "islet", "kite", "cloud_wisp", "cloud_wisp", "birds"]
    bonus_cells = {(c, 4) for c in BONUS}
    c = 6
    while c < 384:
        row = rnd.choice((4, 5, 5, 6, 6))
        near_bonus = any(abs(c - b) <= 2 and row in (4, 5) for b in BONUS)
        if not near_bonus and (c, row) not in bonus_cells:
            g.set(c, row, decor(rnd.choice(kinds)))
        c += rnd.randint(5, 10)
    g.set(FINISH_POLE_COL, 2, decor("finish_pole_bottom"))
    g.set(FINISH_POLE_COL, 3, decor("finish_pole_mid"))
    g.set(FINISH_POLE_COL, 4, decor("finish_pole_top"))
    return g


# ---------------------------------------------------------------- objects

def build(assets):
    maps = assets / "maps"
    maps.mkdir(parents=True, exist_ok=True)
    (maps / "sky.tsx").write_text(sky_tsx())
    (maps / "road.tsx").write_text(image_collection_tsx("road", "road", ROAD_NAMES))
    (maps / "decor.tsx").write_text(image_collection_tsx("decor", "decor", DECOR_NAMES))

    objs = Objects(ROWS * TILE)
    layer_objects = {
        "pickups": [objs.rect(x - TILE // 2, y - TILE // 2, TILE, TILE) for x, y in pickups()],
        "goal": [objs.rect(GOAL_X_PX[0], GROUND_ROWS * TILE, GOAL_X_PX[1], (ROWS - GROUND_ROWS) * TILE, "goal line")],
        "blocks": [objs.cell(s, GROUND_ROWS, w, 1) for s, w in BLOCKS],
        "enemies": [objs.cell(c, GROUND_ROWS) for c in ENEMIES],
        "bonus": [objs.cell(c, 4) for c in BONUS],
        "ground": [objs.cell(a, 0, b - a, GROUND_ROWS, "ground") for a, b in ground_segments()]
                  + [objs.cell(WALL_COL, GROUND_ROWS, 1, ROWS - GROUND_ROWS, "wall")],
    }

    tile_layers = [("background", background_layer()), ("floor", floor_layer()), ("decor", decor_layer())]
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{COLS}" height="{ROWS}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="10" nextobjectid="{objs.next_id}">',
        f' <tileset firstgid="{SKY_FIRST}" source="sky.tsx"/>',
        f' <tileset firstgid="{ROAD_FIRST}" source="road.tsx"/>',
        f' <tileset firstgid="{DECOR_FIRST}" source="decor.tsx"/>',
    ]
    layer_id = 1
    for name, grid in tile_layers:
        lines.append(f' <layer id="{layer_id}" name="{name}" width="{COLS}" height="{ROWS}">')
        lines.append('  <data encoding="base64" compression="zlib">')
        lines.append('   ' + grid.encoded())
        lines.append('  </data>')
        lines.append(' </layer>')
        layer_id += 1
    for name in ("pickups", "goal", "blocks", "enemies", "bonus", "ground"):
        lines.append(f' <objectgroup id="{layer_id}" name="{name}">')
        lines.extend(layer_objects[name])
        lines.append(' </objectgroup>')
        layer_id += 1
    lines.append('</map>')
    (maps / "level1.tmx").write_text("\n".join(lines) + "\n")
    print(f"{maps / 'level1.tmx'}: {COLS} x {ROWS} tiles, "
          + ", ".join(f"{k} {len(v)}" for k, v in layer_objects.items()))


def main():
    here = Path(__file__).resolve().parent
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets"
    build(assets)


if __name__ == "__main__":
    main()
