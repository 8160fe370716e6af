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
LEVEL_UNITS = 76.8                    # only x 0 .. 76.8 of the 256 units is ever seen


def backdrop():
    """The night sky behind level 2, drawn over a design area of 256 x 1.8 units (x scaled by 32,
    y by 71.1). The game shows it unfiltered and stretched 12.5 times across, so it holds only soft
    shapes: from dusk at the start of the road to full night at its end, a cloud sea below the road,
    distant island silhouettes and the moon's glow. Past x 76.8 it is plain night."""
    c = Canvas(BACKDROP_W, BACKDROP_H)
    ctx = c.ctx
    sx = BACKDROP_W / 256.0
    sy = BACKDROP_H / 1.8

    def X(u):
        return u * sx

    def Y(u):            # world height -> picture row (0 at the top)
        return (1.8 - u) * sy

    night_top, night_mid, night_low = hexc("0e1230"), hexc("1c2150"), hexc("3a3a78")
    dusk_top, dusk_mid, dusk_low = P["sky_top"], hexc("4d4f96"), hexc("c78a86")
    # the sky: columns blend from dusk (x 0) to night (x 60 on), row by row
    for i in range(64):
        u0 = i * 1.25
        t = min(1.0, u0 / 60.0)
        t = t * t * (3 - 2 * t)
        top, mid, low = mix(dusk_top, night_top, t), mix(dusk_mid, night_mid, t), mix(dusk_low, night_low, t)
        ctx.rectangle(X(u0), 0, X(1.25) + 1, BACKDROP_H)
        ctx.set_source(vgrad(0, BACKDROP_H, [(0, top), (0.55, mid), (0.82, low), (1.0, mix(low, mid, 0.3))]))
        ctx.fill()
    ctx.rectangle(X(80), 0, X(256 - 80), BACKDROP_H)
    ctx.set_source(vgrad(0, BACKDROP_H, [(0, night_top), (0.55, night_mid), (0.82, night_low),
                                         (1.0, mix(night_low, night_mid, 0.3))]))
    ctx.fill()
    # the moon's glow over the second half of the road
    for cxu, cyu, r, a in ((48.0, 1.45, 1.2, 0.22), (48.0, 1.45, 0.45, 0.35)):
        ctx.save()
        ctx.translate(X(cxu), Y(cyu))
        ctx.scale(sx, sy)
        ctx.set_source(rgrad(0, 0, r, [(0, with_alpha(hexc("e8ecff"), a)), (1, with_alpha(hexc("e8ecff"), 0))]))
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    ctx.save()
    ctx.translate(X(48.0), Y(1.45))
    ctx.scale(sx, sy)
    ctx.arc(0, 0, 0.16, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("f4f1dc"))
    ctx.fill()
    ctx.restore()
    # distant floating islands, dark against the sky
    rnd = random.Random(202)
    u = 3.0
    while u < LEVEL_UNITS + 4:
        w = rnd.uniform(1.2, 3.0)
        h = rnd.uniform(0.12, 0.22)
        y = rnd.uniform(0.75, 1.2)
        t = min(1.0, u / 60.0)
        col = mix(hexc("5a5a8e"), hexc("272a5a"), t)
        pts = [(X(u), Y(y)), (X(u + w), Y(y))]
        n = 6
        for k in range(n + 1):
            f = 1 - k / n
            depth = h * (0.35 + 0.65 * math.sin(math.pi * f) ** 0.7)
            pts.append((X(u + w * f), Y(y - depth)))
        poly(ctx, pts)
        ctx.set_source_rgba(*col)
        ctx.fill()
        ctx.rectangle(X(u), Y(y + 0.02), X(w), Y(y) - Y(y + 0.02))
        ctx.set_source_rgba(*mix(col, hexc("6fbf73"), 0.25))
        ctx.fill()
        u += w + rnd.uniform(2.0, 6.0)
    # the cloud sea under the road: soft rolling bands
    for layer, (base, amp, col_a, col_b) in enumerate(((0.42, 0.06, hexc("6d6aa8"), hexc("8f88bf")),
                                                       (0.3, 0.07, hexc("8a86c0"), hexc("b7b0d8")))):
        rnd = random.Random(300 + layer)
        pts = [(0, BACKDROP_H)]
        u = 0.0
        while u <= LEVEL_UNITS + 6:
            pts.append((X(u), Y(base + amp * math.sin(u * 0.9 + layer) + rnd.uniform(-0.02, 0.02))))
            u += 0.5
        pts.append((X(LEVEL_UNITS + 6), BACKDROP_H))
        poly(ctx, pts)
        ctx.set_source(lgrad(0, 0, X(LEVEL_UNITS), 0, [(0, col_b), (1, mix(col_a, night_mid, 0.5))]))
        ctx.fill()
    ctx.rectangle(X(LEVEL_UNITS + 6), Y(0.45), X(256 - LEVEL_UNITS - 6), BACKDROP_H - Y(0.45))
    ctx.set_source_rgba(*mix(hexc("6d6aa8"), night_mid, 0.5))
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
    pack(enemies, os.path.join(SPRITES, "level2_enemies.json"))
    pack([(f"runner_{k}", runner_region(k)) for k in (1, 2, 3, 4)], os.path.join(SPRITES, "level2_runner.json"))
    save_png(moving_block(), os.path.join(SPRITES, "moving_block.png"))
    save_png(trigger_zone_strip(), os.path.join(SPRITES, "trigger_zone.png"))
    save_png(backdrop(), os.path.join(SPRITES, "level2_backdrop.png"))


if __name__ == "__main__":
    build()
