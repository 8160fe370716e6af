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
#
# One frame as the level-2 screen runs it: the player's update (level-2 fall death), the physics step
# (gravity 10, kinematic blocks and enemies moved by their velocities, the player's box against the ground,
# walls and blocks with Box2D-like friction, sensor contacts), the keys (impulses 0.08 and 3.5 on a body
# of mass 1), the hazard timer, then the enemies', blocks' and hazards' own updates, which set the
# velocities of the next step.

import copy
import random

DT = 1.0 / 60.0
G = 10.0
PUSH, MAX_V, JUMP = 0.08, 2.0, 3.5
MU_GROUND = math.sqrt(0.2 * 0.2)
MU_BLOCK = math.sqrt(0.2 * 0.5)
SKIN = PLAYER_REST - PLAYER_HALF_H
# Box2D's polygon radius: two sensors meet when their shapes come nearer than the sum of
# their radii (a box has this skin, a circle its radius), so an enemy reaches 0.01 further
# for each box in the pair.
POLY_SKIN = 0.01


def box_box(a, b):
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def box_circle(a, cx, cy, r):
    qx = min(max(cx, a[0]), a[1])
    qy = min(max(cy, a[2]), a[3])
    return (qx - cx) ** 2 + (qy - cy) ** 2 < r * r


class Block:
    def __init__(self, rect, bobbing):
        self.hw = rect.w / 1.8
        self.hh = rect.h / 2
        self.x, self.y = rect.cx, rect.cy
        self.home = self.y
        self.vx = self.vy = 0.0
        self.bobbing = bobbing
        self.down, self.up = True, False
        self.simulated = True

    def box(self):
        return (self.x - self.hw, self.x + self.hw, self.y - self.hh, self.y + self.hh)

    def update(self, px):
        if self.bobbing:
            self.simulated = self.x - px < WAKE
        if self.y >= self.home + BOB_UP and self.up:
            self.down, self.up = True, False
        if self.y <= self.home - BOB_DOWN and self.down:
            self.down, self.up = False, True
        if self.bobbing:
            self.vy = -0.2 if self.down else 0.2


class Flyer:
    kind = "flyer"

    def __init__(self, rect):
        self.x, self.y = rect.cx, rect.cy
        self.vx = self.vy = 0.0
        self.asleep, self.diving, self.climbing, self.simulated = True, False, False, True

    def update(self, px, py):
        if self.x - px <= 1.28 and self.asleep:
            self.asleep, self.diving = False, True
        if not self.asleep:
            if self.diving:
                self.vx, self.vy = -0.7, -0.8
            elif self.climbing:
                self.vx, self.vy = -0.7, 0.8
            if self.y <= 1.0:
                self.diving, self.climbing = False, True
            if self.climbing and self.y >= 2.048:
                self.climbing, self.simulated = False, False

    def hits(self, pbox):
        r = 2 * POLY_SKIN
        return self.simulated and box_box(pbox, (self.x - 0.14 - r, self.x + 0.14 + r, self.y - 0.24 - r,
                                                 self.y + 0.24 + r))


class Swooper:
    kind = "swooper"

    def __init__(self, rect):
        self.x, self.y = rect.cx, rect.cy
        self.vx = self.vy = 0.0
        self.asleep, self.dropping, self.zigzag, self.rising, self.sinking = True, False, False, False, False
        self.simulated = True
        self.wake_x = None

    def update(self, px, py):
        if self.x - px <= 2.56 and self.asleep:
            self.asleep, self.dropping, self.wake_x = False, True, px
        if not self.asleep:
            if self.dropping:
                self.vx, self.vy = 0.0, -0.6
            if self.y <= 1.2 and self.dropping:
                self.vx, self.vy = 0.0, 0.0
                self.dropping, self.zigzag, self.rising = False, True, True
            if self.zigzag:
                if self.y >= 1.3 and self.rising:
                    self.rising, self.sinking = False, True
                if self.y <= 0.9 and self.sinking:
                    self.rising, self.sinking = True, False
            if self.rising:
                self.vx, self.vy = -0.5, 0.8
            elif self.sinking:
                self.vx, self.vy = -0.5, -0.8
            if self.zigzag and self.x <= self.wake_x - 10.24:
                self.zigzag, self.simulated = False, False

    def hits(self, pbox):
        return self.simulated and box_circle(pbox, self.x, self.y, 0.04 + POLY_SKIN)


class WalkerA:
    kind = "walker A"

    def __init__(self, rect):
        self.x, self.y = rect.cx, rect.cy
        self.ay = self.y
        self.vx = self.vy = 0.0
        self.dormant, self.up, self.down, self.simulated = True, True, False, True

    def update(self, px, py):
        if self.x - px < WAKE:
            self.dormant, self.simulated = False, True
        else:
            self.simulated = False
        if self.y >= self.ay + 0.46 and self.up:
            self.up, self.down = False, True
        if self.y <= self.ay - 0.06 and self.down:
            self.up, self.down = True, False
        if not self.dormant:
            self.vy = -0.4 if self.down else (0.4 if self.up else self.vy)

    def hits(self, pbox):
        r = 2 * POLY_SKIN
        return self.simulated and box_box(pbox, (self.x - 0.128 - r, self.x + 0.128 + r, self.y - 0.256 - r,
                                                 self.y + 0.256 + r))


class WalkerB:
    kind = "walker B"

    def __init__(self, rect):
        self.ax, self.ay = rect.cx, rect.cy
        self.x, self.y = self.ax, self.ay
        self.vx = self.vy = 0.0
        self.angle = 0.0
        self.dormant, self.simulated = True, True

    def update(self, px, py):
        if self.x - px < WAKE:
            self.dormant, self.simulated = False, True
        else:
            self.simulated = False
        if not self.dormant:
            self.angle += DT * 2.0
            self.x = self.ax - 0.5 + 0.4 * math.cos(self.angle)
            self.y = self.ay + 0.4 + 0.4 * math.sin(self.angle)

    def hits(self, pbox):
        return self.simulated and box_circle(pbox, self.x, self.y, 0.06 + POLY_SKIN)


AIR_KINDS = (Flyer, Swooper, None)       # the builder's pick r = 0, 1, 2 for layer 10
WALKER_KINDS = (WalkerB, WalkerA, None)  # and for layer 11


class Sim:
    """The state of one level-2 screen."""

    def __init__(self, lv, air_picks, walker_picks, bobbing, start):
        self.lv = lv
        self.ground = [(s.x, s.right, s.y, s.top) for s in lv.solids]
        self.goal = [(g.x, g.right, g.y, g.top) for g in lv.goal]
        self.blocks = [Block(b, bob) for b, bob in zip(lv.blocks, bobbing)]
        self.enemies = [AIR_KINDS[k](r) for r, k in zip(lv.air, air_picks) if AIR_KINDS[k]]
        self.enemies += [WALKER_KINDS[k](r) for r, k in zip(lv.walkers, walker_picks) if WALKER_KINDS[k]]
        self.x, self.y = start
        self.vx = self.vy = 0.0
        self.prev_state = "STANDING"
        self.on = None              # what the player stands on: None, "ground" or a Block
        self.hazards = []           # [x, enabled]
        self.timer = 0.0
        self.t = 0.0
        self.hurt = None
        self.dead = False
        self.finished = None
        self.finish_block = self.blocks[-1]
        self.taken = set()
        self.bonus_taken = set()
        self.log = []

    def pbox(self, x=None, y=None):
        x = self.x if x is None else x
        y = self.y if y is None else y
        return (x - PLAYER_HALF_W, x + PLAYER_HALF_W, y - PLAYER_HALF_H, y + PLAYER_HALF_H)

    def state(self):
        if self.dead:
            return "DEAD"
        if isinstance(self.on, Block):
            return "RUNNING" if self.vx != 0 and not self.finished else "STANDING"
        if self.vy > 1e-9 or (self.vy < -1e-9 and self.prev_state == "JUMPING"):
            return "JUMPING"
        if self.vy < -1e-9:
            return "FALLING"
        return "RUNNING" if self.vx != 0 else "STANDING"

    # ---- one frame

    def frame(self, keys):
        """keys: a set of "D", "A", "J" (jump went down)."""
        if self.y <= DEATH_Y and not self.finished:
            self.dead = True
            return
        self.prev_state = self.state()
        self.step()
        self.t += DT
        if not self.finished:
            st = self.state()
            if "J" in keys and st not in ("JUMPING", "FALLING"):
                self.vy += JUMP
                self.on = None
            if "D" in keys and self.vx <= MAX_V:
                self.vx += PUSH
            if "A" in keys and self.vx >= -MAX_V:
                self.vx -= PUSH
        self.timer += DT
        if self.timer >= 5.0:
            self.hazards.append([self.x + HAZARD_AHEAD, True])
            self.timer = 0.0
        for e in self.enemies:
            if not isinstance(e, (WalkerA, WalkerB)):
                e.update(self.x, self.y)
        for b in self.blocks:
            b.update(self.x)
        for e in self.enemies:
            if isinstance(e, (WalkerA, WalkerB)):
                e.update(self.x, self.y)
        self.hazards = [h for h in self.hazards if self.x - h[0] < 3.84]

    def step(self):
        for b in self.blocks:
            if b.simulated:
                b.x += b.vx * DT
                b.y += b.vy * DT
        for e in self.enemies:
            if e.simulated:
                e.x += e.vx * DT
                e.y += e.vy * DT
        for h in self.hazards:
            h[0] -= 0.9 * DT
        solids = [(s, None) for s in self.ground] + [(b.box(), b) for b in self.blocks if b.simulated]
        self.vy -= G * DT
        nx, ny = self.x + self.vx * DT, self.y + self.vy * DT
        bottom = self.y - PLAYER_HALF_H - SKIN
        support = None
        for box, blk in solids:
            x0, x1, y0, y1 = box
            if not (nx + PLAYER_HALF_W > x0 and nx - PLAYER_HALF_W < x1):
                continue
            svy = blk.vy if blk else 0.0
            if bottom >= y1 - svy * DT - 0.03 and ny - PLAYER_HALF_H - SKIN < y1 and self.vy <= svy + 1e-9 + 0.5:
                if support is None or y1 > support[0]:
                    support = (y1, blk, svy)
        if support is not None:
            top, blk, svy = support
            ny = top + PLAYER_REST
            self.vy = svy if self.vy < svy else self.vy
            if self.vy > svy + 1e-6 and self.vy > 1.0:
                pass
            else:
                self.vy = svy
            self.on = blk if blk else "ground"
        else:
            self.on = None
        # side walls and heads
        for box, blk in solids:
            x0, x1, y0, y1 = box
            if ny - PLAYER_HALF_H < y1 - 0.02 and ny + PLAYER_HALF_H > y0 + 0.02:
                if self.x + PLAYER_HALF_W <= x0 + 1e-6 < nx + PLAYER_HALF_W:
                    nx, self.vx = x0 - PLAYER_HALF_W, 0.0
                elif self.x - PLAYER_HALF_W >= x1 - 1e-6 > nx - PLAYER_HALF_W:
                    nx, self.vx = x1 + PLAYER_HALF_W, 0.0
                elif nx + PLAYER_HALF_W > x0 and nx - PLAYER_HALF_W < x1 and self.vy > 0 \
                        and self.y + PLAYER_HALF_H <= y0 + 1e-6:
                    ny, self.vy = y0 - PLAYER_HALF_H - SKIN, 0.0
        if self.on is not None:
            mu = MU_BLOCK if isinstance(self.on, Block) else MU_GROUND
            svx = self.on.vx if isinstance(self.on, Block) else 0.0
            rel = self.vx - svx
            dv = mu * G * DT
            rel = math.copysign(max(0.0, abs(rel) - dv), rel)
            self.vx = svx + rel
        self.x, self.y = nx, ny
        # sensors
        pb = self.pbox()
        for h in self.hazards:
            hb = (h[0] - HAZARD_HALF_W, h[0] + HAZARD_HALF_W, HAZARD_Y - HAZARD_HALF_H, HAZARD_Y + HAZARD_HALF_H)
            if h[1] and any(box_box(hb, g) for g in self.ground):
                h[1] = False
            if h[1] and box_box(pb, hb) and self.hurt is None:
                self.hurt = ("hazard", round(self.x, 3), round(self.t, 2))
        for e in self.enemies:
            if self.hurt is None and e.hits(pb):
                self.hurt = (e.kind, round(self.x, 3), round(self.t, 2))
        for i, p in enumerate(self.lv.pickups):
            if abs(p.cx - self.x) < 0.3 and i not in self.taken and box_box(pb, (p.cx - p.w / 5, p.cx + p.w / 5, p.cy - p.h / 5, p.cy + p.h / 5)):
                self.taken.add(i)
        for i, p in enumerate(self.lv.bonus):
            if abs(p.cx - self.x) < 0.3 and i not in self.bonus_taken and box_box(pb, (p.cx - p.w / 5, p.cx + p.w / 5, p.cy - p.h / 5,
                                                          p.cy + p.h / 5)):
                self.bonus_taken.add(i)
        if self.finished is None and any(box_box(pb, g) for g in self.goal):
            self.finished = (round(self.t, 2), round(self.x, 3))
            self.finish_block.bobbing = False
            self.finish_block.vx, self.finish_block.vy = 0.3, 0.0

    def ok(self):
        return self.hurt is None and not self.dead


# ---------------------------------------------------------------- the scripted player

class Segment:
    """From a stop on the road, cross the next obstacles and stop at the next stop."""

    def __init__(self, x_from, x_to, jumps, walker_xs, last=False):
        self.x_from, self.x_to, self.jumps, self.walker_xs, self.last = x_from, x_to, jumps, walker_xs, last


RUN_UP = 0.96    # a stop this far before a gap wakes a flyer 0.3 past the gap's edge (it wakes at 1.28)


def plan_segments(lv, x_start):
    """Stops: RUN_UP before each gap, kerb or walker spot (merged when they lie close together), so each
    segment crosses one group of obstacles from a standstill."""
    obstacles = [(g0, g1, "gap") for g0, g1 in lv.gaps()]
    obstacles += [(w.x, w.right, "kerb") for w in lv.walls() if w.top < 1.0]
    obstacles += [(w.cx - 1.0, w.cx + 0.25, "walker") for w in lv.walkers]
    obstacles.sort()
    obstacles = [o for o in obstacles if o[1] > x_start + 0.3]
    groups = []
    for o in obstacles:
        if groups and o[0] - max(g[1] for g in groups[-1]) < RUN_UP + 0.1:
            groups[-1].append(o)
        else:
            groups.append([o])
    segs = []
    x = x_start
    for k, grp in enumerate(groups):
        stop = max(o[1] for o in grp) + 0.35 if k + 1 == len(groups) else None
        nxt = groups[k + 1][0][0] - RUN_UP if k + 1 < len(groups) else None
        to = nxt if nxt is not None else stop
        jumps = [(o[0], o[1], o[2]) for o in grp]
        walkers = [w.cx for w in lv.walkers if x - 0.5 < w.cx < to + 1.0]
        segs.append(Segment(x, to, jumps, walkers, last=nxt is None))
        x = to
    return segs


def go(sim, seg, variant):
    """Walk right through the segment's obstacles and stop at its end; `variant` bit 0 jumps each walker
    spot instead of walking through. Returns True when the segment ends standing, unhurt."""
    t_end = sim.t + (seg.x_to - sim.x) / 1.5 + (5.0 if seg.last else 2.0)
    jumped = set()
    while sim.t < t_end:
        if not sim.ok():
            return False
        keys = set()
        standing = sim.on is not None and sim.state() not in ("JUMPING", "FALLING")
        if seg.last:
            g0 = seg.jumps[-1][0]
            if sim.finished:
                if sim.t > sim.finished[0] + 3.1:
                    return isinstance(sim.on, Block)
                sim.frame(keys)
                continue
            if isinstance(sim.on, Block) and sim.on is sim.finish_block:
                if sim.vx < 0.6:
                    keys.add("D")
            elif sim.vx < 1.0:
                keys.add("D")
            if standing and sim.on == "ground" and sim.x >= g0 - 0.03:
                keys.add("J")
            sim.frame(keys)
            continue
        if sim.x < seg.x_to - 0.3:
            keys.add("D")
        elif sim.vx > 0.02:
            keys.add("A")
        elif standing and sim.on == "ground" and abs(sim.vx) <= 0.02:
            return True
        if standing:
            if isinstance(sim.on, Block) and sim.vx > 0.5:
                keys.add("J")
            for g0, g1, kind in seg.jumps:
                if kind == "gap":
                    has_block = any(g0 < b.x < g1 for b in sim.blocks)
                    back = 0.1 if has_block else 0.3
                    if g0 - back <= sim.x < g0 - back + 0.1 and sim.on == "ground":
                        keys.add("J")
                elif kind == "kerb":
                    if g0 - 0.6 <= sim.x < g0 - 0.35:
                        keys.add("J")
            if variant & 1:
                for wx in seg.walker_xs:
                    if wx not in jumped and wx - 1.0 <= sim.x < wx - 0.8 and sim.on == "ground":
                        keys.add("J")
                        jumped.add(wx)
            for h in sim.hazards:
                if h[1] and 0.85 <= h[0] - sim.x <= 1.05 and sim.on == "ground":
                    keys.add("J")
        sim.frame(keys)
    return False


def wait(sim, seconds):
    """Stand still for `seconds`, jumping in place over a hazard when standing would be hurt."""
    t_end = sim.t + seconds
    while sim.t < t_end - 1e-9:
        if not sim.ok():
            return False
        keys = set()
        near = [h for h in sim.hazards if h[1] and -0.2 < h[0] - sim.x < 1.0]
        if near and sim.on is not None and sim.state() not in ("JUMPING", "FALLING"):
            idle = copy.deepcopy(sim)
            for _ in range(50):
                idle.frame(set())
            if not idle.ok():
                trial = copy.deepcopy(sim)
                trial.frame({"J"})
                for _ in range(50):
                    trial.frame(set())
                if trial.ok():
                    keys.add("J")
        sim.frame(keys)
    return sim.ok()


def step_back(sim, distance):
    """Walk left by about `distance` and stop (to wait somewhere a hazard can be jumped in place)."""
    x_to = sim.x - distance
    t_end = sim.t + 3.0
    while sim.t < t_end and sim.ok():
        if sim.x > x_to + 0.3:
            sim.frame({"A"})
        elif sim.vx < -0.02:
            sim.frame({"D"})
        else:
            return True
    return False


def play(lv, air_picks, walker_picks, bobbing, zone=0, log=None):
    """Plays the level from zone `zone`; returns (result, sim, waits)."""
    start = lv.respawn(lv.zones[zone])
    sim = Sim(lv, air_picks, walker_picks, bobbing, start)
    for _ in range(30):             # settle onto the road
        sim.frame(set())
    waits = []
    for seg in plan_segments(lv, sim.x):
        done = False
        for back in (0.0, 0.7, 1.4):
            for w10 in range(0, 61, 2):
                for variant in (0, 1):
                    trial = copy.deepcopy(sim)
                    if (back == 0 or step_back(trial, back)) and wait(trial, w10 / 10.0) and go(trial, seg, variant) \
                            and (seg.last or wait(copy.deepcopy(trial), 1.5)):
                        sim = trial
                        done = True
                        waits.append((round(seg.x_from, 2), w10 / 10.0, variant, back))
                        break
                if done:
                    break
            if done:
                break
        if not done:
            return ("stuck", sim, waits, seg)
    return ("finished" if sim.finished else "stopped", sim, waits, None)


def check_play(lv, fail, ok):
    print("\nplay:")
    n_air, n_walk, n_blk = len(lv.air), len(lv.walkers), len(lv.blocks)
    configs = [("no enemies, still blocks", [2] * n_air, [2] * n_walk, [False] * n_blk)]
    for a in (0, 1):
        for bob in (False, True):
            configs.append((f"every air spot a {AIR_KINDS[a].kind}, every walker spot a {WALKER_KINDS[a].kind}, "
                            f"{'every block bobbing' if bob else 'still blocks'}", [a] * n_air, [a] * n_walk,
                            [bob] * n_blk))
    rnd = random.Random(2024)
    for i in range(6):
        configs.append((f"drawn as the game draws them ({i})", [rnd.randrange(3) for _ in range(n_air)],
                        [rnd.randrange(3) for _ in range(n_walk)], [rnd.randrange(100) % 4 == 0 for _ in range(n_blk)]))
    for name, ap, wp, bob in configs:
        res, sim, waits, seg = play(lv, ap, wp, bob)
        if res != "finished":
            fail(f"{name}: the scripted player is {res} at x {sim.x:.3f} (t {sim.t:.1f} s), segment from "
                 f"{seg.x_from if seg else 0:.2f}; hurt {sim.hurt}")
        else:
            total_wait = sum(w[1] for w in waits)
            ok(f"{name}: finished unhurt at t {sim.finished[0]:.1f} s (waited {total_wait:.1f} s), "
               f"pickups {len(sim.taken)}/{len(lv.pickups)}, bonus {len(sim.bonus_taken)}/{len(lv.bonus)}")
    for zone in range(1, len(lv.zones)):
        for a in (0, 1):
            res, sim, waits, seg = play(lv, [a] * n_air, [a] * n_walk, [a == 1] * n_blk, zone=zone)
            name = f"from checkpoint {zone}, every spot its kind {a}"
            if res != "finished":
                fail(f"{name}: the scripted player is {res} at x {sim.x:.3f}; hurt {sim.hurt}")
            else:
                ok(f"{name}: finished unhurt after {sim.finished[0]:.1f} s")
