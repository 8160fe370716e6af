#!/usr/bin/python3
"""Draws the tile pictures of the level-1 map into assets/maps/tiles/.

  tiles/sky/sky.png      the sky backdrop: a 32 x 8 tile panorama (dusk gradient,
                         clouds, distant floating islands, a cloud sea below),
                         stored as two 16-column halves stacked (2048 x 2048)
  tiles/road/*.png       one 128 x 128 picture per tile of the crumbling sky road:
                         paving, brick face, broken ends, underside, fixed blocks,
                         lamp posts, flowers, sign, closing wall
  tiles/decor/*.png      one 128 x 128 picture per floating decoration: balloons,
                         birds, lantern, islet, kite, cloud wisp, finish pole

Drawn with cairo: dark outlines, soft gradients, colours from one small palette.
All randomness is seeded, so every run draws the same pixels.

Usage: tools/make_map_tiles.py [assets_dir]
"""

import math
import random
import sys
from pathlib import Path

import cairo
from PIL import Image

from artlib import P, lgrad, mix, paint_with, poly, rgrad, vgrad, with_alpha

T = 128
OUTLINE = 3.0


def new_surface(w=T, h=T):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def to_image(surf):
    """Cairo's premultiplied BGRA -> straight RGBA PIL image."""
    w, h = surf.get_width(), surf.get_height()
    img = Image.frombuffer("RGBa", (w, h), bytes(surf.get_data()), "raw", "BGRa", surf.get_stride(), 1)
    return img.convert("RGBA")


def save(img, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def fill_stroke(ctx, fill, stroke=None, width=OUTLINE):
    """Fill the current path with a colour or a pattern, then outline it in `stroke`."""
    paint_with(ctx, fill)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


# ----------------------------------------------------------------- road pieces

SURFACE_H = 20      # the paving's top face
BRICK_H = 27        # brick courses below it
BRICK_W = 64


def brick_rows(ctx, top, bottom, x0=0, x1=T, seed=0, crack=False, moss=False):
    """Brick courses from `top` to `bottom`; brick joints repeat every 64 px so tiles join."""
    rnd = random.Random(seed)
    ctx.rectangle(x0, top, x1 - x0, bottom - top)
    ctx.set_source_rgba(*P["stone_deep"])
    ctx.fill()
    y = top
    row = 0
    while y < bottom:
        h = min(BRICK_H, bottom - y)
        offset = 0 if row % 2 == 0 else BRICK_W // 2
        for bx in range(-BRICK_W, T + BRICK_W, BRICK_W):
            left = bx + offset
            right = left + BRICK_W
            l, r = max(left, x0), min(right, x1)
            if r - l <= 2:
                continue
            shade = rnd.uniform(-0.08, 0.08)
            base = mix(P["stone"], P["stone_hi"] if shade > 0 else P["stone_lo"], abs(shade) * 2.2)
            ctx.rectangle(l + 1.5, y + 1.5, r - l - 3, h - 3)
            ctx.set_source(vgrad(y, y + h, [(0, mix(base, P["stone_hi"], 0.35)), (1, mix(base, P["stone_lo"], 0.3))]))
            ctx.fill()
        # mortar lines
        ctx.set_source_rgba(*P["stone_deep"])
        ctx.set_line_width(2.0)
        ctx.move_to(x0, y + 0.5)
        ctx.line_to(x1, y + 0.5)
        ctx.stroke()
        for bx in range(-BRICK_W, T + BRICK_W, BRICK_W):
            jx = bx + offset
            if x0 < jx < x1:
                ctx.move_to(jx, y)
                ctx.line_to(jx, y + h)
                ctx.stroke()
        y += BRICK_H
        row += 1
    if crack:
        ctx.set_source_rgba(*P["stone_deep"])
        ctx.set_line_width(2.2)
        cx = rnd.uniform(40, 90)
        ctx.move_to(cx, top + 2)
        for _ in range(5):
            cx += rnd.uniform(-10, 10)
            ctx.line_to(cx, ctx.get_current_point()[1] + rnd.uniform(8, 16))
        ctx.stroke()
    if moss:
        ctx.set_source_rgba(*P["grass_lo"])
        for _ in range(7):
            mx = rnd.uniform(10, 118)
            my = top + rnd.uniform(0, 12)
            ctx.arc(mx, my, rnd.uniform(3, 6), 0, 2 * math.pi)
            ctx.fill()


def paving(ctx, x0=0, x1=T, seed=0, grass=True):
    """Top face of the road: slabs seen from slightly above, with a light front lip."""
    ctx.rectangle(x0, 0, x1 - x0, SURFACE_H)
    ctx.set_source(vgrad(0, SURFACE_H, [(0, P["stone_hi"]), (1, mix(P["stone_hi"], P["stone"], 0.5))]))
    ctx.fill()
    ctx.set_source_rgba(*P["stone_lo"])
    ctx.set_line_width(1.6)
    for sx in range(0, T + 1, 32):
        if x0 < sx < x1:
            ctx.move_to(sx, 3)
            ctx.line_to(sx - 4, SURFACE_H - 2)
            ctx.stroke()
    # lip shadow under the face
    ctx.rectangle(x0, SURFACE_H - 3, x1 - x0, 3)
    ctx.set_source_rgba(*P["stone_lo"])
    ctx.fill()
    if grass:
        rnd = random.Random(seed + 99)
        ctx.set_source_rgba(*P["grass"])
        for _ in range(4):
            gx = rnd.uniform(x0 + 6, x1 - 6)
            for k in range(3):
                ctx.move_to(gx + k * 3 - 3, 4)
                ctx.line_to(gx + k * 4 - 5, -2 + k)
                ctx.set_line_width(2)
                ctx.stroke()
    # the walking line, outlined
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    ctx.move_to(x0, 1.5)
    ctx.line_to(x1, 1.5)
    ctx.stroke()


def broken_edge_path(side, seed, top=0, bottom=T):
    """Jagged vertical x-coordinates for a broken end on the left or right side."""
    rnd = random.Random(seed)
    pts = []
    y = top
    while y < bottom:
        pts.append((rnd.uniform(6, 20), y))
        y += rnd.uniform(12, 22)
    pts.append((rnd.uniform(6, 20), bottom))
    if side == "right":
        pts = [(T - x, y) for x, y in pts]
    return pts


def road_top(variant, end=None):
    surf, ctx = new_surface()
    seed = 10 + variant
    x0, x1 = 0, T
    if end:
        edge = broken_edge_path(end, seed + 50)
        ctx.save()
        # clip to the unbroken part of the tile
        if end == "left":
            ctx.move_to(T, 0)
            ctx.line_to(edge[0][0], 0)
            for x, y in edge:
                ctx.line_to(x, y)
            ctx.line_to(T, T)
        else:
            ctx.move_to(0, 0)
            ctx.line_to(edge[0][0], 0)
            for x, y in edge:
                ctx.line_to(x, y)
            ctx.line_to(0, T)
        ctx.close_path()
        ctx.clip()
    brick_rows(ctx, SURFACE_H, T, seed=seed, crack=(variant == 1), moss=(variant == 2))
    paving(ctx, x0, x1, seed=seed, grass=(variant != 1))
    if end:
        ctx.restore()
        ctx.set_source_rgba(*P["ink"])
        ctx.set_line_width(OUTLINE)
        ctx.move_to(*edge[0])
        for x, y in edge[1:]:
            ctx.line_to(x, y)
        ctx.stroke()
        # shaded broken face
        ctx.set_source_rgba(*with_alpha(P["stone_deep"], 0.35))
        for (xa, ya), (xb, yb) in zip(edge, edge[1:]):
            d = 8 if end == "left" else -8
            poly(ctx, [(xa, ya), (xb, yb), (xb + d, yb), (xa + d, ya)])
            ctx.fill()
    return to_image(surf)


BASE_BRICK_BOTTOM = 44    # the underside keeps two brick courses, then rough rock


def underside_outline(seed, left_end=False, right_end=False):
    """Bottom outline of the underside: jagged rock hanging below the bricks.

    The outline meets both tile edges at the same height, so plain pieces join."""
    rnd = random.Random(seed)
    pts = [(0, 78)]
    x = 0
    while x < T - 14:
        x += rnd.uniform(10, 20)
        pts.append((min(x, T - 6), rnd.uniform(74, 112)))
    pts.append((T, 78))
    if left_end:
        pts = [(x, y) for x, y in pts if x > 30]
        pts = [(14, 40), (20, 64)] + pts
    if right_end:
        pts = [(x, y) for x, y in pts if x < T - 30]
        pts = pts + [(T - 20, 64), (T - 14, 40)]
    return pts


def road_base(variant, end=None):
    surf, ctx = new_surface()
    seed = 30 + variant
    outline = underside_outline(seed, left_end=(end == "left"), right_end=(end == "right"))
    left_x = 0 if end != "left" else 12
    right_x = T if end != "right" else T - 12

    def rock_path():
        ctx.move_to(left_x, 0)
        ctx.line_to(right_x, 0)
        # walk the bottom outline from right to left
        for x, y in reversed(outline):
            ctx.line_to(x, y)
        ctx.close_path()

    rock_path()
    ctx.set_source(vgrad(0, 112, [(0, P["stone_lo"]), (0.6, P["stone_deep"]), (1, mix(P["stone_deep"], P["ink"], 0.4))]))
    ctx.fill()
    ctx.save()
    rock_path()
    ctx.clip()
    brick_rows(ctx, 0, BASE_BRICK_BOTTOM, seed=seed + 5)
    # rock strata
    rnd = random.Random(seed + 7)
    ctx.set_source_rgba(*with_alpha(P["stone"], 0.35))
    ctx.set_line_width(2)
    for k in range(3):
        y = BASE_BRICK_BOTTOM + 10 + k * 12
        ctx.move_to(0, y)
        for x in range(0, T + 16, 16):
            ctx.line_to(x, y + rnd.uniform(-3, 3))
        ctx.stroke()
    ctx.restore()
    # outline of the hanging rock (not the top, which joins the tile above)
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    if end == "left":
        ctx.move_to(left_x, 0)
    else:
        ctx.move_to(*outline[0])
    for x, y in outline:
        ctx.line_to(x, y)
    if end == "right":
        ctx.line_to(right_x, 0)
    ctx.stroke()
    # roots and a vine
    if variant == 1 and not end:
        ctx.set_source_rgba(*P["grass_lo"])
        ctx.set_line_width(2.5)
        ctx.move_to(70, 60)
        ctx.curve_to(76, 90, 64, 104, 72, 124)
        ctx.stroke()
        for yy in (80, 96, 112):
            ctx.arc(70 + (yy % 3) * 2, yy, 3.5, 0, 2 * math.pi)
            ctx.set_source_rgba(*P["grass"])
            ctx.fill()
    return to_image(surf)


def block_tile(spiked):
    """A fixed block: iron-banded stone crate; the spiked one has red spikes on its left face."""
    surf, ctx = new_surface()
    x0 = 16 if spiked else 2
    ctx.rectangle(x0, 3, T - x0 - 3, T - 5)
    fill_stroke(ctx, vgrad(0, T, [(0, P["stone_hi"]), (0.5, P["stone"]), (1, P["stone_lo"])]), P["ink"], OUTLINE + 1)
    # iron bands and rivets
    for y in (22, T - 26):
        ctx.rectangle(x0 + 2, y, T - x0 - 7, 10)
        ctx.set_source(vgrad(y, y + 10, [(0, P["ink_soft"]), (1, P["stone_deep"])]))
        ctx.fill()
        for rx in range(x0 + 10, T - 6, 22):
            ctx.arc(rx, y + 5, 2.5, 0, 2 * math.pi)
            ctx.set_source_rgba(*P["stone_hi"])
            ctx.fill()
    # a cross brace
    ctx.set_source_rgba(*with_alpha(P["stone_deep"], 0.6))
    ctx.set_line_width(6)
    ctx.move_to(x0 + 8, 38)
    ctx.line_to(T - 12, T - 32)
    ctx.stroke()
    if spiked:
        for k in range(5):
            y = 10 + k * 24
            poly(ctx, [(17, y), (1.5, y + 11), (17, y + 22)])
            fill_stroke(ctx, lgrad(0, 0, 17, 0, [(0, P["red_hi"]), (1, P["red_lo"])]), P["ink"], 2.2)
        # warning stripe
        ctx.rectangle(x0 + 4, 6, 8, T - 11)
        ctx.set_source_rgba(*P["gold"])
        ctx.fill()
        for y in range(6, T - 8, 14):
            ctx.move_to(x0 + 4, y + 7)
            ctx.line_to(x0 + 12, y)
            ctx.set_source_rgba(*P["ink"])
            ctx.set_line_width(3)
            ctx.stroke()
    return to_image(surf)


def lamp_bottom():
    surf, ctx = new_surface()
    # base plinth
    ctx.rectangle(50, 108, 28, 20)
    fill_stroke(ctx, P["stone_lo"], P["ink"])
    ctx.rectangle(57, 0, 14, 110)
    fill_stroke(ctx, lgrad(57, 0, 71, 0, [(0, P["ink_soft"]), (1, P["stone_deep"])]), P["ink"])
    return to_image(surf)


def lamp_top():
    surf, ctx = new_surface()
    # glow
    ctx.set_source(rgrad(64, 74, 60, [(0, with_alpha(P["gold_hi"], 0.55)), (1, with_alpha(P["gold_hi"], 0.0))], r0=4))
    ctx.paint()
    ctx.rectangle(57, 98, 14, 30)
    fill_stroke(ctx, P["stone_deep"], P["ink"])
    # lantern cage
    poly(ctx, [(44, 58), (84, 58), (78, 96), (50, 96)])
    fill_stroke(ctx, P["gold"], P["ink"])
    ctx.rectangle(54, 64, 20, 26)
    fill_stroke(ctx, P["gold_hi"])
    poly(ctx, [(38, 58), (64, 40), (90, 58)])
    fill_stroke(ctx, P["ink_soft"], P["ink"])
    ctx.arc(64, 37, 5, 0, 2 * math.pi)
    fill_stroke(ctx, P["ink_soft"], P["ink"], 2)
    return to_image(surf)


def flowers():
    surf, ctx = new_surface()
    rnd = random.Random(5)
    for k in range(6):
        x = 22 + k * 16 + rnd.uniform(-4, 4)
        top = 96 + rnd.uniform(-14, 8)
        ctx.move_to(x, 128)
        ctx.curve_to(x - 4, 118, x + 3, 108, x, top)
        ctx.set_source_rgba(*P["grass_lo"])
        ctx.set_line_width(3)
        ctx.stroke()
    for k in range(6):
        x = 22 + k * 16
        top = 96 + [(-6), 4, -12, 0, -4, 6][k]
        col = [P["magenta"], P["gold"], P["violet_hi"], P["orange"], P["magenta"], P["gold"]][k]
        for a in range(5):
            ang = a * 2 * math.pi / 5
            ctx.arc(x + 5 * math.cos(ang), top + 5 * math.sin(ang), 4.2, 0, 2 * math.pi)
            fill_stroke(ctx, col, P["ink"], 1.6)
        ctx.arc(x, top, 3, 0, 2 * math.pi)
        fill_stroke(ctx, P["paper"])
    # leaves tuft
    ctx.move_to(10, 128)
    ctx.curve_to(30, 108, 50, 112, 64, 128)
    ctx.curve_to(80, 110, 104, 106, 118, 128)
    ctx.close_path()
    fill_stroke(ctx, P["grass"], P["ink"], 2.5)
    return to_image(surf)


def signpost():
    surf, ctx = new_surface()
    ctx.rectangle(58, 40, 12, 88)
    fill_stroke(ctx, P["leather"], P["ink"])
    poly(ctx, [(24, 34), (96, 34), (112, 50), (96, 66), (24, 66)])
    fill_stroke(ctx, vgrad(34, 66, [(0, P["orange_hi"]), (1, P["leather"])]), P["ink"])
    # arrow glyph on the sign
    ctx.move_to(40, 50)
    ctx.line_to(80, 50)
    ctx.move_to(70, 42)
    ctx.line_to(82, 50)
    ctx.line_to(70, 58)
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(4)
    ctx.stroke()
    return to_image(surf)


def wall_body(top):
    """The closing wall at the end of the road: a stone tower; `top` adds battlements."""
    surf, ctx = new_surface()
    y0 = 30 if top else 0
    ctx.save()
    ctx.rectangle(6, y0, T - 6, T - y0)
    ctx.clip()
    brick_rows(ctx, y0, T, seed=77 if top else 78)
    ctx.restore()
    ctx.rectangle(6, y0, T - 6, T - y0)
    ctx.set_source(lgrad(6, 0, T, 0, [(0, with_alpha(P["stone_hi"], 0.25)), (1, with_alpha(P["stone_deep"], 0.45))]))
    ctx.fill()
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    ctx.move_to(7.5, T)
    ctx.line_to(7.5, y0)
    ctx.stroke()
    if top:
        for k in range(3):
            x = 8 + k * 42
            ctx.rectangle(x, 6, 30, 26)
            fill_stroke(ctx, vgrad(6, 32, [(0, P["stone_hi"]), (1, P["stone"])]), P["ink"])
        ctx.move_to(7.5, 30)
        ctx.line_to(T, 30)
        ctx.stroke()
        # a small banner
        poly(ctx, [(60, 40), (88, 40), (88, 96), (74, 84), (60, 96)])
        fill_stroke(ctx, P["violet"], P["ink"])
    return to_image(surf)


# ----------------------------------------------------------------- floating decorations

def hanging_string(ctx, x0, y0, x1, y1, x2, y2, x3, y3):
    """The thin string a balloon or kite trails: a curve from (x0, y0) to (x3, y3)."""
    ctx.move_to(x0, y0)
    ctx.curve_to(x1, y1, x2, y2, x3, y3)
    ctx.set_source_rgba(*P["ink_soft"])
    ctx.set_line_width(2)
    ctx.stroke()


def balloon(color, color_lo):
    surf, ctx = new_surface()
    hanging_string(ctx, 64, 86, 58, 100, 72, 110, 62, 126)
    ctx.save()
    ctx.translate(64, 50)
    ctx.scale(1.0, 1.2)
    ctx.arc(0, 0, 30, 0, 2 * math.pi)
    ctx.restore()
    g = cairo.RadialGradient(54, 36, 4, 64, 52, 42)
    g.add_color_stop_rgba(0, *mix(color, P["white"], 0.5))
    g.add_color_stop_rgba(0.5, *color)
    g.add_color_stop_rgba(1, *color_lo)
    fill_stroke(ctx, g, P["ink"])
    poly(ctx, [(58, 86), (70, 86), (64, 92)])
    fill_stroke(ctx, color_lo, P["ink"], 2)
    ctx.arc(52, 34, 6, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(P["white"], 0.7))
    ctx.fill()
    return to_image(surf)


def birds():
    surf, ctx = new_surface()
    for x, y, s in ((36, 52, 1.0), (78, 36, 0.8), (92, 74, 0.65)):
        ctx.move_to(x - 18 * s, y - 4 * s)
        ctx.curve_to(x - 10 * s, y - 12 * s, x - 4 * s, y - 8 * s, x, y)
        ctx.curve_to(x + 4 * s, y - 8 * s, x + 10 * s, y - 12 * s, x + 18 * s, y - 4 * s)
        ctx.set_source_rgba(*P["ink_soft"])
        ctx.set_line_width(4 * s + 1)
        ctx.stroke()
    return to_image(surf)


def float_lantern():
    surf, ctx = new_surface()
    ctx.set_source(rgrad(64, 64, 58, [(0, with_alpha(P["orange_hi"], 0.6)), (1, with_alpha(P["orange_hi"], 0.0))], r0=4))
    ctx.paint()
    ctx.move_to(48, 40)
    ctx.curve_to(40, 60, 42, 80, 50, 90)
    ctx.line_to(78, 90)
    ctx.curve_to(86, 80, 88, 60, 80, 40)
    ctx.close_path()
    fill_stroke(ctx, vgrad(40, 90, [(0, P["gold_hi"]), (1, P["orange"])]), P["ink"])
    ctx.rectangle(50, 34, 28, 7)
    fill_stroke(ctx, P["red_lo"], P["ink"], 2.5)
    ctx.rectangle(52, 89, 24, 6)
    fill_stroke(ctx, P["red_lo"], P["ink"], 2.5)
    for x in (56, 64, 72):
        ctx.move_to(x, 42)
        ctx.line_to(x, 88)
    ctx.set_source_rgba(*with_alpha(P["orange_lo"], 0.6))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return to_image(surf)


def islet():
    surf, ctx = new_surface()
    rnd = random.Random(21)
    ctx.move_to(18, 58)
    ctx.line_to(110, 58)
    x = 110
    pts = []
    while x > 18:
        pts.append((x, 58 + (1 - abs((x - 64) / 46.0)) ** 0.7 * rnd.uniform(40, 56)))
        x -= rnd.uniform(8, 14)
    for p in pts:
        ctx.line_to(*p)
    ctx.close_path()
    fill_stroke(ctx, vgrad(58, 116, [(0, P["stone"]), (1, P["stone_deep"])]), P["ink"])
    # grassy cap
    ctx.move_to(14, 60)
    ctx.curve_to(30, 44, 96, 42, 114, 60)
    ctx.curve_to(90, 66, 40, 66, 14, 60)
    ctx.close_path()
    fill_stroke(ctx, P["grass"], P["ink"])
    # a little tree
    ctx.rectangle(70, 30, 6, 22)
    fill_stroke(ctx, P["leather_lo"], P["ink"], 2)
    ctx.arc(73, 26, 14, 0, 2 * math.pi)
    fill_stroke(ctx, P["teal"], P["ink"])
    ctx.arc(68, 21, 5, 0, 2 * math.pi)
    ctx.set_source_rgba(*P["teal_hi"])
    ctx.fill()
    return to_image(surf)


def kite():
    surf, ctx = new_surface()
    hanging_string(ctx, 64, 88, 48, 100, 80, 108, 56, 124)
    for bx, by, col in ((58, 100, P["gold"]), (66, 110, P["red"]), (60, 120, P["teal"])):
        ctx.move_to(bx - 6, by - 4)
        ctx.line_to(bx + 6, by + 4)
        ctx.move_to(bx - 6, by + 4)
        ctx.line_to(bx + 6, by - 4)
        ctx.set_source_rgba(*col)
        ctx.set_line_width(4)
        ctx.stroke()
    diamond = [(64, 14), (92, 46), (64, 88), (36, 46)]
    poly(ctx, diamond)
    fill_stroke(ctx, P["magenta"], P["ink"])
    poly(ctx, [(64, 14), (92, 46), (64, 46)])
    fill_stroke(ctx, P["gold"])
    poly(ctx, [(36, 46), (64, 88), (64, 46)])
    fill_stroke(ctx, P["gold"])
    poly(ctx, diamond)
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    ctx.stroke()
    ctx.move_to(64, 14)
    ctx.line_to(64, 88)
    ctx.move_to(36, 46)
    ctx.line_to(92, 46)
    ctx.set_line_width(2)
    ctx.stroke()
    return to_image(surf)


def cloud_shape(ctx, cx, cy, w, h, seed):
    """A puffy cloud path made of overlapping circles along an elliptic hull."""
    rnd = random.Random(seed)
    n = max(4, int(w / 18))
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - w / 2 + t * w
        r = h * (0.45 + 0.35 * math.sin(math.pi * t)) * rnd.uniform(0.8, 1.1)
        ctx.new_sub_path()
        ctx.arc(x, cy - r * 0.3, r, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.rectangle(cx - w / 2, cy - h * 0.3, w, h * 0.3 + 2)


def cloud_wisp():
    surf, ctx = new_surface()
    cloud_shape(ctx, 64, 78, 104, 40, 3)
    ctx.set_source(vgrad(30, 80, [(0, P["white"]), (1, P["cloud_shade"])]))
    ctx.fill()
    return to_image(surf)


def finish_pole(part):
    """The finish pole stands in the right half of its tile; `part` is bottom, mid or top."""
    surf, ctx = new_surface()
    px = 100
    top = 24 if part == "top" else 0
    ctx.rectangle(px - 5, top, 10, T - top)
    ctx.set_source(lgrad(px - 5, 0, px + 5, 0, [(0, P["paper"]), (1, P["stone"])]))
    ctx.fill()
    # outline the sides only, so the pieces join into one pole
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    for sx in (px - 5, px + 5):
        ctx.move_to(sx, top)
        ctx.line_to(sx, T)
    if part == "top":
        ctx.move_to(px - 5, top)
        ctx.line_to(px + 5, top)
    ctx.stroke()
    if part == "bottom":
        ctx.rectangle(px - 14, 110, 28, 18)
        fill_stroke(ctx, P["stone_lo"], P["ink"])
    if part == "top":
        ctx.arc(px, 18, 8, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], P["ink"])
        # chequered flag waving to the left of the pole
        x0, y0, fw, fh = px - 6, 30, -78, 56
        cells_x, cells_y = 6, 4
        for i in range(cells_x):
            for j in range(cells_y):
                xa = x0 + fw * i / cells_x
                xb = x0 + fw * (i + 1) / cells_x
                wave_a = 5 * math.sin(i / cells_x * math.pi * 1.5)
                wave_b = 5 * math.sin((i + 1) / cells_x * math.pi * 1.5)
                ya = y0 + fh * j / cells_y
                yb = y0 + fh * (j + 1) / cells_y
                poly(ctx, [(xa, ya + wave_a), (xb, ya + wave_b), (xb, yb + wave_b), (xa, yb + wave_a)])
                ctx.set_source_rgba(*(P["ink"] if (i + j) % 2 else P["paper"]))
                ctx.fill()
        ctx.move_to(x0, y0)
        for i in range(cells_x + 1):
            ctx.line_to(x0 + fw * i / cells_x, y0 + 5 * math.sin(i / cells_x * math.pi * 1.5))
        for i in range(cells_x, -1, -1):
            ctx.line_to(x0 + fw * i / cells_x, y0 + fh + 5 * math.sin(i / cells_x * math.pi * 1.5))
        ctx.close_path()
        ctx.set_source_rgba(*P["ink"])
        ctx.set_line_width(OUTLINE)
        ctx.stroke()
    return to_image(surf)


# ----------------------------------------------------------------- sky panorama

SKY_COLS, SKY_ROWS = 32, 8
# The picture is drawn for the lower seven rows; the top row, above the view's upper edge
# for all but its lowest pixels, continues the gradient's top colour.
SKY_TOP_ROWS = 1


def sky_panorama():
    W, H = SKY_COLS * T, (SKY_ROWS - SKY_TOP_ROWS) * T
    top = SKY_TOP_ROWS * T
    surf, ctx = new_surface(W, H + top)
    ctx.translate(0, top)
    ctx.rectangle(0, -top, W, H + top)
    ctx.set_source(vgrad(0, H, [
        (0.0, P["sky_mid"]),
        (0.38, mix(P["sky_mid"], P["sky_low"], 0.7)),
        (0.62, mix(P["sky_low"], P["dusk"], 0.45)),
        (0.78, P["dusk"]),
        (1.0, P["dusk_hi"]),
    ]))
    ctx.fill()

    def wrapped(draw, x):
        for dx in (-W, 0, W):
            draw(x + dx)

    # a low sun glow near the horizon
    def sun(x):
        ctx.set_source(rgrad(x, H * 0.72, 520, [(0, with_alpha(P["dusk_hi"], 0.9)), (0.25, with_alpha(P["dusk_hi"], 0.35)), (1, with_alpha(P["dusk_hi"], 0.0))], r0=10))
        ctx.rectangle(x - 600, 0, 1200, H)
        ctx.fill()
        ctx.arc(x, H * 0.72, 54, 0, 2 * math.pi)
        ctx.set_source_rgba(*with_alpha(P["dusk_hi"], 0.85))
        ctx.fill()
    wrapped(sun, 2900)

    rnd = random.Random(2024)
    # distant floating islands: pale, outlined softly
    far = mix(P["sky_low"], P["stone"], 0.35)
    far_lo = mix(P["sky_low"], P["stone_lo"], 0.45)
    for i in range(7):
        x = 300 + i * 560 + rnd.uniform(-120, 120)
        y = rnd.uniform(300, 520)
        s = rnd.uniform(0.6, 1.4)
        seed = rnd.randrange(1 << 30)

        def island(xx, y=y, s=s, seed=seed):
            r2 = random.Random(seed)
            w = 150 * s
            ctx.move_to(xx - w / 2, y)
            ctx.curve_to(xx - w / 3, y - 18 * s, xx + w / 3, y - 22 * s, xx + w / 2, y)
            steps = 9
            for k in range(steps, -1, -1):
                t = k / steps
                px = xx - w / 2 + t * w
                depth = (math.sin(math.pi * t) ** 0.8) * 90 * s * r2.uniform(0.7, 1.0)
                ctx.line_to(px, y + depth)
            ctx.close_path()
            ctx.set_source(vgrad(y - 20 * s, y + 90 * s, [(0, far), (1, far_lo)]))
            ctx.fill_preserve()
            ctx.set_source_rgba(*with_alpha(P["stone_lo"], 0.45))
            ctx.set_line_width(2)
            ctx.stroke()
            # a tiny tower on some
            if r2.random() < 0.5:
                tx = xx + r2.uniform(-w / 4, w / 4)
                ctx.rectangle(tx - 6 * s, y - 44 * s, 12 * s, 36 * s)
                ctx.set_source_rgba(*far_lo)
                ctx.fill()
                poly(ctx, [(tx - 10 * s, y - 44 * s), (tx, y - 60 * s), (tx + 10 * s, y - 44 * s)])
                ctx.fill()
        wrapped(island, x)

    # high clouds
    for i in range(9):
        x = i * 455 + rnd.uniform(-80, 80)
        y = rnd.uniform(80, 330)
        w = rnd.uniform(160, 320)
        h = w * rnd.uniform(0.22, 0.3)
        seed = rnd.randrange(1 << 30)

        def cloud(xx, y=y, w=w, h=h, seed=seed):
            cloud_shape(ctx, xx, y, w, h, seed)
            ctx.set_source(vgrad(y - h, y, [(0, with_alpha(P["cloud"], 0.95)), (1, with_alpha(P["cloud_shade"], 0.9))]))
            ctx.fill()
        wrapped(cloud, x)

    # the cloud sea below the road: two layers of big puffs
    for layer, (base, col_top, col_bot, alpha) in enumerate((
            (H - 200, P["cloud_shade"], mix(P["cloud_shade"], P["dusk"], 0.4), 0.9),
            (H - 120, P["cloud"], mix(P["cloud"], P["dusk_hi"], 0.5), 1.0))):
        x = -60.0
        while x < W:
            r = rnd.uniform(55, 95) if layer == 0 else rnd.uniform(60, 110)
            yy = base + rnd.uniform(-20, 20)

            def puff(xx, yy=yy, r=r, col_top=col_top, col_bot=col_bot, alpha=alpha):
                ctx.arc(xx, yy, r, 0, 2 * math.pi)
                ctx.set_source(vgrad(yy - r, yy + r, [(0, with_alpha(col_top, alpha)), (1, with_alpha(col_bot, alpha))]))
                ctx.fill()
            wrapped(puff, x)
            x += r * rnd.uniform(0.9, 1.3)
        ctx.rectangle(0, base + 20, W, H - base)
        ctx.set_source(vgrad(base, H, [(0, with_alpha(col_bot, alpha)), (1, with_alpha(col_bot, alpha))]))
        ctx.fill()
    img = to_image(surf).convert("RGB")
    # two 16-column halves stacked, so the texture stays 2048 px wide
    half = (SKY_COLS // 2) * T
    full = H + top
    sheet = Image.new("RGB", (half, 2 * full))
    sheet.paste(img.crop((0, 0, half, full)), (0, 0))
    sheet.paste(img.crop((half, 0, W, full)), (0, full))
    return sheet


# ----------------------------------------------------------------- catalogue

ROAD_TILES = [
    # name, drawer
    ("road_top_a", lambda: road_top(0)),
    ("road_top_b", lambda: road_top(1)),
    ("road_top_c", lambda: road_top(2)),
    ("road_top_end_left", lambda: road_top(0, "left")),
    ("road_top_end_right", lambda: road_top(0, "right")),
    ("road_base_a", lambda: road_base(0)),
    ("road_base_b", lambda: road_base(1)),
    ("road_base_end_left", lambda: road_base(0, "left")),
    ("road_base_end_right", lambda: road_base(0, "right")),
    ("block_spiked", lambda: block_tile(True)),
    ("block_plain", lambda: block_tile(False)),
    ("lamp_post", lamp_bottom),
    ("lamp_head", lamp_top),
    ("flowers", flowers),
    ("signpost", signpost),
    ("wall", lambda: wall_body(False)),
    ("wall_top", lambda: wall_body(True)),
]

DECOR_TILES = [
    ("balloon_red", lambda: balloon(P["red"], P["red_lo"])),
    ("balloon_gold", lambda: balloon(P["gold"], P["gold_lo"])),
    ("birds", birds),
    ("lantern", float_lantern),
    ("islet", islet),
    ("kite", kite),
    ("cloud_wisp", cloud_wisp),
    ("finish_pole_bottom", lambda: finish_pole("bottom")),
    ("finish_pole_mid", lambda: finish_pole("mid")),
    ("finish_pole_top", lambda: finish_pole("top")),
]


def main():
    here = Path(__file__).resolve().parent
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets"
    tiles = assets / "maps" / "tiles"
    save(sky_panorama(), tiles / "sky" / "sky.png")
    for name, draw in ROAD_TILES:
        save(draw(), tiles / "road" / f"{name}.png")
    for name, draw in DECOR_TILES:
        save(draw(), tiles / "decor" / f"{name}.png")
    print(f"tiles written under {tiles}")


if __name__ == "__main__":
    main()
