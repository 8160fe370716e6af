"""The level-2 map as the game builds it, its fixed numbers, and a frame-by-frame
model of play used by tools/check_level2_map.py.

World units throughout (500 map pixels a unit), y up from the map's bottom.
"""

import math

# ---------------------------------------------------------------- the game's numbers

VIEW_H = 1.8
VIEW_RIGHT = 76.8             # camera x up to 75.2, half a view 1.6
PLAYER_HALF_W, PLAYER_HALF_H = 0.08, 0.1
PLAYER_REST = 0.115           # body centre above the surface it stands on (box, skins)
DEATH_Y = 0.6                 # level 2 kills the player at body y 0.6 or below
BOB_DOWN, BOB_UP = 0.32, 0.04
WAKE = 2.048                  # bobbing blocks and walkers freeze 2.048 or more right of the player
ZONE_BACK = 0.768             # the player (re)starts this far left of a zone's anchor
RUNNER_START = (0.4, 0.82)
RUNNER_R = 0.06
HAZARD_AHEAD, HAZARD_Y, HAZARD_HALF_W, HAZARD_HALF_H = 2.56, 0.7168, 0.08, 0.128
JUMP_RISE = 3.5 ** 2 / 20     # 0.6125


class Rect:
    def __init__(self, r):
        self.x, self.y, self.w, self.h, self.name = r.x, r.y, r.w, r.h, r.name

    right = property(lambda s: s.x + s.w)
    top = property(lambda s: s.y + s.h)
    cx = property(lambda s: s.x + s.w / 2)
    cy = property(lambda s: s.y + s.h / 2)


class Level:
    """What the level-2 builder makes of the map's object layers."""

    @classmethod
    def from_map(cls, m):
        L = m["layers"]
        lv = cls()
        lv.map_w = m["width"] * m["tw"] / 500.0
        lv.map_h = m["height"] * m["th"] / 500.0
        lv.solids = [Rect(r) for r in L[3]["rects"]]
        lv.pickups = [Rect(r) for r in L[6]["rects"]]
        lv.bonus = [Rect(r) for r in L[7]["rects"]]
        lv.blocks = [Rect(r) for r in L[9]["rects"]]
        lv.air = [Rect(r) for r in L[10]["rects"]]
        lv.walkers = [Rect(r) for r in L[11]["rects"]]
        lv.goal = [Rect(r) for r in L[12]["rects"]]
        lv.zones = [Rect(r) for r in L[13]["rects"]]
        lv.tile_layers = [(i, l) for i, l in enumerate(L[:14]) if l["tag"] == "layer"]
        lv.tile_w = m["tw"] / 500.0
        lv.tile_h = m["th"] / 500.0
        lv.rows = m["height"]
        return lv

    # ---- derived

    def floor_segments(self):
        """Solids low enough to be walked on (tops within the ground band), left to right."""
        return sorted((s for s in self.solids if s.top < 0.6), key=lambda s: s.x)

    def walls(self):
        return [s for s in self.solids if s.top >= 0.6]

    def ground_top_at(self, x, half_w=0.0):
        tops = [s.top for s in self.solids if s.x < x + half_w and x - half_w < s.right]
        return max(tops) if tops else None

    def gaps(self):
        segs = self.floor_segments()
        out = []
        for a, b in zip(segs, segs[1:]):
            if b.x - a.right > 1e-6:
                out.append((a.right, b.x))
        if segs and segs[-1].right < self.map_w - 1e-6:
            out.append((segs[-1].right, self.map_w))
        return out

    def block_box(self, b):
        """The moving block's box: 10/9 of the rectangle's width, its full height, at its centre."""
        hw = b.w / 1.8
        return (b.cx - hw, b.cx + hw, b.y, b.top)

    def zone_anchor(self, z):
        return (z.x + z.w / 5, z.cy)

    def respawn(self, z):
        ax, ay = self.zone_anchor(z)
        return (ax - ZONE_BACK, ay)


# ---------------------------------------------------------------- static checks


def check_numbers(lv, m, fail, ok):
    print(f"\nmap: {m['width']} x {m['height']} tiles = {lv.map_w:.3f} x {lv.map_h:.3f} units")
    if lv.map_h < VIEW_H:
        fail(f"the map is {lv.map_h:.3f} high, the view 1.8: a black band would show")
    else:
        ok(f"the map ({lv.map_h:.3f} high) covers the 1.8-unit view")
    if lv.map_w < VIEW_RIGHT - 1e-6:
        fail(f"the map ({lv.map_w:.3f}) does not reach the last view's right edge {VIEW_RIGHT}")
    else:
        ok(f"the map reaches x {lv.map_w:.3f} (the last view ends at {VIEW_RIGHT})")

    floor = lv.floor_segments()
    for s in floor:
        if not 0.49 <= s.top <= 0.56:
            fail(f"ground at x {s.x:.3f}..{s.right:.3f} has its top at {s.top:.3f}, outside [0.49, 0.56]")
    tops = sorted({round(s.top, 3) for s in floor})
    ok(f"{len(floor)} ground segments, tops {tops}; walls and kerbs: {len(lv.walls())}")

    # the runner: ground under it, a wall on its left, a kerb it cannot roll over on its right
    rx, ry = RUNNER_START
    top = lv.ground_top_at(rx)
    if top is None or top > 0.6:
        fail(f"no ground under the runner at x {rx}")
    left = [w for w in lv.walls() if w.right <= rx - RUNNER_R + 1e-6 and w.top > ry]
    right = [w for w in lv.walls() if w.x >= rx + RUNNER_R - 1e-6]
    right_gaps = [g for g in lv.gaps() if g[0] > rx]
    pen_end = min(w.x for w in right) if right else None
    if not left:
        fail("no wall on the runner's left")
    elif pen_end is None or (right_gaps and right_gaps[0][0] < pen_end) or \
            min(w.top for w in right if w.x == pen_end) - top < RUNNER_R * 2:
        fail("no kerb between the runner and the first gap that the runner cannot roll over")
    else:
        wl = max(left, key=lambda w: w.right)
        kerb = min(right, key=lambda w: w.x)
        ok(f"runner at {RUNNER_START}: ground top {top:.3f}, wall on its left up to x {wl.right:.3f}, "
           f"kerb {kerb.top - top:.3f} high at x {kerb.x:.3f} before the first gap at {right_gaps[0][0]:.3f}")

    # start and respawn points
    for i, z in enumerate(lv.zones):
        x, y = lv.respawn(z)
        under = lv.ground_top_at(x, PLAYER_HALF_W)
        inside = [w for w in lv.walls() if w.x < x + PLAYER_HALF_W and x - PLAYER_HALF_W < w.right
                  and w.y < y + PLAYER_HALF_H and y - PLAYER_HALF_H < w.top]
        full = all(lv.ground_top_at(xx) is not None for xx in (x - PLAYER_HALF_W, x + PLAYER_HALF_W))
        what = "start" if i == 0 else f"checkpoint {i}"
        if under is None or not full or under > 0.6 or inside or y - PLAYER_HALF_H < under:
            fail(f"{what}: the (re)start point ({x:.3f}, {y:.3f}) is not over open ground")
        elif i == 0 and x - PLAYER_HALF_W <= rx + RUNNER_R:
            fail(f"the start point x {x:.3f} is not right of the runner")
        else:
            ok(f"{what}: anchor ({lv.zone_anchor(z)[0]:.3f}, {lv.zone_anchor(z)[1]:.3f}), "
               f"(re)start ({x:.3f}, {y:.3f}) over ground")

    # blocks
    for i, b in enumerate(lv.blocks):
        x0, x1, _, btop = lv.block_box(b)
        low = btop - BOB_DOWN
        if low + PLAYER_REST <= DEATH_Y:
            fail(f"block {i} at x {b.cx:.3f}: a rider at its lowest bob ({low:.3f}) dies")
        if btop + BOB_UP > 0.512 + JUMP_RISE - 0.15:
            fail(f"block {i} at x {b.cx:.3f}: top {btop:.3f} too high to jump onto from the road")
    if lv.blocks:
        ok(f"{len(lv.blocks)} blocks, tops {sorted({round(lv.block_box(b)[3], 3) for b in lv.blocks})}: "
           f"a rider stays above {DEATH_Y} at the lowest bob, and the tops can be jumped onto")

    # gaps
    for g0, g1 in lv.gaps():
        width = g1 - g0
        inside = [b for b in lv.blocks if g0 < b.cx < g1]
        if not inside and width > 1.3 and g1 < lv.map_w - 1e-6:
            fail(f"gap {g0:.3f}..{g1:.3f} ({width:.3f}) is too wide to jump and has no block")
        if inside:
            pts = [g0] + sorted(c for b in inside for c in lv.block_box(b)[:2]) + [g1]
            spans = [pts[k + 1] - pts[k] for k in range(0, len(pts) - 1, 2)]
            if g1 < lv.map_w - 1e-6 and max(spans) > 1.3:
                fail(f"gap {g0:.3f}..{g1:.3f}: a span of {max(spans):.3f} between its blocks")
    ok("gaps: " + ", ".join(f"{g1 - g0:.3f}" + (f" ({sum(1 for b in lv.blocks if g0 < b.cx < g1)} blocks)"
                                                 if any(g0 < b.cx < g1 for b in lv.blocks) else "")
                            for g0, g1 in lv.gaps()))

    # goal line and the finishing block
    if len(lv.goal) != 1:
        fail(f"layer 12 has {len(lv.goal)} goal lines")
    else:
        g = lv.goal[0]
        last = lv.blocks[-1]
        x0, x1, _, btop = lv.block_box(last)
        if g.right >= VIEW_RIGHT:
            fail(f"the goal line ends at {g.right:.3f}, past the last view ({VIEW_RIGHT})")
        if not (x0 <= g.x and g.right <= x1 and g.y <= btop - BOB_DOWN + PLAYER_REST
                and g.top >= btop + BOB_UP + PLAYER_REST):
            fail("the goal line is not over the last block, reachable by a rider at every bob height")
        else:
            ok(f"goal line x {g.x:.3f}..{g.right:.3f}, y {g.y:.3f}..{g.top:.3f}, over the last block "
               f"(x {x0:.3f}..{x1:.3f}, top {btop:.3f}), which glides right at the finish")

    check_clear_tiles(lv, fail, ok)


def check_clear_tiles(lv, fail, ok):
    """Tile layers lie over the sprites: no tile above the ground top (y 0.512), except the walls'
    own pictures, where no sprite goes."""
    wall_cells = set()
    for w in lv.walls():
        for c in range(int(round(w.x / lv.tile_w)), int(round(w.right / lv.tile_w))):
            for r in range(int(round(w.y / lv.tile_h)), int(round(w.top / lv.tile_h))):
                wall_cells.add((c, r))
    bad = []
    for idx, layer in lv.tile_layers:
        for r, row in enumerate(layer["rows"]):
            for c, gid in enumerate(row):
                if gid and (r + 1) * lv.tile_h > 0.512 + 1e-6 and (c, r) not in wall_cells:
                    bad.append((idx, c, r))
    if bad:
        fail(f"tiles above the ground top outside the walls, where sprites show: {bad[:10]}")
    else:
        ok("every tile above the ground top is a wall's own picture: sprites are never covered")


# ---------------------------------------------------------------- play


def check_play(lv, fail, ok):
    print("\nplay: (the frame-by-frame model comes in the next version)")
