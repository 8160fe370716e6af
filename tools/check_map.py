#!/usr/bin/python3
"""Checks the level-1 map and argues that the auto-run can win it.

  tools/check_map.py [assets/maps/level1.tmx]

1. Parses the TMX (and its external .tsx tilesets): tile data as CSV or
   base64 (plain, zlib or gzip).
2. Checks the layer list by index: 0-2 tile layers, 3-8 object layers holding
   only rectangles; every tile gid resolves to a tileset picture that exists;
   the collapsing floor (layer 1) uses image-collection tiles of 128 x 128.
3. Checks the level's fixed numbers: ground top at 0.512 under the start point
   (0.896) and the goal runner (0.26), ground past x 103 with a closing wall,
   the goal line just left of x 100.096 where the goal runner leaps, ground
   under the runner's way in from x 102.0, the map wide enough for the camera
   stop at x 99.0, enemies standing so that their sprite rests on the ground.
4. Simulates the auto-run (a frame-by-frame point-mass model of the player:
   60 steps a second, gravity 10, run impulse 0.1 while vx <= 2.0, ground
   friction, jump impulse 3.5) with a scripted player who jumps blocks, pits
   and bonus pickups and shoots enemies, and prints each action, the window of
   take-off points that clear each jump, and the result.

Exit status 0 when every check passes and the scripted run reaches the goal.
"""

import base64
import gzip
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

PX = 500.0          # pixels per world unit
TILE = 128
FLIP_MASK = 0x1FFFFFFF

EXPECTED_LAYERS = [
    (0, "layer", "background"), (1, "layer", "collapsing floor"), (2, "layer", "free tiles"),
    (3, "objectgroup", "pickups"), (4, "objectgroup", "goal line"), (5, "objectgroup", "fixed blocks"),
    (6, "objectgroup", "enemies"), (7, "objectgroup", "bonus pickups"), (8, "objectgroup", "ground and walls"),
]

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL:", msg)


def ok(msg):
    print("ok:  ", msg)


# ---------------------------------------------------------------- parsing

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def load_tileset(elem, base_dir):
    first = int(elem.get("firstgid"))
    src = elem.get("source")
    ts_dir = base_dir
    if src:
        path = (base_dir / src).resolve()
        ts_root = ET.parse(path).getroot()
        ts_dir = path.parent
    else:
        ts_root = elem
    tiles = {}
    image = ts_root.find("image")
    count = int(ts_root.get("tilecount"))
    tw, th = int(ts_root.get("tilewidth")), int(ts_root.get("tileheight"))
    if image is not None:
        img_path = ts_dir / image.get("source")
        w, h = png_size(img_path)
        columns = int(ts_root.get("columns"))
        for i in range(count):
            tiles[i] = (img_path, (i % columns) * tw, (i // columns) * th, tw, th, w, h)
        kind = "single image"
    else:
        for t in ts_root.findall("tile"):
            im = t.find("image")
            img_path = ts_dir / im.get("source")
            w, h = png_size(img_path)
            tiles[int(t.get("id"))] = (img_path, 0, 0, w, h, w, h)
        kind = "image collection"
    return {"first": first, "name": ts_root.get("name"), "tiles": tiles, "kind": kind, "count": count}


def decode_data(data, width, height):
    enc = data.get("encoding")
    comp = data.get("compression")
    if enc == "csv":
        gids = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    elif enc == "base64":
        raw = base64.b64decode(data.text.strip())
        if comp == "zlib":
            raw = zlib.decompress(raw)
        elif comp == "gzip":
            raw = gzip.decompress(raw)
        elif comp:
            raise ValueError(f"unsupported compression {comp}")
        gids = list(struct.unpack(f"<{len(raw) // 4}I", raw))
    elif enc is None:
        gids = [int(t.get("gid", 0)) for t in data.findall("tile")]
    else:
        raise ValueError(f"unknown encoding {enc}")
    if len(gids) != width * height:
        raise ValueError(f"tile data has {len(gids)} entries, expected {width * height}")
    # rows[r] is the row r from the bottom
    rows_top_down = [gids[r * width:(r + 1) * width] for r in range(height)]
    return list(reversed(rows_top_down))


class Rect:
    def __init__(self, x, y, w, h, name):
        self.x, self.y, self.w, self.h, self.name = x, y, w, h, name   # world units, y = bottom

    @property
    def right(self):
        return self.x + self.w

    @property
    def top(self):
        return self.y + self.h

    @property
    def cx(self):
        return self.x + self.w / 2

    @property
    def cy(self):
        return self.y + self.h / 2


def load_map(path):
    root = ET.parse(path).getroot()
    m = {
        "width": int(root.get("width")), "height": int(root.get("height")),
        "tw": int(root.get("tilewidth")), "th": int(root.get("tileheight")),
        "tilesets": [load_tileset(t, path.parent) for t in root.findall("tileset")],
        "layers": [],
    }
    map_h_px = m["height"] * m["th"]
    for child in root:
        if child.tag not in ("layer", "objectgroup", "imagelayer", "group"):
            continue
        entry = {"tag": child.tag, "name": child.get("name")}
        if child.tag == "layer":
            entry["rows"] = decode_data(child.find("data"), int(child.get("width")), int(child.get("height")))
        elif child.tag == "objectgroup":
            rects, others = [], []
            for o in child.findall("object"):
                kinds = [c.tag for c in o if c.tag in ("ellipse", "polygon", "polyline", "point", "text")]
                if kinds or o.get("gid") or o.get("width") is None:
                    others.append(o.get("id"))
                    continue
                x, y = float(o.get("x")), float(o.get("y"))
                w, h = float(o.get("width")), float(o.get("height"))
                rects.append(Rect(x / PX, (map_h_px - y - h) / PX, w / PX, h / PX, o.get("name") or ""))
            entry["rects"] = rects
            entry["others"] = others
        m["layers"].append(entry)
    return m


def resolve(m, gid):
    gid &= FLIP_MASK
    best = None
    for ts in m["tilesets"]:
        if ts["first"] <= gid:
            best = ts
    if best is None:
        return None, None
    return best, best["tiles"].get(gid - best["first"])


# ---------------------------------------------------------------- static checks

def check_structure(m):
    layers = m["layers"]
    if len(layers) < 9:
        fail(f"the map has {len(layers)} top-level layers, 9 are needed")
        return False
    for idx, tag, role in EXPECTED_LAYERS:
        L = layers[idx]
        if L["tag"] != tag:
            fail(f"layer {idx} ({role}) is a {L['tag']}, expected {tag}")
        else:
            extra = ""
            if tag == "objectgroup":
                extra = f", {len(L['rects'])} rectangles"
                if L["others"]:
                    fail(f"layer {idx} ({role}) holds objects that are not rectangles: ids {L['others']}")
                for r in L["rects"]:
                    if r.w <= 0 or r.h <= 0:
                        fail(f"layer {idx}: rectangle with no area at x {r.x:.3f}")
            ok(f"layer {idx} '{L['name']}' is a {tag} ({role}){extra}")
    if len(layers) > 9:
        print(f"note: {len(layers) - 9} further layers after index 8")
    if (m["tw"], m["th"]) != (TILE, TILE):
        fail(f"tiles are {m['tw']} x {m['th']}, expected {TILE} x {TILE}")
    return True


def check_tiles(m):
    missing = set()
    unresolved = 0
    used = 0
    for idx, L in enumerate(m["layers"][:3]):
        for r, row in enumerate(L["rows"]):
            for c, gid in enumerate(row):
                if gid == 0:
                    continue
                used += 1
                ts, tile = resolve(m, gid)
                if tile is None:
                    unresolved += 1
                    continue
                if not tile[0].exists():
                    missing.add(str(tile[0]))
                if idx == 1:
                    if ts["kind"] != "image collection":
                        fail(f"floor tile at ({c}, {r}) comes from a single-image tileset '{ts['name']}'")
                    if (tile[3], tile[4]) != (TILE, TILE):
                        fail(f"floor tile at ({c}, {r}) is {tile[3]} x {tile[4]}, expected {TILE} x {TILE}")
    if unresolved:
        fail(f"{unresolved} tile gids resolve to no tileset tile")
    if missing:
        fail(f"missing tile pictures: {sorted(missing)}")
    if not unresolved and not missing:
        ok(f"{used} tiles in layers 0-2 resolve to existing pictures "
           f"({', '.join(ts['name'] + ': ' + ts['kind'] for ts in m['tilesets'])})")


def ground_top_at(ground, x):
    tops = [g.top for g in ground if g.x <= x <= g.right and g.name != "wall"]
    return max(tops) if tops else None


def check_numbers(m):
    L = m["layers"]
    ground = L[8]["rects"]
    floor = L[1]["rows"]
    width_u = m["width"] * TILE / PX
    height_u = m["height"] * TILE / PX
    print(f"map: {m['width']} x {m['height']} tiles = {width_u:.3f} x {height_u:.3f} units")
    view_h_px = 1.8 * PX
    if m["height"] * m["th"] < view_h_px:
        fail(f"the map ({m['height'] * m['th']} px high) does not cover the view's {view_h_px:.0f} px")
    else:
        ok(f"map covers the view's height ({m['height'] * m['th']} >= {view_h_px:.0f} px)")
    if width_u < 99.0 + 1.6:
        fail(f"the map ({width_u:.3f}) does not reach the right edge of the last camera view (100.6)")
    else:
        ok(f"map reaches past the last camera view (99.0 + 1.6 = 100.6)")
    if m["width"] <= 387:
        fail("the floor must have columns up to 387")

    for label, x, y_centre, half_h in (("player start", 0.896, 0.61, 0.1), ("goal runner rest", 0.26, 0.694, 0.1)):
        top = ground_top_at(ground, x)
        if top is None or abs(top - 0.512) > 1e-6:
            fail(f"ground top under the {label} (x {x}) is {top}, expected 0.512")
        else:
            ok(f"ground top 0.512 under the {label} (x {x}); its body bottom is at {y_centre - half_h:.3f}")

    segs = sorted((g for g in ground if g.name != "wall"), key=lambda g: g.x)
    walls = [g for g in ground if g.name == "wall" or g.h > 0.6]
    end = max(g.right for g in segs)
    if end <= 103.0:
        fail(f"ground ends at {end:.3f}, it must reach past 103")
    else:
        ok(f"ground reaches x {end:.3f}")
    closing = [w for w in walls if w.right >= end - 1e-6 and w.top >= 1.3]
    if not closing:
        fail("no closing wall at the end of the ground")
    else:
        w = closing[0]
        ok(f"closing wall from x {w.x:.3f} to {w.right:.3f}, y {w.y:.3f} to {w.top:.3f}")
    for x in (100.096, 101.0, 102.0):
        if ground_top_at(ground, x) is None:
            fail(f"no ground under the goal runner's way in at x {x}")

    goals = L[4]["rects"]
    if len(goals) != 1:
        fail(f"layer 4 has {len(goals)} rectangles, expected one goal line")
    else:
        g = goals[0]
        if not (99.0 < g.right < 100.096):
            fail(f"goal line right edge {g.right:.3f} should lie just left of 100.096")
        else:
            ok(f"goal line x {g.x:.3f} .. {g.right:.3f}, y {g.y:.3f} .. {g.top:.3f} (left of the leap point 100.096)")

    # the visible floor follows the ground: rows 0-1 hold road tiles exactly over ground
    mismatch = []
    for c in range(m["width"]):
        x = (c + 0.5) * TILE / PX
        has_ground = ground_top_at(segs, x) is not None
        has_tiles = floor[0][c] != 0 and floor[1][c] != 0
        if has_ground != has_tiles:
            mismatch.append(c)
    if mismatch:
        fail(f"columns where floor tiles and ground disagree: {mismatch[:20]}")
    else:
        ok("floor tiles in rows 0-1 lie exactly over the ground rectangles")

    # blocks: on the ground, drawn by floor tiles
    for b in L[5]["rects"]:
        top = ground_top_at(segs, b.cx)
        if top is None or abs(b.y - top) > 1e-6:
            fail(f"block at x {b.x:.3f} does not stand on the ground")
        c0, c1 = round(b.x * PX / TILE), round(b.right * PX / TILE)
        r = round(b.y * PX / TILE)
        if any(floor[r][c] == 0 for c in range(c0, c1)):
            fail(f"block at x {b.x:.3f} has no floor tile picture")
    # enemies: sprite (0.256 square, centred on the rectangle) rests on the ground
    for e in L[6]["rects"]:
        top = ground_top_at(segs, e.cx)
        sprite_bottom = e.cy - 0.128
        if top is None or abs(sprite_bottom - top) > 0.002:
            fail(f"enemy at x {e.cx:.3f}: sprite bottom {sprite_bottom:.3f} is not on the ground ({top})")
    if L[6]["rects"]:
        ok(f"{len(L[6]['rects'])} enemy sprites rest on the ground (centre y {L[6]['rects'][0].cy:.3f})")


# ---------------------------------------------------------------- simulation

DT = 1.0 / 60.0
G = 10.0
HALF_W, HALF_H = 0.08, 0.1
JUMP = 3.5
RUN_PUSH = 0.1
FRICTION_DECEL = 0.2 * G          # friction 0.2 against the player's weight (mass 1)
SHOT_SPEED = 3.0 + DT
SHOT_R = 0.03
ENEMY_REST = 0.512 + 0.01 + 0.07  # circle of radius 0.07 on the ground (plus the polygon skin)
# hit shapes of the four kinds, their common bounding box (relative to the body)
HIT_X0, HIT_X1, HIT_Y0, HIT_Y1 = -0.12, 0.1, -0.064, 0.18


class World:
    def __init__(self, m):
        L = m["layers"]
        self.ground = [g for g in L[8]["rects"]]
        self.blocks = L[5]["rects"]
        self.enemies = L[6]["rects"]
        self.pickups = L[3]["rects"]
        self.bonus = L[7]["rects"]
        self.goal = L[4]["rects"][0]
        self.solids = self.ground + self.blocks


def overlap(ax0, ax1, ay0, ay1, bx0, bx1, by0, by1):
    return ax0 < bx1 and bx0 < ax1 and ay0 < by1 and by0 < ay1


def near(items, x0, x1, key):
    return [i for i in items if x0 <= key(i) <= x1]


def run(world, jumps_at=(), shoots_at=(), x_stop=None, start=(0.896, 0.61), vx0=0.0, only=None, log=None,
        ground=None):
    """Frame-by-frame run; jumps_at / shoots_at are sorted x positions of the body
    at which the key goes down (a jump waits until the player stands).
    With `only`, the run meets just those blocks and enemies and the pickups near
    its way; `ground` replaces the map's ground. Returns a dict with the outcome."""
    x, y = start
    vx, vy = vx0, 0.0
    prev_jumping = False
    jumps = list(jumps_at)
    shots_plan = list(shoots_at)
    shots = []
    alive_enemies = [e for e in world.enemies if only is None or e in only]
    blocks = [b for b in world.blocks if only is None or b in only]
    solids = (world.ground if ground is None else ground) + blocks
    pickups, bonus = world.pickups, world.bonus
    if x_stop is not None:
        pickups = near(pickups, start[0] - 1, x_stop + 1, lambda p: p.cx)
        bonus = near(bonus, start[0] - 1, x_stop + 1, lambda p: p.cx)
    taken, bonus_taken = set(), set()
    hurts = []
    killed = []
    t = 0.0
    late = []
    finished_at = None
    while t < 120:
        # player update: the auto-run push
        if vx <= 2.0:
            vx += RUN_PUSH
        # the physics step
        vy -= G * DT
        on_ground = False
        nx, ny = x + vx * DT, y + vy * DT
        for s in solids:
            if nx + HALF_W > s.x and nx - HALF_W < s.right:
                # landing on top
                if vy <= 0 and y - HALF_H >= s.top - 0.02 and ny - HALF_H < s.top:
                    ny = s.top + HALF_H
                    vy = 0.0
                    on_ground = True
                elif ny - HALF_H < s.top - 1e-6 and ny + HALF_H > s.y and x + HALF_W <= s.x + 1e-6:
                    nx = s.x - HALF_W      # blocked from the side
                    vx = 0.0
        x, y = nx, ny
        if on_ground or any(abs(y - HALF_H - s.top) < 1e-6 and x + HALF_W > s.x and x - HALF_W < s.right
                            for s in solids):
            on_ground = True
            vx = max(0.0, vx - FRICTION_DECEL * DT) if vx > 0 else vx
        for s in shots:
            s[0] += SHOT_SPEED * DT
        # contacts
        for b in blocks:
            h = b.h
            ex = b.x
            ey0, ey1 = b.y - h / 2, b.cy + h / 3
            if x + HALF_W >= ex - 0.01 and x - HALF_W <= ex and y + HALF_H > ey0 and y - HALF_H < ey1:
                hurts.append(("block", round(b.x, 3), round(x, 3)))
        for e in list(alive_enemies):
            ex, ey = e.cx, ENEMY_REST
            if overlap(x - HALF_W, x + HALF_W, y - HALF_H, y + HALF_H, ex + HIT_X0, ex + HIT_X1, ey + HIT_Y0, ey + HIT_Y1):
                hurts.append(("enemy", round(e.cx, 3), round(x, 3)))
                alive_enemies.remove(e)
                continue
            for s in list(shots):
                if overlap(s[0] - SHOT_R, s[0] + SHOT_R, s[1] - SHOT_R, s[1] + SHOT_R,
                           ex + HIT_X0, ex + HIT_X1, ey + HIT_Y0, ey + HIT_Y1):
                    killed.append(round(e.cx, 3))
                    alive_enemies.remove(e)
                    shots.remove(s)
                    if log is not None:
                        log.append((t, x, f"shot hits enemy at x {e.cx:.3f}"))
                    break
            else:
                if e.cx - 0.128 <= x - 0.768:
                    alive_enemies.remove(e)    # knocked off behind the player
        for s in list(shots):
            if s[0] > s[2] or any(overlap(s[0] - SHOT_R, s[0] + SHOT_R, s[1] - SHOT_R, s[1] + SHOT_R,
                                          b.x, b.right, b.y, b.top) for b in blocks):
                shots.remove(s)
        for i, p in enumerate(pickups):
            if i not in taken and overlap(x - HALF_W, x + HALF_W, y - HALF_H, y + HALF_H,
                                          p.cx - p.w / 5, p.cx + p.w / 5, p.cy - p.h / 5, p.cy + p.h / 5):
                taken.add(i)
        for i, p in enumerate(bonus):
            if i not in bonus_taken and overlap(x - HALF_W, x + HALF_W, y - HALF_H, y + HALF_H,
                                                p.cx - p.w / 5, p.cx + p.w / 5, p.cy - p.h / 5, p.cy + p.h / 5):
                bonus_taken.add(i)
                if log is not None:
                    log.append((t, x, f"bonus pickup at x {p.cx:.3f} taken"))
        g = world.goal
        if finished_at is None and overlap(x - HALF_W, x + HALF_W, y - HALF_H, y + HALF_H, g.x, g.right, g.y, g.top):
            finished_at = (t, x)
            if log is not None:
                log.append((t, x, "goal line touched: finished"))
        if y <= -1.0:
            return {"result": "fell", "x": x, "t": t, "hurts": hurts, "late": late}
        t += DT
        # input after the step
        jumping = vy > 0 or (vy < 0 and prev_jumping)
        falling = vy < 0 and not jumping
        prev_jumping = jumping
        while jumps and x >= jumps[0]:
            if jumping or falling:
                late.append(round(jumps[0], 3))
                break
            vy += JUMP
            if log is not None:
                log.append((t, x, f"jump (planned at {jumps[0]:.3f})"))
            jumps.pop(0)
            break
        while shots_plan and x >= shots_plan[0]:
            sy = y + (0.07 if (not jumping and not falling and vx != 0) else 0.16)
            shots.append([x + 0.14, sy, x + 0.14 + 3.0])
            if log is not None:
                log.append((t, x, "shoot"))
            shots_plan.pop(0)
        if x_stop is not None and x >= x_stop and on_ground:
            break
        if finished_at and t > finished_at[0] + 0.5:
            break
    return {"result": "finished" if finished_at else "stopped", "x": x, "t": t, "hurts": hurts, "late": late,
            "killed": killed, "pickups": len(taken),
            "missed": [(round(p.cx, 3), round(p.cy, 3)) for i, p in enumerate(pickups) if i not in taken], "bonus": len(bonus_taken), "finished_at": finished_at}


def jump_window(world, target, kind):
    """Take-off points (body x) from which one jump clears `target` safely.

    Blocks and bonus pickups are tried on flat ground, pits on the map's ground."""
    flat = [Rect(-10.0, 0.0, 200.0, 0.512, "flat")]
    if kind == "block":
        lo, hi, only, stop, ground = target.x - 1.8, target.x, [target], target.right + 1.6, flat
    elif kind == "pit":
        lo, hi, only, stop, ground = target[0] - 1.8, target[0], [], target[1] + 1.6, None
    else:   # bonus
        lo, hi, only, stop, ground = target.cx - 1.5, target.cx, [], target.cx + 1.4, flat
    start_x = lo - 0.2
    ok_x = []
    x0 = lo
    while x0 <= hi:
        res = run(world, jumps_at=[x0], start=(start_x, 0.612), vx0=2.0, only=only, x_stop=stop, ground=ground)
        good = res["result"] != "fell" and not res["hurts"] and not res["late"]
        if kind == "bonus":
            good = good and res["bonus"] > 0
        if good:
            ok_x.append(x0)
        x0 += 0.02
    if not ok_x:
        return None
    return (min(ok_x), max(ok_x))


def plan(world):
    """The scripted player's actions, in x order."""
    actions = []   # (x, kind, label)
    pits = []
    segs = sorted((g for g in world.ground if g.h < 0.6), key=lambda g: g.x)
    for a, b in zip(segs, segs[1:]):
        if b.x - a.right > 1e-6:
            pits.append((a.right, b.x))
    windows = []
    for blk in world.blocks:
        w = jump_window(world, blk, "block")
        windows.append(("block", blk.x, blk.right, w))
    for p in pits:
        w = jump_window(world, p, "pit")
        windows.append(("pit", p[0], p[1], w))
    for bn in world.bonus:
        w = jump_window(world, bn, "bonus")
        windows.append(("bonus", bn.cx, bn.cx, w))
    windows.sort(key=lambda w: w[1])
    jumps = []
    for kind, x0, x1, w in windows:
        if w is None:
            continue
        mid = (w[0] + w[1]) / 2
        # one jump serves a bonus that sits over a block or a pit
        if jumps and abs(jumps[-1] - mid) < 0.5:
            continue
        jumps.append(mid)
    shots = []
    for e in sorted(world.enemies, key=lambda e: e.cx):
        # fire from 1.2 units away, or from the landing point of a jump that ends closer
        shots.append(e.cx - 1.2)
    return windows, jumps, shots, pits


def simulate(m):
    world = World(m)
    windows, jumps, shots, pits = plan(world)
    print("\njump windows (body x of the take-off that clears the obstacle; width in seconds at 2 units/s):")
    for kind, x0, x1, w in windows:
        if w is None:
            fail(f"{kind} at x {x0:.3f}: no single jump clears it")
        else:
            print(f"  {kind:5s} x {x0:7.3f} .. {x1:7.3f}: take off between {w[0]:7.3f} and {w[1]:7.3f} "
                  f"({(w[1] - w[0]) / 2:.2f} s)")
    log = []
    res = run(world, jumps_at=jumps, shoots_at=sorted(shots), log=log)
    print("\nscripted run:")
    for t, x, what in log:
        print(f"  t {t:6.2f} s  x {x:7.3f}  {what}")
    print(f"\nresult: {res['result']} at x {res['x']:.3f} after {res['t']:.1f} s; "
          f"hurt {len(res['hurts'])} times {res['hurts']}; late jumps {res['late']}")
    if res["result"] == "finished":
        print(f"killed {len(res['killed'])} of {len(world.enemies)} enemies, "
              f"pickups {res['pickups']} of {len(world.pickups)}, bonus {res['bonus']} of {len(world.bonus)}")
        print(f"pickups the scripted run passes by (x, y): {res['missed']}")
    if res["result"] != "finished":
        fail("the scripted run does not reach the goal line")
    if res["hurts"]:
        fail("the scripted run gets hurt")
    # the goal runner's way in
    goal_runner(world)


def goal_runner(world):
    x, y, vx, vy = 102.0, 0.694, 0.0, 0.0
    r = 0.07
    leapt = None
    t = 0.0
    while t < 20:
        push = -0.005 if x <= 100.096 else -0.05
        grounded = abs(y - r - 0.512) < 0.02
        vx += push * (2.0 / 3.0 if grounded else 1.0)     # a rolling disc takes a third into its spin
        if x <= 100.096 and leapt is None:
            vy += JUMP
            leapt = (t, x)
        vy -= G * DT
        x += vx * DT
        y += vy * DT
        if y - r < 0.512 + 0.01:
            y, vy = 0.512 + 0.01 + r, 0.0
        g = world.goal
        if overlap(x - r, x + r, y - r, y + r, g.x, g.right, g.y, g.top):
            print(f"goal runner: leaps at x {leapt[1]:.3f} after {leapt[0]:.2f} s, "
                  f"touches the goal line at x {x:.3f}, y {y:.3f} after {t:.2f} s")
            return
        t += DT
    fail("the goal runner never touches the goal line")


def main():
    here = Path(__file__).resolve().parent
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets" / "maps" / "level1.tmx"
    m = load_map(path)
    print(f"{path}")
    if check_structure(m):
        check_tiles(m)
        check_numbers(m)
        simulate(m)
    print(f"\n{'all checks passed' if not failures else str(len(failures)) + ' check(s) failed'}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
