#!/usr/bin/python3
"""Writes the level-2 map (assets/maps/level2.tmx).

Level 2 is the sky road at nightfall. The game draws the level's backdrop
picture first, then every sprite, then ALL tile layers over them: so the tile
layers hold only the road (under the ground top), the walls and things hung
under the road, never anything where a sprite can be.

The layout is fixed by the tables below, so running the script again writes
the same bytes. Its tile pictures come from tools/make_map_tiles.py (the road
tileset of level 1) and tools/make_level2_tiles.py (the night tileset).

Map: 300 x 8 tiles of 128 px (76.8 x 2.048 world units at 500 px a unit),
so the map covers the whole 1.8-unit view and the last camera view (x up to
75.2 + 1.6 = 76.8). Layers, in document order (the game addresses them by
index):
   0 road        tile layer: road, walls and kerbs (tileset "road")
   1 under       tile layer: lanterns and roots hung under the road (tileset "night")
   2 marks       tile layer: the finish banner on the road's last face (tileset "night")
   3 ground      rectangles: ground segments, walls and kerbs
   4 spare       empty object layer
   5 spare       empty object layer
   6 pickups     rectangles (128 x 128 px)
   7 bonus       rectangles (128 x 128 px)
   8 spare       empty object layer
   9 blocks      rectangles: moving blocks; the LAST one carries the courier away at the finish
  10 air         rectangles: flying or swooping enemy spots
  11 walkers     rectangles: walking enemy spots
  12 goal        rectangle: the goal line
  13 zones       rectangles: checkpoints (the first is the start)

Usage: tools/make_level2_map.py [assets_dir]
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_level1_map as level1  # noqa: E402
import make_level2_tiles as night  # noqa: E402
import make_map_tiles as tiles  # noqa: E402
import maplib  # noqa: E402
from maplib import Grid, Objects  # noqa: E402

TILE = 128
COLS = 300
ROWS = 8
PX = 500                      # pixels per world unit
MAP_H = ROWS * TILE           # 1024 px

GROUND_TOP = 2 * TILE         # 256 px = 0.512 units

# ---------------------------------------------------------------- layout
# Columns from the left; one column is 0.256 units.

LEFT_WALL_COL = 0                               # the runner's back wall, full height
PITS = [                                        # (first column, width in columns)
    (29, 2),                                    # 7.424 .. 7.936
    (40, 8),                                    # 10.240 .. 12.288, one block
    (76, 3),                                    # 19.456 .. 20.224
    (96, 13),                                   # 24.576 .. 27.904, two blocks
    (120, 2),                                   # 30.720 .. 31.232
    (150, 8),                                   # 38.400 .. 40.448, one block
    (175, 3),                                   # 44.800 .. 45.568
    (207, 13),                                  # 52.992 .. 56.320, two blocks
    (237, 2),                                   # 60.672 .. 61.184
    (268, 8),                                   # 68.608 .. 70.656, one block
    (286, 14),                                  # 73.216 ..: the end of the road; the ferry block waits
]
KERBS = [11, 65, 139, 189, 250]               # one-tile walls on the road: shelter from the hazards


def px(units):
    return round(units * PX)


# Moving blocks: each rectangle is 160 x 100 px (its box is 0.356 x 0.2 units); BLOCKS_IN_PIT says how
# many stand in a pit (by its first column), spread evenly with 0.9 units to the pit's edges.
BLOCK_W, BLOCK_H = 160, 100
BLOCK_TOP = 432                                 # 0.864 units: a bobbing block sinks to 0.544, a rider lives
BLOCKS_IN_PIT = {40: 1, 96: 2, 150: 1, 207: 2, 268: 1}
FERRY_GAP = 0.5                                 # from the road's end to the ferry block's box


def blocks():
    """(centre x px, top px) of every moving block, in map order; the ferry is last."""
    out = []
    for s, w in PITS:
        n = BLOCKS_IN_PIT.get(s, 0)
        x0, x1 = s * TILE / PX, (s + w) * TILE / PX
        if n == 1:
            out.append((px((x0 + x1) / 2), BLOCK_TOP))
        elif n == 2:
            out += [(px(x0 + 0.9), BLOCK_TOP), (px(x1 - 0.9), BLOCK_TOP)]
    end = PITS[-1][0] * TILE / PX
    out.append((px(end + FERRY_GAP + BLOCK_W / 0.9 / 2 / PX), BLOCK_TOP))
    return out


BLOCKS = blocks()
FINISH_BLOCK_INDEX = len(BLOCKS) - 1

# Trigger zones: rectangle left edge x in px; 160 x 500 px from y 71 px, so the anchor (x + 32, 321 px)
# is at 0.642: the picture stands on the road and the sensor covers every jump height. Each one after the
# first stands just right of a kerb, so the courier comes back 0.768 left of it, sheltered by the kerb.
ZONE_W, ZONE_H, ZONE_Y = 160, 500, 71
ZONES = [952] + [(k + 2) * TILE for k in KERBS[1:]]

# Walking-enemy spots: rectangle centre x (units); 128 x 256 px standing on the road (centre y 0.768).
def walker_spots():
    """One walking-enemy spot in each stretch of open road (between gaps and kerbs) long enough that the
    courier can stand still on either side of its reach (1.96 to its left .. 0.25 to its right)."""
    edges = sorted([(s * TILE / PX, (s + w) * TILE / PX) for s, w in PITS] +
                   [(k * TILE / PX, (k + 1) * TILE / PX) for k in KERBS])
    spots = []
    for (a0, a1), (b0, b1) in zip(edges, edges[1:]):
        lo, hi = a1 + 2.06, b0 - 1.31
        if hi >= lo and a1 > 3.0:
            spots.append(round((lo + hi) / 2, 3))
    return spots


WALKERS = walker_spots()
# Flying/swooping spots: rectangle centre (x, y) in units; 128 x 128 px.
AIR_OVER = [40, 76, 96, 150, 175, 207, 268]      # pits (first column) with an air spot 0.3 past their edge
AIR = [(s * TILE / PX + 0.3, 1.55) for s in AIR_OVER]



def goal_rect():
    """The goal line: a sensor over the right part of the ferry block, from below its lowest bob to a
    little above a courier standing on it, so the courier finishes standing on the block."""
    cx, top = BLOCKS[FINISH_BLOCK_INDEX]
    return cx + 10, top - 180, 60, 300      # x, y from the bottom, width, height (px)


# ---------------------------------------------------------------- derived layout

def pit_columns():
    return {c for s, w in PITS for c in range(s, s + w)}


def ground_segments():
    """(first column, end column exclusive) of each stretch of road."""
    segs = []
    start = 0
    for p, w in sorted(PITS):
        if p > start:
            segs.append((start, p))
        start = p + w
    if start < COLS:
        segs.append((start, COLS))
    return segs


def jump_arc(take_off_x, vx=2.0, ts=(0.16, 0.34, 0.52)):
    """Pickup centres (px) along a jump taken at body x `take_off_x` (units) at speed vx."""
    pts = []
    for t in ts:
        x = take_off_x + vx * t
        y = 0.627 + 3.5 * t - 5.0 * t * t
        pts.append((round(x * PX), round(y * PX)))
    return pts


def pickups():
    """Centres (px) of the pickups: runs along the road away from the obstacles, arcs over the small
    pits, and one over each block."""
    out = []
    busy = set(pit_columns())
    for s, w in PITS:
        busy.update(range(s - 2, s + w + 2))
    for k in KERBS:
        busy.update(range(k - 2, k + 3))
    for z in ZONES:
        c = z // TILE
        busy.update(range(c - 1, c + 2))
    for x in WALKERS:
        c = px(x) // TILE
        busy.update(range(c - 4, c + 2))
    road_y = GROUND_TOP + 64
    for c in range(4, 284, 2):
        if c not in busy and 10 < c:
            out.append((c * TILE + 64, road_y))
    for s, w in PITS:
        if w <= 3:
            x0 = s * TILE / PX - 0.45
            out += jump_arc(x0)
    for cx, top in BLOCKS[:-1]:
        out.append((cx, top + 100))
    return sorted(out)


def bonus_spots():
    """Bonus pickups, one high over a block of each pit with blocks: reached by a jump from the block."""
    picks = [BLOCKS[i] for i in (0, 2, 3, 5, 6)]
    return [(cx, top + 250) for cx, top in picks]


# ---------------------------------------------------------------- tile layers

ROAD_NAMES = [name for name, _ in tiles.ROAD_TILES]
NIGHT_NAMES = [name for name, _ in night.NIGHT_TILES]
ROAD_FIRST = 1
NIGHT_FIRST = ROAD_FIRST + len(ROAD_NAMES)


def road(name):
    return ROAD_FIRST + ROAD_NAMES.index(name)


def nt(name):
    return NIGHT_FIRST + NIGHT_NAMES.index(name)


def road_layer():
    g = Grid(COLS, ROWS)
    maplib.lay_road(g, ground_segments(), COLS, road)
    for r in range(2, ROWS - 1):
        g.set(LEFT_WALL_COL, r, road("wall"))
    g.set(LEFT_WALL_COL, ROWS - 1, road("wall_top"))
    for k in KERBS:
        g.set(k, 2, road("wall_top"))
    return g


def under_layer():
    """Lanterns and roots hung under the road's underside (row 0 only: below the ground top)."""
    g = Grid(COLS, ROWS)
    for a, b in ground_segments():
        for c in range(a + 1, b - 1):
            if c % 13 == 6:
                g.set(c, 0, nt("hanging_lantern"))
            elif c % 7 == 3:
                g.set(c, 0, nt("hanging_roots"))
    return g


def marks_layer():
    g = Grid(COLS, ROWS)
    segments = ground_segments()
    b = segments[-1][1] if segments[-1][1] < COLS else segments[-2][1]
    g.set(b - 1, 1, nt("finish_banner"))
    return g


# ---------------------------------------------------------------- objects

def object_layers(objs):
    ground = [objs.rect(a * TILE, 0, (b - a) * TILE, GROUND_TOP, "ground") for a, b in ground_segments()]
    ground.append(objs.rect(LEFT_WALL_COL * TILE, GROUND_TOP, TILE, MAP_H - GROUND_TOP, "wall"))
    ground += [objs.rect(k * TILE, GROUND_TOP, TILE, TILE, "kerb") for k in KERBS]
    pick = [objs.rect(x - 64, y - 64, 128, 128) for x, y in pickups()]
    bonus = [objs.rect(x - 64, y - 64, 128, 128) for x, y in bonus_spots()]
    blocks = [objs.rect(cx - BLOCK_W // 2, top - BLOCK_H, BLOCK_W, BLOCK_H,
                        "ferry" if i == FINISH_BLOCK_INDEX else "") for i, (cx, top) in enumerate(BLOCKS)]
    air = [objs.rect(px(x) - 64, px(y) - 64, 128, 128) for x, y in AIR]
    walkers = [objs.rect(px(x) - 64, GROUND_TOP, 128, 256) for x in WALKERS]
    gx, gy, gw, gh = goal_rect()
    goal = [objs.rect(gx, gy, gw, gh, "goal line")]
    zones = [objs.rect(x, ZONE_Y, ZONE_W, ZONE_H, f"checkpoint {i}") for i, x in enumerate(ZONES)]
    return [
        (3, "ground", ground), (4, "spare 4", []), (5, "spare 5", []), (6, "pickups", pick),
        (7, "bonus", bonus), (8, "spare 8", []), (9, "blocks", blocks), (10, "air", air),
        (11, "walkers", walkers), (12, "goal", goal), (13, "zones", zones),
    ]


def build(assets):
    maps = assets / "maps"
    maps.mkdir(parents=True, exist_ok=True)
    (maps / "night.tsx").write_text(level1.image_collection_tsx("night", "night", NIGHT_NAMES))
    objs = Objects(MAP_H)
    tile_layers = [(0, "road", road_layer()), (1, "under", under_layer()), (2, "marks", marks_layer())]
    obj_layers = object_layers(objs)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{COLS}" height="{ROWS}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="15" nextobjectid="{objs.next_id}">',
        f' <tileset firstgid="{ROAD_FIRST}" source="road.tsx"/>',
        f' <tileset firstgid="{NIGHT_FIRST}" source="night.tsx"/>',
    ]
    for idx, name, grid in tile_layers:
        lines.append(f' <layer id="{idx + 1}" name="{name}" width="{COLS}" height="{ROWS}">')
        lines.append('  <data encoding="base64" compression="zlib">')
        lines.append('   ' + grid.encoded())
        lines.append('  </data>')
        lines.append(' </layer>')
    for idx, name, rects in obj_layers:
        lines.append(f' <objectgroup id="{idx + 1}" name="{name}">' if rects else
                     f' <objectgroup id="{idx + 1}" name="{name}"/>')
        if rects:
            lines.extend(rects)
            lines.append(' </objectgroup>')
    lines.append('</map>')
    (maps / "level2.tmx").write_text("\n".join(lines) + "\n")
    print(f"{maps / 'level2.tmx'}: {COLS} x {ROWS} tiles, "
          + ", ".join(f"{name} {len(r)}" for _, name, r in obj_layers if r))


def main():
    here = Path(__file__).resolve().parent
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets"
    build(assets)


if __name__ == "__main__":
    main()
