#!/usr/bin/python3
"""Level-2 pictures: the enemy atlas (hazard, flyer, swooper, walkers A and
B), the companion's atlas for level 2 (the runner), the moving block, the
checkpoint strip and the night backdrop.

Each picture is drawn for the size at which the game shows it (the design
area of its Canvas, 500 design units a world unit), then squeezed into its
pixel size. Things face left, as in every sprite picture of the game.
"""

import math
import os
import random

import cairo
import numpy as np
from PIL import Image, ImageFilter

from artlib import (ASSETS, Canvas, P, ellipse, fill_stroke, glow, hexc, lgrad, mix, poly, rgrad, rrect,
                    save_png, shaded, smooth_poly, star_path, stone_chunk, vgrad, with_alpha)
from characters import draw_person, sole_depth
from make_sprites import eye, frame
from pack_atlas import pack

SPRITES = os.path.join(ASSETS, "sprites")
U = 500.0  # design units per world unit

# ---------------------------------------------------------------- timed hazard


HAZARD_W, HAZARD_H = 183, 150


def hazard_region():
    """183 x 150, shown 0.366 x 0.3: a glowing boulder flying left, its ember trail behind it (right).
    The body box (0.16 x 0.256) is centred on the picture: the boulder fills it."""
    c = Canvas(HAZARD_W, HAZARD_H)
    draw_hazard(c.ctx)
    return c.image()


def draw_hazard(ctx):
    """The boulder over a 183 x 150 design area."""
    cx, cy = 91.5, 75
    # ember trail to the right
    for i in range(6):
        t = i / 5.0
        r = 30 - 18 * t
        x = cx + 30 + 22 * i
        ctx.set_source(rgrad(x, cy + 4 * math.sin(i), r, [(0, with_alpha(P["orange_hi"], 0.55 * (1 - t))),
                                                           (1, with_alpha(P["red"], 0.0))]))
        ctx.arc(x, cy + 4 * math.sin(i), r, 0, 2 * math.pi)
        ctx.fill()
    glow(ctx, cx, cy, 70, P["red"], 0.55)
    glow(ctx, cx, cy, 52, P["orange_hi"], 0.45)
    stone_chunk(ctx, cx, cy, 50, 0.4, 77, 3.5, col=mix(P["stone"], P["stone_lo"], 0.3))
    # glowing cracks
    ctx.set_line_width(4.5)
    ctx.set_source_rgba(*P["orange_hi"])
    for pts in (((cx - 24, cy - 18), (cx - 4, cy - 4), (cx - 8, cy + 18)), ((cx + 4, cy - 4), (cx + 26, cy + 6)),
                ((cx - 4, cy - 4), (cx + 8, cy - 30))):
        poly(ctx, list(pts), close=False)
        ctx.stroke()
    ctx.set_line_width(1.8)
    ctx.set_source_rgba(*P["gold_hi"])
    for pts in (((cx - 24, cy - 18), (cx - 4, cy - 4), (cx - 8, cy + 18)),):
        poly(ctx, list(pts), close=False)
        ctx.stroke()
    # angry eyes looking ahead (left)
    eye(ctx, cx - 22, cy + 2, 7, 2.6)
    eye(ctx, cx - 4, cy + 1, 6.5, 2.6)


# ---------------------------------------------------------------- flyer


FLYER_W, FLYER_H = 196, 256


def flyer_region():
    """196 x 256, shown 0.392 x 0.512: a tall moth-winged lantern bug diving down to the left.
    Its hit box (0.28 x 0.48) is the middle 140 x 240 px."""
    c = Canvas(FLYER_W, FLYER_H)
    draw_flyer(c.ctx)
    return c.image()


def draw_flyer(ctx):
    """The lantern bug over a 196 x 256 design area."""
    cx, cy = 98, 128
    glow(ctx, cx, cy + 40, 70, P["gold_hi"], 0.35)
    # wings, upper and lower, both sides
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(side, 1)
        smooth_poly(ctx, [(6, -20), (40, -108), (84, -112), (88, -70), (60, -30), (20, 0)], 0.5)
        fill_stroke(ctx, shaded(6, -112, 88, 0, P["magenta_lo"], P["magenta"], P["red_hi"]), 3)
        smooth_poly(ctx, [(8, 10), (58, 20), (76, 62), (50, 88), (18, 60)], 0.5)
        fill_stroke(ctx, shaded(8, 10, 76, 88, P["violet_lo"], P["violet"], P["violet_hi"]), 3)
        ellipse(ctx, 56, -70, 14, 12)
        fill_stroke(ctx, P["gold"], 2.4)
        ellipse(ctx, 56, -70, 5, 5)
        ctx.set_source_rgba(*P["ink"])
        ctx.fill()
        ctx.restore()
    # body: head on top, glowing tail below
    ellipse(ctx, cx, cy + 50, 16, 44)
    fill_stroke(ctx, vgrad(cy + 6, cy + 94, [(0, P["teal"]), (0.6, P["gold"]), (1, P["gold_hi"])]), 3)
    for k in range(3):
        ctx.move_to(cx - 14, cy + 30 + 16 * k)
        ctx.curve_to(cx - 5, cy + 35 + 16 * k, cx + 5, cy + 35 + 16 * k, cx + 14, cy + 30 + 16 * k)
        ctx.set_line_width(2.2)
        ctx.set_source_rgba(*P["teal_lo"])
        ctx.stroke()
    ellipse(ctx, cx, cy - 8, 26, 30)
    fill_stroke(ctx, shaded(cx - 26, cy - 38, cx + 26, cy + 22, P["teal_lo"], P["teal"], P["teal_hi"]), 3)
    for ax, tx in ((cx - 10, cx - 40), (cx + 4, cx - 10)):
        ctx.move_to(ax, cy - 34)
        ctx.curve_to(ax - 4, cy - 60, tx + 6, cy - 72, tx, cy - 80)
        ctx.set_line_width(3)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
        ctx.arc(tx, cy - 80, 5, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], 2.2)
    eye(ctx, cx - 12, cy - 10, 9, 2.8)
    eye(ctx, cx + 9, cy - 11, 8, 2.8)
    ctx.move_to(cx - 14, cy + 8)
    ctx.line_to(cx - 6, cy + 4)
    ctx.line_to(cx + 2, cy + 9)
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()


# ---------------------------------------------------------------- swooper

SW_W, SW_H = 160, 120       # one frame, shown 0.256 x 0.256 (drawn over 128 x 128 design units)


def bat(ctx, wing):
    """A night swift drawn over a 128 x 128 design frame, centred; `wing` is the wing angle
    (-1 folded down ... 1 raised)."""
    cx, cy = 64, 64
    glow(ctx, cx, cy, 40, P["cyan"], 0.25)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * 6, cy - 2)
        ctx.scale(side, 1)
        ctx.rotate(-0.9 * wing)
        smooth_poly(ctx, [(0, -6), (26, -14), (52, -8), (58, 2), (44, 2), (36, 10), (24, 4), (12, 10), (0, 6)], 0.4)
        fill_stroke(ctx, shaded(0, -14, 58, 10, P["ink_soft"], mix(P["violet_lo"], P["ink_soft"], 0.5),
                                P["violet"]), 2.6)
        ctx.restore()
    ellipse(ctx, cx, cy + 2, 15, 17)
    fill_stroke(ctx, shaded(cx - 15, cy - 15, cx + 15, cy + 19, P["ink_soft"], P["violet_lo"], P["violet"]), 2.6)
    poly(ctx, [(cx - 10, cy - 12), (cx - 8, cy - 24), (cx - 2, cy - 14)])
    fill_stroke(ctx, P["violet_lo"], 2.2)
    poly(ctx, [(cx + 2, cy - 14), (cx + 8, cy - 24), (cx + 10, cy - 12)])
    fill_stroke(ctx, P["violet_lo"], 2.2)
    for ex in (cx - 6, cx + 5):
        ctx.arc(ex, cy - 2, 4.2, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold_hi"], 1.8)
        ctx.arc(ex - 1.2, cy - 1.5, 1.8, 0, 2 * math.pi)
        ctx.set_source_rgba(*P["ink"])
        ctx.fill()
    poly(ctx, [(cx - 4, cy + 7), (cx, cy + 12), (cx + 4, cy + 7)])
    fill_stroke(ctx, P["paper"], 1.6)


def perched_bat(ctx):
    """The swift at rest: wings folded round it, hanging in the air and watching."""
    cx, cy = 64, 64
    glow(ctx, cx, cy, 36, P["cyan"], 0.2)
    smooth_poly(ctx, [(cx - 22, cy - 8), (cx - 12, cy - 22), (cx + 12, cy - 22), (cx + 22, cy - 8), (cx + 18, cy + 22),
                      (cx, cy + 30), (cx - 18, cy + 22)], 0.5)
    fill_stroke(ctx, shaded(cx - 22, cy - 22, cx + 22, cy + 30, P["ink_soft"], mix(P["violet_lo"], P["ink_soft"], 0.5),
                            P["violet"]), 2.6)
    ellipse(ctx, cx, cy - 4, 13, 14)
    fill_stroke(ctx, shaded(cx - 13, cy - 18, cx + 13, cy + 10, P["ink_soft"], P["violet_lo"], P["violet"]), 2.4)
    poly(ctx, [(cx - 10, cy - 14), (cx - 8, cy - 26), (cx - 2, cy - 16)])
    fill_stroke(ctx, P["violet_lo"], 2.2)
    poly(ctx, [(cx + 2, cy - 16), (cx + 8, cy - 26), (cx + 10, cy - 14)])
    fill_stroke(ctx, P["violet_lo"], 2.2)
    for ex in (cx - 5, cx + 5):
        ctx.arc(ex, cy - 5, 3.6, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold_hi"], 1.6)
        ctx.arc(ex - 1.0, cy - 4.6, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgba(*P["ink"])
        ctx.fill()


def swooper_region():
    """640 x 120: the resting swift at x 0, three wing beats at x 160, 320, 480 (160 x 120 each)."""
    c = Canvas(4 * SW_W, SW_H)
    ctx = c.ctx
    frame(ctx, 0, SW_W, SW_H, 128, 128)
    perched_bat(ctx)
    ctx.restore()
    for k, wing in enumerate((1.0, 0.0, -0.8)):
        frame(ctx, SW_W * (k + 1), SW_W, SW_H, 128, 128)
        bat(ctx, wing)
        ctx.restore()
    return c.image()


# ---------------------------------------------------------------- walkers


WALKER_A_W, WALKER_A_H = 128, 256


def walker_a(rising):
    """128 x 256, shown 0.256 x 0.512 (the whole picture is its hit box): a stone-shelled worm that
    rears out of the road and sinks back; rising it looks up with its mouth open, sinking it frowns."""
    c = Canvas(WALKER_A_W, WALKER_A_H)
    draw_walker_a(c.ctx, rising)
    return c.image()


def draw_walker_a(ctx, rising):
    """The stone worm over a 128 x 256 design area."""
    cx = 64
    segs = [(cx, 228, 44, 26), (cx + 2, 190, 42, 24), (cx - 1, 154, 40, 23), (cx + 1, 120, 38, 22)]
    for x, y, rx, ry in segs:
        ellipse(ctx, x, y, rx * 0.9, ry)
        fill_stroke(ctx, shaded(x - rx, y - ry, x + rx, y + ry, P["stone_lo"], P["stone"], P["stone_hi"]), 3)
        ellipse(ctx, x - rx * 0.3, y - ry * 0.35, rx * 0.28, ry * 0.18)
        ctx.set_source_rgba(*with_alpha(P["teal_hi"], 0.7))
        ctx.fill()
    # head
    hy = 62 if rising else 70
    ellipse(ctx, cx, hy, 52, 50)
    fill_stroke(ctx, shaded(cx - 52, hy - 50, cx + 52, hy + 50, P["teal_lo"], P["teal"], P["teal_hi"]), 3)
    # stone crown
    for i, (dx, h) in enumerate(((-30, 22), (-10, 32), (12, 28), (32, 18))):
        poly(ctx, [(cx + dx - 10, hy - 40 + abs(dx) * 0.2), (cx + dx, hy - 40 - h + abs(dx) * 0.3),
                   (cx + dx + 10, hy - 40 + abs(dx) * 0.2)])
        fill_stroke(ctx, shaded(cx + dx - 10, hy - 70, cx + dx + 10, hy - 30, P["stone_lo"], P["stone"], P["stone_hi"]),
                    2.6)
    look = -0.6
    eye_y = hy - 8 if rising else hy - 2
    for ex, r in ((cx - 24, 12), (cx + 8, 11)):
        ctx.arc(ex, eye_y, r, 0, 2 * math.pi)
        fill_stroke(ctx, P["white"], 2.6)
        ctx.arc(ex + look * r * 0.35, eye_y + (-r * 0.35 if rising else r * 0.35), r * 0.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*P["ink"])
        ctx.fill()
        ctx.set_line_width(3.2)
        ctx.move_to(ex - r * 1.1, eye_y - r * (1.4 if rising else 0.9))
        ctx.line_to(ex + r * 1.1, eye_y - r * (0.9 if rising else 1.4))
        ctx.stroke()
    if rising:
        ellipse(ctx, cx - 10, hy + 26, 18, 12)
        fill_stroke(ctx, P["magenta_lo"], 2.6)
        for tx in (cx - 20, cx - 10, cx):
            poly(ctx, [(tx - 4, hy + 15), (tx, hy + 22), (tx + 4, hy + 15)])
            fill_stroke(ctx, P["paper"], 1.5)
        # dust shaken off below the head
        for i, (dx, dy) in enumerate(((-40, 110), (40, 100), (-30, 150), (36, 160))):
            stone_chunk(ctx, cx + dx, dy, 6, i, 40 + i, 2.0)
    else:
        ctx.move_to(cx - 28, hy + 28)
        ctx.curve_to(cx - 16, hy + 20, cx - 2, hy + 20, cx + 8, hy + 28)
        ctx.set_line_width(3.2)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
        # falling dust above: it sinks
        for i, dx in enumerate((-44, 44)):
            ctx.move_to(cx + dx, 112)
            ctx.line_to(cx + dx, 140)
            ctx.set_line_width(3)
            ctx.set_source_rgba(*with_alpha(P["paper"], 0.6))
            ctx.stroke()


WISP_DW, WISP_DH = 128.0, 82.0


def walker_b():
    """64 x 41, shown 0.128 x 0.082 (drawn over 128 x 82): a will-o'-the-wisp that circles, a cold
    flame with a face, its tail to the right."""
    c = Canvas(64, 41, WISP_DW, WISP_DH)
    draw_walker_b(c.ctx)
    return c.image()


def draw_walker_b(ctx):
    """The wisp over a 128 x 82 design area."""
    cx, cy = 52, 42
    glow(ctx, cx, cy, 40, P["cyan"], 0.55)
    smooth_poly(ctx, [(cx - 26, cy), (cx - 14, cy - 24), (cx + 14, cy - 26), (cx + 44, cy - 14), (cx + 70, cy - 20),
                      (cx + 56, cy), (cx + 72, cy + 14), (cx + 40, cy + 16), (cx + 14, cy + 26), (cx - 14, cy + 24)], 0.5)
    fill_stroke(ctx, lgrad(cx - 26, 0, cx + 72, 0, [(0, P["white"]), (0.35, P["cyan"]), (1, with_alpha(P["teal"], 0.6))]),
                3)
    eye(ctx, cx - 10, cy - 4, 7, 2.4)
    eye(ctx, cx + 8, cy - 5, 6, 2.4)
    ctx.move_to(cx - 12, cy + 11)
    ctx.curve_to(cx - 6, cy + 15, cx, cy + 15, cx + 4, cy + 11)
    ctx.set_line_width(2.4)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()


# ---------------------------------------------------------------- runner (the companion in level 2)

RUN_W, RUN_H = 120, 106     # shown 0.3 x 0.266, drawn over 150 x 133 design units (500 a unit)
RUN_DW, RUN_DH = 150.0, 133.0
RUN_FEET = 129.0            # the rolling body rests 0.065 above the road, the picture 0.06 above the body
RUN_SCALE = 1.06


def runner_pose(k):
    if k == 1:      # waiting, hands on hips
        return dict(lean=0, legs=[(-6, 2), (7, 2)], arms=[(-40, 110), (40, -110)], tilt=0)
    if k == 2:      # pushed: a surprised step back, arms up
        return dict(lean=-10, legs=[(-22, 8), (18, 20)], arms=[(-150, 30), (140, -20)], tilt=8)
    if k == 3:      # pushed again: cheerful wave
        return dict(lean=4, legs=[(-8, 4), (10, 6)], arms=[(-20, 20), (165, -35)], tilt=-4)
    # sliding: crouched on one boot, arms out for balance
    return dict(lean=22, legs=[(-60, -70), (55, 95)], arms=[(-100, 20), (95, -15)], tilt=-8)


def runner_region(k):
    c = Canvas(RUN_W, RUN_H, RUN_DW, RUN_DH)
    ctx = c.ctx
    pose = runner_pose(k)
    draw_person(ctx, "companion", pose, RUN_DW / 2, RUN_FEET, RUN_SCALE, facing=-1)
    if k == 4:
        # speed lines and a spray of dust under the sliding boot
        for i in range(3):
            y = RUN_FEET - 8 - 12 * i
            ctx.move_to(RUN_DW / 2 + 40, y)
            ctx.line_to(RUN_DW / 2 + 62 - 6 * i, y)
            ctx.set_line_width(3)
            ctx.set_source_rgba(*with_alpha(P["paper"], 0.8))
            ctx.stroke()
        for i in range(4):
            ctx.arc(RUN_DW / 2 + 20 + 9 * i, RUN_FEET - 3 - 3 * (i % 2), 4 - 0.6 * i, 0, 2 * math.pi)
            ctx.set_source_rgba(*with_alpha(P["cloud"], 0.8))
            ctx.fill()
    elif k == 2:
        # a little '!' above the head
        ctx.save()
        ctx.translate(RUN_DW / 2 + 26, 14)
        rrect(ctx, -3.5, -10, 7, 14, 3)
        fill_stroke(ctx, P["gold"], 2.2)
        ctx.arc(0, 10, 3.6, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], 2.2)
        ctx.restore()
    return c.image()


# ---------------------------------------------------------------- moving block

BLOCK_DW, BLOCK_DH = 180.0, 128.0    # the 128 x 128 picture is shown 0.36 x 0.256
BLOCK_SURFACE = 88.0                 # the box top (0.1 above the body centre) is 0.08 above the picture's foot


def moving_block():
    """128 x 128, shown 0.36 wide x 0.256 high from 0.02 above the body's centre. The body's box
    (0.356 x 0.2) has its top 0.08 above the picture's foot: the stone slab's top face is drawn exactly
    there, across the whole width; above it the picture is clear (the courier stands there)."""
    c = Canvas(128, 128, BLOCK_DW, BLOCK_DH)
    draw_moving_block(c.ctx)
    return c.image()


def draw_moving_block(ctx):
    """The stone slab over a 180 x 128 design area, its top face at BLOCK_SURFACE."""
    top = BLOCK_SURFACE
    x0, x1 = 1.5, BLOCK_DW - 1.5
    # faint rising glow under a rider
    ctx.set_source(vgrad(top - 40, top, [(0, with_alpha(P["gold_hi"], 0.0)), (1, with_alpha(P["gold_hi"], 0.25))]))
    ctx.rectangle(x0 + 10, top - 40, x1 - x0 - 20, 40)
    ctx.fill()
    # slab: top face, stone body narrowing to a carved keel
    poly(ctx, [(x0, top), (x1, top), (x1, top + 22), (x1 - 18, BLOCK_DH - 1.5), (x0 + 18, BLOCK_DH - 1.5), (x0, top + 22)])
    fill_stroke(ctx, vgrad(top, BLOCK_DH, [(0, P["stone"]), (0.6, P["stone_lo"]), (1, P["stone_deep"])]), 3)
    rrect(ctx, x0, top, x1 - x0, 12, 4)
    fill_stroke(ctx, vgrad(top, top + 12, [(0, P["stone_hi"]), (1, P["stone"])]), 3)
    # gold runes glowing along the side
    for i in range(5):
        x = x0 + 26 + i * (x1 - x0 - 52) / 4
        glow(ctx, x, top + 24, 10, P["gold_hi"], 0.6)
        ctx.arc(x, top + 24, 4.2, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], 1.8)


# ---------------------------------------------------------------- checkpoint

ZONE_FW, ZONE_FH = 62, 100           # one frame, shown 0.256 x 0.4
ZONE_DW, ZONE_DH = 128.0, 200.0      # design area of a frame
ZONE_FRAMES = 18


def checkpoint(ctx, t):
    """A lantern post standing on the road (the frame's foot is the road top). t = -1: unlit; 0..1 the
    lighting: the flame catches, flares and settles into a steady glow, a little pennant unfurls."""
    px = 56
    lit = t >= 0
    if lit:
        flare = math.exp(-((t - 0.25) / 0.18) ** 2)
        steady = min(1.0, t / 0.4)
        glow(ctx, px + 22, 62, 40 + 30 * flare, P["gold_hi"], 0.35 + 0.45 * steady * 0.6 + 0.3 * flare)
    # post and foot
    rrect(ctx, px - 6, 40, 12, ZONE_DH - 50, 4)
    fill_stroke(ctx, lgrad(px - 6, 0, px + 6, 0, [(0, P["stone_hi"]), (1, P["stone_lo"])]), 3)
    rrect(ctx, px - 20, ZONE_DH - 18, 40, 16, 5)
    fill_stroke(ctx, shaded(px - 20, ZONE_DH - 18, px + 20, ZONE_DH - 2, P["stone_lo"], P["stone"], P["stone_hi"]), 3)
    # arm and lantern
    ctx.move_to(px, 44)
    ctx.line_to(px + 24, 44)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()
    ctx.move_to(px + 22, 44)
    ctx.line_to(px + 22, 50)
    ctx.set_line_width(2.5)
    ctx.stroke()
    lx, ly = px + 22, 66
    body = vgrad(ly - 14, ly + 14, [(0, P["gold_hi"]), (1, P["orange"])]) if lit else \
        vgrad(ly - 14, ly + 14, [(0, P["stone_lo"]), (1, P["stone_deep"])])
    ctx.move_to(lx - 8, ly - 14)
    ctx.curve_to(lx - 16, ly - 6, lx - 16, ly + 8, lx - 8, ly + 14)
    ctx.line_to(lx + 8, ly + 14)
    ctx.curve_to(lx + 16, ly + 8, lx + 16, ly - 6, lx + 8, ly - 14)
    ctx.close_path()
    fill_stroke(ctx, body, 2.8)
    ctx.rectangle(lx - 9, ly - 19, 18, 6)
    fill_stroke(ctx, P["violet_lo"], 2.4)
    ctx.rectangle(lx - 7, ly + 13, 14, 5)
    fill_stroke(ctx, P["violet_lo"], 2.4)
    if lit:
        fh = 8 + 6 * flare
        poly(ctx, [(lx - 4, ly + 6), (lx, ly + 6 - fh - 4), (lx + 4, ly + 6)])
        ctx.set_source_rgba(*P["white"])
        ctx.fill()
        # sparks flying out while it flares
        rnd = random.Random(5)
        for i in range(7):
            a = rnd.uniform(0, 2 * math.pi)
            d = 10 + 40 * min(1.0, t / 0.5)
            alpha = max(0.0, 1.0 - t / 0.6)
            if alpha > 0:
                star_path(ctx, lx + d * math.cos(a), ly + d * math.sin(a), 5, 1.8, 4)
                ctx.set_source_rgba(*with_alpha(P["gold_hi"], alpha))
                ctx.fill()
    # pennant on top of the post: furled (unlit) or flying (lit)
    ctx.move_to(px, 40)
    ctx.line_to(px, 16)
    ctx.set_line_width(3.5)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()
    unfurl = min(1.0, max(0.0, (t - 0.1) / 0.5)) if lit else 0.0
    w = 8 + 34 * unfurl
    poly(ctx, [(px + 1, 16), (px + 1 + w, 22 + 3 * math.sin(6 * t)), (px + 1, 30)])
    fill_stroke(ctx, P["violet"] if lit else P["stone_lo"], 2.4)


def trigger_zone_strip():
    """1178 x 100: the unlit post at x 0, then 18 frames of 62 x 100 at x 62 k (k = 1..18) lighting it."""
    c = Canvas(ZONE_FW * (ZONE_FRAMES + 1), ZONE_FH)
    ctx = c.ctx
    for k in range(ZONE_FRAMES + 1):
        frame(ctx, ZONE_FW * k, ZONE_FW, ZONE_FH, ZONE_DW, ZONE_DH)
        checkpoint(ctx, -1 if k == 0 else (k - 1) / (ZONE_FRAMES - 1))
        ctx.restore()
    return c.image()


# ---------------------------------------------------------------- backdrop

BACKDROP_W, BACKDROP_H = 8192, 128    # stretched over 256 x 1.8 units: 32 texels a unit across, 71 up
BACKDROP_UNITS_W, BACKDROP_UNITS_H = 256.0, 1.8
LEVEL_UNITS = 76.8                    # only x 0 .. 76.8 of the 256 units is ever seen
NIGHT_FROM = 60.0                     # the dusk has turned to full night by this x

NIGHT_TOP, NIGHT_MID, NIGHT_LOW = hexc("0e1230"), hexc("1c2150"), hexc("3a3a78")
DUSK_TOP, DUSK_MID, DUSK_LOW = P["sky_top"], hexc("4d4f96"), hexc("c78a86")


def sky_stops(top, mid, low):
    """The sky's colours from the top of the view (0) to its foot (1)."""
    return [(0, top), (0.55, mid), (0.82, low), (1.0, mix(low, mid, 0.3))]


def dusk_share(u):
    """How much of the dusk sky is left at x = u: 1 at the start of the road, 0 from NIGHT_FROM on."""
    t = min(1.0, max(0.0, u / NIGHT_FROM))
    return 1.0 - t * t * (3 - 2 * t)


def sky_colour(u, y):
    """The sky's colour at world point (u, y), as the backdrop paints it."""
    f = 1.0 - y / BACKDROP_UNITS_H
    d = dusk_share(u)
    out = None
    for stops in (sky_stops(DUSK_TOP, DUSK_MID, DUSK_LOW), sky_stops(NIGHT_TOP, NIGHT_MID, NIGHT_LOW)):
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= f <= t1:
                c = mix(c0, c1, (f - t0) / (t1 - t0))
                break
        out = c if out is None else mix(c, out, d)
    return out


def island(ctx, rnd, u, top, w, col, rim):
    """A floating island in world units, left end at x u, its flat top at height `top`: a crown
    with a hill or two on it, lit along its edge in `rim`, over a rocky underside that narrows to
    a point."""
    depth = w * rnd.uniform(0.5, 0.7)
    tip = u + w * rnd.uniform(0.4, 0.6)
    pts = [(u, top - 0.015), (u + w * 0.05, top + 0.008)]
    for h in sorted(rnd.uniform(0.22, 0.78) for _ in range(rnd.randint(1, 2))):
        r = w * rnd.uniform(0.07, 0.12)
        cx = u + w * h
        for k in range(5):
            a = math.pi * (1 - k / 4)
            pts.append((cx + r * math.cos(a), top + 0.008 + 0.85 * r * math.sin(a)))
    pts += [(u + w * 0.95, top + 0.008), (u + w, top - 0.015)]
    # the underside, right to left, in lumps down to the tip
    under = [(tip - w * 0.03, top - depth * 0.97), (tip + w * 0.02, top - depth)]
    n = 10
    for k in range(1, n):
        x = u + w * k / n
        if abs(x - tip) < w / n:
            continue
        reach = (x - u) / (tip - u) if x < tip else (u + w - x) / (u + w - tip)
        ledge = rnd.uniform(0.92, 1.0) if k % 2 else rnd.uniform(0.8, 0.9)   # rocky lumps
        under.append((x, top - 0.02 - (depth - 0.02) * (1 - (1 - reach) ** 1.8) * ledge))
    pts += sorted(under, reverse=True)

    def outline(dy=0.0):
        smooth_poly(ctx, [(x, y + dy) for x, y in pts], 0.45)

    # the rim colour, then the body over all but a thin edge along the top
    outline()
    ctx.set_source_rgba(*rim)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    outline(-0.02)
    ctx.set_source_rgba(*col)
    ctx.fill()
    ctx.restore()


def cloud_bank(ctx, base, r0, r1, col, seed):
    """The cloud sea's top, in world units: a row of round puffs along height `base`, filled down
    to the foot of the view, from x 0 to a little past the seen part."""
    rnd = random.Random(seed)
    ctx.new_path()
    ctx.rectangle(0, 0, LEVEL_UNITS + 6, base)
    u = -0.2
    while u < LEVEL_UNITS + 6:
        r = rnd.uniform(r0, r1)
        ctx.new_sub_path()
        ctx.arc(u, base + rnd.uniform(-0.06, 0.02), r, 0, 2 * math.pi)
        u += r * rnd.uniform(0.9, 1.4)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.set_source(col)
    ctx.fill()


def paste_softened(ctx, layer, radius=0.6):
    """Paints the pictures of Canvas `layer` over ctx's surface, blurred by `radius` texels."""
    layer.surf.flush()
    h, stride = layer.h, layer.surf.get_stride()
    px = np.frombuffer(layer.surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, : layer.w * 4]
    px = px.reshape(h, layer.w, 4)
    # cairo keeps premultiplied BGRA, which PIL blurs as "RGBa" without dark fringes
    soft = Image.frombytes("RGBa", (layer.w, h), px[..., [2, 1, 0, 3]].tobytes())
    soft = np.asarray(soft.filter(ImageFilter.GaussianBlur(radius)))
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, layer.w, h)
    dst = np.ndarray((h, out.get_stride()), dtype=np.uint8, buffer=out.get_data())
    dst[:, : layer.w * 4] = soft[..., [2, 1, 0, 3]].reshape(h, layer.w * 4)
    out.mark_dirty()
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_surface(out, 0, 0)
    ctx.paint()
    ctx.restore()


def backdrop():
    """The night sky behind level 2 (8192 x 128), drawn in world units through one squeeze of
    32 texels a unit across and 71.1 up: the game stretches it back over 256 x 1.8 units, so
    islands, clouds and the moon look as drawn, and samples it smooth, so their edges stay soft.
    From dusk at the start of the road to full night at its end: the moon's glow, distant floating
    islands, a cloud sea under the road. Past x 76.8, never seen, it is plain night."""
    c = Canvas(BACKDROP_W, BACKDROP_H)
    ctx = c.ctx
    ctx.translate(0, BACKDROP_H)
    ctx.scale(BACKDROP_W / BACKDROP_UNITS_W, -BACKDROP_H / BACKDROP_UNITS_H)   # world units, y up

    def sky_paint(top, mid, low):
        return vgrad(BACKDROP_UNITS_H, 0, sky_stops(top, mid, low))

    # the sky: night everywhere, the dusk over it fading out to the right
    ctx.rectangle(0, 0, BACKDROP_UNITS_W, BACKDROP_UNITS_H)
    ctx.set_source(sky_paint(NIGHT_TOP, NIGHT_MID, NIGHT_LOW))
    ctx.fill()
    fade = cairo.LinearGradient(0, 0, NIGHT_FROM, 0)
    for k in range(11):
        fade.add_color_stop_rgba(k / 10, 0, 0, 0, dusk_share(NIGHT_FROM * k / 10))
    ctx.set_source(sky_paint(DUSK_TOP, DUSK_MID, DUSK_LOW))
    ctx.mask(fade)
    # the moon and its glow over the second half of the road
    for r, a in ((1.2, 0.22), (0.45, 0.35)):
        ctx.set_source(rgrad(48.0, 1.45, r, [(0, with_alpha(hexc("e8ecff"), a)), (1, with_alpha(hexc("e8ecff"), 0))]))
        ctx.arc(48.0, 1.45, r, 0, 2 * math.pi)
        ctx.fill()
    ctx.arc(48.0, 1.45, 0.16, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("f4f1dc"))
    ctx.fill()
    # distant floating islands: a far row, small and pale in the haze, then a nearer one; drawn
    # apart and softened by a texel, so that their slopes, stretched, show no stairs
    layer = Canvas(BACKDROP_W, BACKDROP_H)
    layer.ctx.set_matrix(ctx.get_matrix())
    for seed, (w0, w1), (y0, y1), (g0, g1), haze in ((203, (0.16, 0.28), (1.1, 1.45), (1.2, 3.5), 0.5),
                                                     (202, (0.32, 0.6), (0.8, 1.25), (2.0, 4.5), 0.1)):
        rnd = random.Random(seed)
        u = 2.0 + rnd.uniform(0.0, 1.5)
        while u < LEVEL_UNITS + 4:
            w = rnd.uniform(w0, w1)
            top = rnd.uniform(y0, y1)
            t = 1.0 - dusk_share(u)
            sky_there = sky_colour(u + w / 2, top)
            col = mix(mix(hexc("3a3566"), hexc("161838"), t), sky_there, haze)
            rim = mix(mix(hexc("8a7fa8"), hexc("4a5a7a"), t), sky_there, haze)
            island(layer.ctx, rnd, u, top, w, col, rim)
            u += w + rnd.uniform(g0, g1)
    paste_softened(ctx, layer)
    # the cloud sea under the road: a far bank and a nearer, lighter one
    for base, (r0, r1), col_a, col_b, seed in ((0.44, (0.08, 0.17), hexc("6d6aa8"), hexc("8f88bf"), 300),
                                               (0.3, (0.1, 0.2), hexc("8a86c0"), hexc("b7b0d8"), 301)):
        paint = lgrad(0, 0, LEVEL_UNITS, 0, [(0, col_b), (1, mix(col_a, NIGHT_MID, 0.5))])
        cloud_bank(ctx, base, r0, r1, paint, seed)
    ctx.rectangle(LEVEL_UNITS + 6, 0, BACKDROP_UNITS_W - LEVEL_UNITS - 6, 0.45)
    ctx.set_source_rgba(*mix(hexc("6d6aa8"), NIGHT_MID, 0.5))
    ctx.fill()
    return c.image().convert("RGBA")


# ---------------------------------------------------------------- build


def build():
    enemies = [
        ("hazard", hazard_region()),
        ("flyer", flyer_region()),
        ("swooper", swooper_region()),
        ("walker_a_rising", walker_a(True)),
        ("walker_a_sinking", walker_a(False)),
        ("walker_b", walker_b()),
    ]
    pack(enemies, os.path.join(SPRITES, "level2_enemies.json"), power_of_two=True)
    pack([(f"runner_{k}", runner_region(k)) for k in (1, 2, 3, 4)], os.path.join(SPRITES, "level2_runner.json"),
         power_of_two=True)
    save_png(moving_block(), os.path.join(SPRITES, "moving_block.png"))
    save_png(trigger_zone_strip(), os.path.join(SPRITES, "trigger_zone.png"))
    save_png(backdrop(), os.path.join(SPRITES, "level2_backdrop.png"))


if __name__ == "__main__":
    build()
