"""Where each enemy kind of level 2 can reach the courier, and why every pick of kinds at
every spot leaves the level fair. Used by tools/check_level2_map.py.

The numbers are the game's: the enemies move by their velocities in each physics step
(60 a second) and turn in the update after it, so a turn comes one step late; the
courier's box (half 0.08 x 0.1) rests 0.115 above what it stands on. Sensors meet when
their shapes come nearer than the sum of their radii: a box has Box2D's skin of 0.01, a
circle its radius.

A spot's threat is judged for a courier who stands on the road, one who jumps (its box
rises up to 0.6125), and one who rides a still block (top 0.864):
- a flying enemy comes lowest (at 1.0 less one step) about 0.5 left of its spot: low enough
  to reach a standing courier there; it reaches a jumping courier or a rider on most of its
  path, until it switches itself off at 2.048;
- a swooping enemy zigzags between 0.9 and 1.3 (less and more one step): it never reaches a
  standing courier, and reaches a jumping one or a rider;
- walker A, rising and sinking on the road, reaches a standing courier while its box is low;
  walker B, circling, only near the bottom of its circle.

The argument (`check`): every walker spot stands on open road with a place to stand out of
its reach on each side, and from the left one a courier who sets off at the right moment
passes each kind untouched (the share of the moments that pass is reported); every airborne
spot lies over a pit, with a place on the road before it where both kinds have woken and
neither reaches, and each kind is gone (switched off, or flown past) after a bounded wait.
The zones where an enemy can reach the courier never overlap, and a place to stand lies
between each two: the courier meets the spots one at a time, so the level is fair for every
pick of kinds at every spot once it is fair for each spot's three picks alone.
"""

import math

DT = 1.0 / 60.0
SKIN = 0.01                    # Box2D's polygon radius
P_HALF_W, P_HALF_H = 0.08, 0.1
REST = 0.115                   # body above the surface it stands on
ROAD_TOP = 0.512
STAND_Y = ROAD_TOP + REST      # 0.627
JUMP_RISE = 3.5 ** 2 / 20
BLOCK_TOP = 0.864
RIDE_Y = BLOCK_TOP + REST
WAKE_WALKER = 2.048
WALK = 2.0


def box_reach(half_w, half_h):
    """Centre distances (x, y) inside which a box enemy meets the courier's box."""
    return half_w + P_HALF_W + 2 * SKIN, half_h + P_HALF_H + 2 * SKIN


def circle_meets(cx, cy, r, px, py):
    qx = min(max(cx, px - P_HALF_W), px + P_HALF_W)
    qy = min(max(cy, py - P_HALF_H), py + P_HALF_H)
    return math.hypot(cx - qx, cy - qy) < r + SKIN


# ---------------------------------------------------------------- paths, frame by frame


def flyer_path(x, y):
    """Positions after each step from the frame it wakes until it switches itself off."""
    out = []
    vx, vy = -0.7, -0.8
    diving, climbing = True, False
    while True:
        x += vx * DT
        y += vy * DT
        out.append((x, y))
        if diving:
            vx, vy = -0.7, -0.8
        elif climbing:
            vx, vy = -0.7, 0.8
        if y <= 1.0:
            diving, climbing = False, True
        if climbing and y >= 2.048:
            return out


def swooper_path(x, y, wake_x):
    """Positions after each step from the frame it wakes until it switches itself off."""
    out = []
    vx, vy = 0.0, -0.6
    dropping, zigzag, rising, sinking = True, False, False, False
    while True:
        x += vx * DT
        y += vy * DT
        out.append((x, y))
        if dropping:
            vx, vy = 0.0, -0.6
        if y <= 1.2 and dropping:
            vx, vy = 0.0, 0.0
            dropping, zigzag, rising = False, True, True
        if zigzag:
            if y >= 1.3 and rising:
                rising, sinking = False, True
            if y <= 0.9 and sinking:
                rising, sinking = True, False
        if rising:
            vx, vy = -0.5, 0.8
        elif sinking:
            vx, vy = -0.5, -0.8
        if zigzag and x <= wake_x - 10.24:
            return out


def walker_a_y(t, home):
    """Walker A's height t seconds after it woke: up from its home point to 0.46 above it,
    down to 0.06 below it, and up again, at 0.4 a second."""
    d = (0.4 * t + 0.06) % 1.04      # along its way up and down, from its lowest point
    return home - 0.06 + (d if d <= 0.52 else 1.04 - d)


def run_from(x, frames):
    """The courier's x frame by frame from a standstill at x with D held, on the road."""
    v, out = 0.0, []
    for _ in range(frames):
        v = max(0.0, v - 0.2 * 10.0 * DT)
        x += v * DT
        out.append(x)
        if v <= WALK:
            v += 0.08
    return out


# ---------------------------------------------------------------- reach of each kind


def air_reach(kind, x, y):
    """(path, standing zone, jump zone, ride zone, frames until harmless) of an airborne enemy
    woken at (x, y) by a courier 1.2 to its left. A zone is an x range of the courier's
    centre (None when the kind never reaches that courier)."""
    path = flyer_path(x, y) if kind == "flyer" else swooper_path(x, y, x - 1.2)
    if kind == "flyer":
        rx, ry = box_reach(0.14, 0.24)
    else:
        rx, ry = 0.04 + SKIN + P_HALF_W, 0.04 + SKIN + P_HALF_H

    def zone(lo_y, hi_y):
        """Where a courier whose centre is between the heights lo_y and hi_y can be met."""
        xs = [ex for ex, ey in path if lo_y - ry < ey < hi_y + ry]
        return (min(xs) - rx, max(xs) + rx) if xs else None

    return {
        "path": path,
        "standing": zone(STAND_Y, STAND_Y),
        "jumping": zone(STAND_Y, STAND_Y + JUMP_RISE),
        "riding": zone(RIDE_Y, RIDE_Y),
        "lowest": min(ey for _, ey in path),
    }


def walker_pass_share(kind, home_x, home_y, stand):
    """The share of the moments in one cycle of the walker at which a courier who sets off
    from a standstill at `stand` (left of it) runs past it untouched, and the longest wait
    for one. The walker woke when the courier came within 2.048 of it."""
    period = 2.6 if kind == "A" else math.pi
    cycle = int(round(period / DT))
    frames = int(round((home_x + 0.6 - stand) / WALK / DT)) + 60
    run = run_from(stand, frames)
    rx, ry = box_reach(0.128, 0.256)
    good = []
    for start in range(cycle):
        clear = True
        for k, px in enumerate(run):
            t = (start + k + 1) * DT
            if kind == "A":
                ay = walker_a_y(t, home_y)
                if abs(px - home_x) < rx and abs(STAND_Y - ay) < ry:
                    clear = False
                    break
            else:
                ang = 2.0 * t
                bx = home_x - 0.5 + 0.4 * math.cos(ang)
                by = home_y + 0.4 + 0.4 * math.sin(ang)
                if circle_meets(bx, by, 0.06, px, STAND_Y):
                    clear = False
                    break
            if px > home_x + 0.4:
                break
        good.append(clear)
    share = sum(good) / cycle
    # The longest run of bad moments: the longest wait at the stand.
    longest, cur = 0, 0
    for g in good + good:
        cur = 0 if g else cur + 1
        longest = max(longest, min(cur, cycle))
    return share, longest * DT


def walker_zone(kind, home_x, home_y):
    """The x range of a standing courier's centre that the walker can reach."""
    if kind == "A":
        rx, _ = box_reach(0.128, 0.256)
        return home_x - rx, home_x + rx
    xs = []
    for i in range(629):
        ang = i / 100.0
        bx = home_x - 0.5 + 0.4 * math.cos(ang)
        by = home_y + 0.4 + 0.4 * math.sin(ang)
        for px10 in range(-60, 61):
            px = bx + px10 / 100.0
            if circle_meets(bx, by, 0.06, px, STAND_Y):
                xs.append(px)
    return (min(xs), max(xs)) if xs else None


# ---------------------------------------------------------------- the argument


def check(lv, fail, ok):
    print("\nenemies: where each kind reaches the courier, and why every pick is fair")
    gaps = lv.gaps()
    walls = [(w.x, w.right) for w in lv.walls() if w.top < 1.0 and w.y > 0.0]

    def on_open_road(x0, x1):
        if any(g0 < x1 and x0 < g1 for g0, g1 in gaps):
            return False
        return not any(a < x1 and x0 < b for a, b in walls)

    zones = []      # (from, to, what): where some enemy can reach the courier
    stands = []     # places out of every reach, on the road

    for i, r in enumerate(lv.walkers):
        wx, wy = r.cx, r.cy
        za = walker_zone("A", wx, wy)
        zb = walker_zone("B", wx, wy)
        lo, hi = min(za[0], zb[0]), max(za[1], zb[1])
        left_stand, right_stand = lo - P_HALF_W - 0.1, hi + 0.1
        what = f"walker spot {i} at x {wx:.3f}"
        if not on_open_road(left_stand - 0.2, right_stand + 0.1):
            fail(f"{what}: no open road from {left_stand - 0.2:.3f} to {right_stand + 0.1:.3f}")
            continue
        if wx - left_stand >= WAKE_WALKER:
            fail(f"{what}: the place to stand left of it ({left_stand:.3f}) is out of its waking distance")
        shares = {}
        for kind in ("A", "B"):
            share, wait = walker_pass_share(kind, wx, wy, left_stand)
            shares[kind] = (share, wait)
            if share <= 0.0:
                fail(f"{what}: no moment to run past walker {kind} from {left_stand:.3f}")
        zones.append((lo, hi, what))
        stands += [left_stand, right_stand]
        ok(f"{what}: a standing courier is reached from x {lo:.3f} to {hi:.3f} (A {za[0]:.3f}..{za[1]:.3f} "
           f"when low, B {zb[0]:.3f}..{zb[1]:.3f} near its circle's bottom); standing at {left_stand:.3f} "
           f"and setting off, it passes A at {shares['A'][0]:.0%} of the moments (waits up to "
           f"{shares['A'][1]:.1f} s), B at {shares['B'][0]:.0%} (up to {shares['B'][1]:.1f} s)")

    for i, r in enumerate(lv.air):
        ax, ay = r.cx, r.cy
        what = f"airborne spot {i} at ({ax:.3f}, {ay:.3f})"
        pit = [(g0, g1) for g0, g1 in gaps if g0 < ax < g1]
        if not pit:
            fail(f"{what}: not over a pit, so it reaches the courier on open road")
            continue
        p0, p1 = pit[0]
        fl = air_reach("flyer", ax, ay)
        sw = air_reach("swooper", ax, ay)
        # Both kinds are awake once the courier is 1.28 left of the spot; it stands out of the
        # flyer's lowest reach and before the pit.
        stand_lo = ax - 1.28
        stand_hi = min(p0, fl["standing"][0] if fl["standing"] else p0) - 0.1
        if sw["standing"]:
            fail(f"{what}: a swooper reaches a standing courier at {sw['standing']}")
        if stand_hi < stand_lo or not on_open_road(stand_lo, stand_hi):
            fail(f"{what}: no place on the road from {stand_lo:.3f} to {stand_hi:.3f} to wait for it")
            continue
        stand = stand_hi
        # Harmless once switched off, or (a swooper) once 0.35 behind the courier.
        fly_wait = len(fl["path"]) * DT
        sw_wait = next((k for k, (ex, _) in enumerate(sw["path"]) if ex < stand - 0.35), len(sw["path"])) * DT
        for kind, reach in (("flyer", fl), ("swooper", sw)):
            if not reach["jumping"] or reach["jumping"][1] < p0:
                fail(f"{what}: a {kind} there never reaches a courier jumping into the pit: no threat")
        zones.append((min(fl["standing"][0], p0) if fl["standing"] else p0, p1, what))
        stands.append(stand)
        ok(f"{what}, over the pit {p0:.3f}..{p1:.3f}: a flyer comes down to {fl['lowest']:.3f} and reaches a "
           f"standing courier from {fl['standing'][0]:.3f} to {fl['standing'][1]:.3f}, a jumping one from "
           f"{fl['jumping'][0]:.3f} to {fl['jumping'][1]:.3f}; a swooper (lowest {sw['lowest']:.3f}) no standing "
           f"one, a jumping one from {sw['jumping'][0]:.3f} to {sw['jumping'][1]:.3f}; standing at "
           f"{stand_lo:.3f}..{stand_hi:.3f} the courier sees either gone after {fly_wait:.1f} s (flyer, switched "
           f"off) or {sw_wait:.1f} s (swooper, flown past), or shoots it")

    # One spot at a time: no two zones overlap, and a place to stand lies between each two.
    zones.sort()
    for (a0, a1, wa), (b0, b1, wb) in zip(zones, zones[1:]):
        between = [s for s in stands if a1 < s < b0]
        if b0 <= a1:
            fail(f"{wa} and {wb}: their reaches overlap ({a0:.3f}..{a1:.3f} and {b0:.3f}..{b1:.3f})")
        elif not between:
            fail(f"{wa} and {wb}: no place to stand between their reaches ({a1:.3f}..{b0:.3f})")
    for i, z in enumerate(lv.zones):
        x, _ = lv.respawn(z)
        inside = [w for z0, z1, w in zones if z0 - P_HALF_W < x < z1 + P_HALF_W]
        if inside:
            fail(f"checkpoint {i}: the courier comes back at x {x:.3f}, in the reach of {inside[0]}")
    ok(f"{len(zones)} reaches, none overlapping, a place to stand between each two, no (re)start point "
       f"inside one: the courier meets the spots one at a time, so every pick of kinds at every spot is "
       f"fair once each spot's three picks are")
