#!/usr/bin/python3
"""Level-1 sprites: the courier's strip, the shot, the crawlers and their
death strip, the companion's own atlas and the two pickup textures."""

import math
import os
import random

import cairo

from artlib import (ASSETS, Canvas, P, ellipse, fill_stroke, glow, heart, lgrad, mix, poly, rgrad,
                    rrect, save_png, shaded, smooth_poly, star_path, stone_chunk, with_alpha, envelope)
from characters import (draw_person, jump_pose, leap_pose, run_pose, sit_pose, sole_depth, stand_pose,
                        wave_pose)
from pack_atlas import pack

SPRITES = os.path.join(ASSETS, "sprites")


def frame(ctx, x, w, h, dw, dh):
    """Enter a frame of w x h pixels at x, drawn over a dw x dh design area."""
    ctx.save()
    ctx.rectangle(x, 0, w, h)
    ctx.clip()
    ctx.translate(x, 0)
    ctx.scale(w / dw, h / dh)


# ---------------------------------------------------------------- courier

PLAYER_DW, PLAYER_DH = 170.0, 140.0  # shown 0.34 x 0.28 units
PLAYER_FEET = 121.0
PLAYER_SCALE = 1.06


def player_region():
    """1255 x 69: jump 97 wide at x 15, run frames 128 wide at x 128..1152,
    stand 85 wide at x 1170. Every picture faces left."""
    c = Canvas(1255, 69)
    ctx = c.ctx
    cx = PLAYER_DW / 2
    hip_y = PLAYER_FEET - sole_depth(stand_pose()) * PLAYER_SCALE
    # jump
    frame(ctx, 15, 97, 69, PLAYER_DW, PLAYER_DH)
    draw_person(ctx, "hero", jump_pose(), cx, hip_y - 6, PLAYER_SCALE, facing=-1, anchor="hip")
    ctx.restore()
    for k in range(8):
        frame(ctx, 128 * (k + 1), 128, 69, PLAYER_DW, PLAYER_DH)
        draw_person(ctx, "hero", run_pose(k / 8.0), cx, PLAYER_FEET, PLAYER_SCALE, facing=-1)
        ctx.restore()
    frame(ctx, 1170, 85, 69, PLAYER_DW, PLAYER_DH)
    draw_person(ctx, "hero", stand_pose(), cx, PLAYER_FEET, PLAYER_SCALE, facing=-1)
    ctx.restore()
    return c.image()


def shot_region():
    """32 x 16; the game cuts 30 x 14 at (1, 1), shown 0.12 x 0.056 units.
    Symmetric, so it reads the same flying either way."""
    c = Canvas(32, 16)
    ctx = c.ctx
    ctx.translate(1, 1)
    ctx.scale(30 / 60.0, 14 / 28.0)
    cx, cy = 30, 14
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.42)
    ctx.set_source(rgrad(0, 0, 30, [(0, with_alpha(P["violet_hi"], 0.9)), (0.6, with_alpha(P["violet"], 0.45)),
                                     (1, with_alpha(P["violet"], 0))]))
    ctx.arc(0, 0, 30, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    poly(ctx, [(6, cy), (cx, cy - 8), (54, cy), (cx, cy + 8)])
    fill_stroke(ctx, lgrad(0, cy - 8, 0, cy + 8, [(0, P["white"]), (0.5, P["cyan"]), (1, P["violet"])]), 2.4)
    ellipse(ctx, cx, cy, 7, 3.2)
    ctx.set_source_rgba(*P["white"])
    ctx.fill()
    return c.image()


# ---------------------------------------------------------------- crawlers


def eye(ctx, x, y, r, lw, look=-1.0, angry=True):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    fill_stroke(ctx, P["white"], lw)
    ctx.arc(x + look * r * 0.35, y + r * 0.1, r * 0.5, 0, 2 * math.pi)
    ctx.set_source_rgba(*P["ink"])
    ctx.fill()
    if angry:
        ctx.set_line_width(lw * 1.2)
        ctx.move_to(x - r * 1.1, y - r * 1.25)
        ctx.line_to(x + r * 1.1, y - r * 0.7)
        ctx.stroke()


def feet_row(ctx, x0, x1, y, n, r, col, lw):
    for i in range(n):
        fx = x0 + (x1 - x0) * (i + 0.5) / n
        ellipse(ctx, fx, y, r * 1.2, r)
        fill_stroke(ctx, col, lw)


def crawler_a(ctx, lw=3.0):
    """Stalk grub: a tall upright worm, narrow at its foot, wide head."""
    ground = 125
    feet_row(ctx, 36, 92, ground - 4, 4, 5, P["teal_lo"], lw)
    segs = [(64, 110, 30, 14), (62, 92, 32, 14), (60, 74, 35, 15), (58, 54, 38, 17)]
    for i, (x, y, rx, ry) in enumerate(segs):
        ellipse(ctx, x, y, rx, ry)
        fill_stroke(ctx, shaded(x - rx, y - ry, x + rx, y + ry, P["teal_lo"], P["teal"], P["teal_hi"]), lw)
    # head
    ellipse(ctx, 57, 30, 40, 24)
    fill_stroke(ctx, shaded(17, 6, 97, 54, P["teal_lo"], P["teal"], P["teal_hi"]), lw)
    # antennae
    for ax, tx in ((50, 30), (66, 74)):
        ctx.move_to(ax, 10)
        ctx.curve_to(ax - 4, 2, tx - 4, 2, tx, 3)
        ctx.set_line_width(lw)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
        ctx.arc(tx, 3, 4, 0, 2 * math.pi)
        fill_stroke(ctx, P["magenta"], lw * 0.8)
    eye(ctx, 40, 28, 9, lw)
    eye(ctx, 64, 27, 8, lw)
    ctx.move_to(28, 44)
    ctx.curve_to(36, 40, 44, 40, 52, 45)
    ctx.set_line_width(lw)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()
    # belly spots
    for x, y in ((52, 74), (56, 92)):
        ellipse(ctx, x, y, 7, 4)
        ctx.set_source_rgba(*with_alpha(P["teal_hi"], 0.8))
        ctx.fill()


def crawler_b(ctx, lw=3.0):
    """Spikeshell: a domed shell with a spike on top and a soft body under it."""
    ground = 125
    feet_row(ctx, 18, 110, ground - 4, 5, 5, P["teal_lo"], lw)
    # body under the shell, head to the left
    ellipse(ctx, 64, 104, 52, 18)
    fill_stroke(ctx, shaded(12, 86, 116, 122, P["teal_lo"], P["teal"], P["teal_hi"]), lw)
    ellipse(ctx, 24, 92, 20, 19)
    fill_stroke(ctx, shaded(4, 73, 44, 111, P["teal_lo"], P["teal"], P["teal_hi"]), lw)
    # shell
    smooth_poly(ctx, [(30, 98), (34, 66), (52, 44), (64, 22), (76, 44), (100, 64), (114, 98), (72, 102)], 0.6)
    fill_stroke(ctx, shaded(30, 22, 114, 102, P["magenta_lo"], P["magenta"], mix(P["magenta"], P["white"], 0.4)), lw)
    poly(ctx, [(56, 36), (64, 8), (72, 36)])
    fill_stroke(ctx, shaded(56, 8, 72, 36, P["stone_lo"], P["stone"], P["stone_hi"]), lw)
    # shell plates
    ctx.set_line_width(lw * 0.8)
    ctx.set_source_rgba(*P["magenta_lo"])
    for path in (((40, 90), (60, 60), (88, 90)), ((66, 46), (76, 70), (104, 88))):
        ctx.move_to(*path[0])
        ctx.curve_to(*path[1], *path[1], *path[2])
        ctx.stroke()
    eye(ctx, 18, 88, 7, lw)
    eye(ctx, 32, 86, 6, lw)


def crawler_c(ctx, lw=3.0):
    """Rock beetle: low and wide, a shell of road stone."""
    ground = 125
    ctx.translate(5, 0)
    for i in range(4):
        x = 24 + i * 26
        ctx.move_to(x, 104)
        ctx.line_to(x - 10, 116)
        ctx.line_to(x - 14, ground - 2)
        ctx.set_line_width(lw * 2.6)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke_preserve()
        ctx.set_line_width(lw * 1.0)
        ctx.set_source_rgba(*P["teal"])
        ctx.stroke()
    # shell: wide dome leaning forward (left)
    smooth_poly(ctx, [(8, 104), (6, 70), (30, 42), (70, 38), (108, 56), (118, 90), (112, 108), (60, 112)], 0.6)
    fill_stroke(ctx, shaded(6, 38, 118, 112, P["stone_lo"], P["stone"], P["stone_hi"]), lw)
    # cracks and a moss cap
    ctx.set_line_width(lw * 0.8)
    ctx.set_source_rgba(*P["stone_deep"])
    for pts in (((40, 46), (48, 66), (42, 84)), ((82, 44), (76, 64), (90, 80)), ((60, 80), (66, 96))):
        poly(ctx, list(pts), close=False)
        ctx.stroke()
    smooth_poly(ctx, [(30, 44), (52, 34), (76, 36), (98, 46), (72, 50), (50, 50)], 0.6)
    fill_stroke(ctx, P["grass"], lw * 0.8)
    # head
    ellipse(ctx, 12, 94, 16, 14)
    fill_stroke(ctx, shaded(-4, 80, 28, 108, P["teal_lo"], P["teal"], P["teal_hi"]), lw)
    poly(ctx, [(2, 102), (-2, 110), (8, 106)])
    fill_stroke(ctx, P["paper"], lw * 0.7)
    eye(ctx, 10, 89, 6.5, lw)


def crawler_d(ctx, lw=3.0):
    """Rearing caterpillar: tail on the ground at the right, head raised to the left."""
    ground = 125
    segs = [(104, 110, 15), (86, 110, 17), (68, 106, 18), (54, 92, 18), (44, 72, 18), (40, 52, 17)]
    feet_row(ctx, 58, 116, ground - 3, 4, 5, P["magenta_lo"], lw)
    for x, y, r in segs:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        fill_stroke(ctx, shaded(x - r, y - r, x + r, y + r, P["grass_lo"], P["grass"], mix(P["grass"], P["white"], 0.4)), lw)
        ctx.arc(x + r * 0.2, y - r * 0.45, r * 0.28, 0, 2 * math.pi)
        ctx.set_source_rgba(*P["magenta"])
        ctx.fill()
    # head
    ctx.arc(38, 24, 21, 0, 2 * math.pi)
    fill_stroke(ctx, shaded(17, 3, 59, 45, P["grass_lo"], P["grass"], mix(P["grass"], P["white"], 0.4)), lw)
    for hx in (30, 48):
        ctx.move_to(hx, 6)
        ctx.line_to(hx - 6 + (hx - 30) * 0.6, -2)
        ctx.set_line_width(lw * 1.3)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
    eye(ctx, 28, 22, 7.5, lw)
    eye(ctx, 44, 21, 6.5, lw)
    ctx.move_to(22, 35)
    ctx.line_to(28, 32)
    ctx.line_to(34, 36)
    ctx.line_to(40, 32)
    ctx.set_line_width(lw)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()


def enemy_kinds():
    """512 x 128: four 128 x 128 cells; cell x 0, 128, 256, 384 hold the kinds
    picked as 0, 2, 1, 3 (A at 0, C at 128, B at 256, D at 384)."""
    c = Canvas(512, 128)
    ctx = c.ctx
    for x, fn in ((0, crawler_a), (128, crawler_c), (256, crawler_b), (384, crawler_d)):
        ctx.save()
        ctx.rectangle(x, 0, 128, 128)
        ctx.clip()
        ctx.translate(x, 0)
        fn(ctx)
        ctx.restore()
    return c.image()


def enemy_death():
    """1152 x 96: 12 frames of 96 (shown 0.256 units, so drawn over 128 x 128).
    A crawler flashes, cracks and crumbles into falling stones and dust."""
    c = Canvas(1152, 96)
    ctx = c.ctx
    rnd = random.Random(7)
    n_shards = 9
    shards = []
    for i in range(n_shards):
        a = -math.pi + (i + 0.5) * 2 * math.pi / n_shards
        shards.append(dict(a=a, v=18 + 22 * rnd.random(), s=11 + 7 * rnd.random(), spin=rnd.uniform(-3, 3),
                           seed=100 + i, col=P["teal"] if i % 3 else P["stone"]))
    puffs = [(rnd.uniform(-34, 34), rnd.uniform(-10, 28), rnd.uniform(10, 18)) for _ in range(6)]
    for f in range(12):
        ctx.save()
        ctx.rectangle(96 * f, 0, 96, 96)
        ctx.clip()
        ctx.translate(96 * f, 0)
        ctx.scale(96 / 128.0, 96 / 128.0)
        cx, cy = 64, 84
        t = f / 11.0
        if f <= 2:
            # the crawler, hit: it squashes and whitens, cracks spread
            sq = 1.0 + 0.08 * f
            ctx.save()
            ctx.translate(cx, cy + 30)
            ctx.scale(sq, 1.0 / sq)
            ellipse(ctx, 0, -30, 40, 30)
            body = mix(P["teal"], P["white"], 0.25 * f)
            fill_stroke(ctx, shaded(-40, -60, 40, 0, P["teal_lo"], body, P["teal_hi"]), 3)
            ctx.set_line_width(2.4)
            ctx.set_source_rgba(*P["ink"])
            for k in range(f + 1):
                a = -2.2 + k * 1.5
                ctx.move_to(0, -32)
                ctx.line_to(22 * math.cos(a), -32 + 18 * math.sin(a))
                ctx.line_to(38 * math.cos(a + 0.2), -32 + 28 * math.sin(a + 0.2))
                ctx.stroke()
            for ex in (-18, -2):
                ctx.move_to(ex - 5, -40)
                ctx.line_to(ex + 5, -32)
                ctx.move_to(ex + 5, -40)
                ctx.line_to(ex - 5, -32)
                ctx.set_line_width(2.6)
                ctx.stroke()
            ctx.restore()
            # flash
            star_path(ctx, cx - 6, cy - 34, 34 - 6 * f, 12, 8, rot=0.3 * f)
            ctx.set_source_rgba(*with_alpha(P["gold_hi"], 0.9 - 0.25 * f))
            ctx.fill()
        else:
            tt = (f - 2) / 9.0
            alpha = max(0.0, 1.0 - tt ** 1.4)
            for sh in shards:
                d = sh["v"] * tt * 1.6
                sx = cx + math.cos(sh["a"]) * (14 + d)
                sy = cy - 30 + math.sin(sh["a"]) * (12 + d * 0.7) + 70 * tt * tt
                stone_chunk(ctx, sx, sy, sh["s"] * (1 - 0.35 * tt), sh["spin"] * tt, sh["seed"], 2.4, alpha,
                            mix(sh["col"], P["stone"], tt))
            for px, py, pr in puffs:
                r = pr * (0.6 + 1.4 * tt)
                ctx.arc(cx + px * (0.5 + tt), cy - 30 + py * (0.3 + tt) - 10 * tt, r, 0, 2 * math.pi)
                ctx.set_source_rgba(*with_alpha(P["cloud"], 0.7 * (1 - tt)))
                ctx.fill()
        ctx.restore()
    return c.image()


# ---------------------------------------------------------------- companion

GR_DW, GR_DH = 256.0, 200.0  # shown 0.512 x 0.4 units
GR_RUN_FEET = 145.0  # the running body rolls 0.11 units above the picture's foot
GR_REST_FEET = 198.0  # standing still, the picture's foot is on the ground
GR_SCALE = 1.06


def runner_run():
    """1152 x 73: frames of 128 x 73 at x 128 k (k = 1..8); x 0..127 is unused."""
    c = Canvas(1152, 73)
    ctx = c.ctx
    for k in range(1, 9):
        frame(ctx, 128 * k, 128, 73, GR_DW, GR_DH)
        draw_person(ctx, "companion", run_pose((k - 1) / 8.0), GR_DW / 2, GR_RUN_FEET, GR_SCALE, facing=-1)
        ctx.restore()
    return c.image()


def runner_still(kind):
    c = Canvas(256, 200)
    ctx = c.ctx
    x = GR_DW / 2
    if kind == "leap":
        hip = GR_RUN_FEET - sole_depth(stand_pose()) * GR_SCALE - 10
        draw_person(ctx, "companion", leap_pose(), x, hip, GR_SCALE, facing=-1, anchor="hip")
    elif kind == "rest":
        draw_person(ctx, "companion", sit_pose(), x + 6, GR_REST_FEET, GR_SCALE, facing=-1)
    else:
        draw_person(ctx, "companion", wave_pose(), x, GR_REST_FEET, GR_SCALE, facing=-1)
        # speech bubble: "hello, listen!"
        bx, by = x + 48, 26
        rrect(ctx, bx - 26, by - 19, 52, 36, 14)
        poly(ctx, [(bx - 10, by + 15), (bx - 22, by + 32), (bx + 2, by + 16)])
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        fill_stroke(ctx, P["paper"], 2.8)
        for i in range(3):
            ctx.arc(bx - 13 + 13 * i, by - 1, 4, 0, 2 * math.pi)
            ctx.set_source_rgba(*P["orange_lo"])
            ctx.fill()
    return c.image()


# ---------------------------------------------------------------- pickups


def draw_pickup(ctx, glow_col, glow_strength, emblem, sparkle):
    """A pickup on a 64 x 64 square of `ctx`: a soft glow, the emblem drawn by
    `emblem(ctx)`, and a white four-point sparkle (x, y, outer radius, inner radius)
    on top."""
    glow(ctx, 32, 32, 31, glow_col, glow_strength)
    emblem(ctx)
    star_path(ctx, *sparkle, 4)
    ctx.set_source_rgba(*P["white"])
    ctx.fill()


def pickup(glow_col, glow_strength, emblem, sparkle):
    """A 64 x 64 pickup picture (see draw_pickup)."""
    c = Canvas(64, 64)
    draw_pickup(c.ctx, glow_col, glow_strength, emblem, sparkle)
    return c.image()


def letter_emblem(ctx):
    ctx.save()
    ctx.translate(32, 33)
    ctx.rotate(-0.18)
    envelope(ctx, 0, 0, 44, 30, 2.6)
    ctx.restore()


def bonus_emblem(ctx):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(32, 30)
        ctx.scale(side, 1)
        smooth_poly(ctx, [(10, -2), (22, -16), (30, -14), (27, -6), (30, -3), (23, 4), (14, 6)], 0.5)
        fill_stroke(ctx, shaded(10, -16, 30, 6, P["cloud_shade"], P["cloud"], P["white"]), 2.2)
        ctx.restore()
    heart(ctx, 32, 33, 15, 2.6)


LETTER_PICKUP = (P["gold_hi"], 0.75, letter_emblem, (50, 13, 6, 2.4))
BONUS_PICKUP = (P["red_hi"], 0.7, bonus_emblem, (48, 50, 5, 2))


def pickup_letter():
    return pickup(*LETTER_PICKUP)


def pickup_bonus():
    return pickup(*BONUS_PICKUP)


def build():
    level1 = [
        ("player", player_region()),
        ("shot", shot_region()),
        ("enemy_death", enemy_death()),
        ("enemies", enemy_kinds()),
    ]
    pack(level1, os.path.join(SPRITES, "level1.json"), power_of_two=True)
    runner = [
        ("runner_run", runner_run()),
        ("runner_leap", runner_still("leap")),
        ("runner_tutorial", runner_still("tutorial")),
        ("runner_rest", runner_still("rest")),
    ]
    pack(runner, os.path.join(SPRITES, "goal_runner.json"), power_of_two=True)
    save_png(pickup_letter(), os.path.join(SPRITES, "pickup.png"))
    save_png(pickup_bonus(), os.path.join(SPRITES, "bonus_pickup.png"))


if __name__ == "__main__":
    build()
