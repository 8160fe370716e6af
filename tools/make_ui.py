#!/usr/bin/python3
"""Menu, level-select, HUD, pause, tutorial, retry and story pictures."""

import math
import os
import random

import cairo

from artlib import (ASSETS, FONT_SANS, FONT_SERIF, Canvas, P, cloud, ellipse, envelope, fill_stroke, glow, heart,
                    key_cap, label, lgrad, mix, padlock, poly, rgrad, road_segment, rrect, save_png, shaded, sky,
                    smooth_poly, star_path, stars, stone_chunk, vgrad, with_alpha)
from characters import (draw_person, fall_pose, jump_pose, leap_pose, run_pose, sit_pose, stand_pose, talk_pose,
                        wave_pose)
import make_level2_sprites as level2
import make_sprites
from pack_atlas import pack

UI = os.path.join(ASSETS, "ui")


# ---------------------------------------------------------------- buttons


def button_face(ctx, x, y, w, h, down, lw=4.0, r=None, locked=False):
    r = r if r is not None else min(h * 0.32, 40)
    # drop shadow
    rrect(ctx, x + 3, y + 7, w, h, r)
    ctx.set_source_rgba(*with_alpha(P["ink"], 0.45))
    ctx.fill()
    if down:
        glow_col = P["gold_hi"]
        ctx.save()
        rrect(ctx, x - 6, y - 6, w + 12, h + 12, r + 6)
        ctx.set_source_rgba(*with_alpha(glow_col, 0.55))
        ctx.fill()
        ctx.restore()
        face = shaded(x, y, x + w * 0.3, y + h, P["gold_lo"], P["gold"], P["gold_hi"])
    elif locked:
        face = shaded(x, y, x + w * 0.3, y + h, P["stone_lo"], P["stone"], P["stone_hi"])
    else:
        face = shaded(x, y, x + w * 0.3, y + h, P["paper_lo"], P["paper"], P["white"])
    rrect(ctx, x, y, w, h, r)
    fill_stroke(ctx, face, lw)
    # inner rim
    rrect(ctx, x + lw * 1.8, y + lw * 1.8, w - lw * 3.6, h - lw * 3.6, max(1, r - lw * 1.8))
    ctx.set_line_width(lw * 0.6)
    ctx.set_source_rgba(*with_alpha(P["white"], 0.7 if not down else 0.9))
    ctx.stroke()


def text_button(w, h, text, down, inset=(0, 0, 0, 0), size=None):
    """inset: transparent margins (left, top, right, bottom)."""
    c = Canvas(w, h)
    ctx = c.ctx
    l, t, r, b = inset
    bw, bh = w - l - r - 6, h - t - b - 8
    button_face(ctx, l + 2, t + 2, bw, bh, down)
    size = size or bh * 0.46
    label(ctx, text, l + 2 + bw / 2, t + 2 + bh / 2, size, P["violet_lo"] if not down else P["ink"],
          outline=P["white"], lw=1.5, family=FONT_SANS, bold=True)
    return c.image()


def sound_button(down):
    """Up: sound on. Down (checked while sound is off, or pressed): muted."""
    w = h = 140
    c = Canvas(w, h)
    ctx = c.ctx
    button_face(ctx, 6, 6, 108, 108, down, r=30)
    cx, cy = 60, 60
    poly(ctx, [(cx - 30, cy - 12), (cx - 16, cy - 12), (cx, cy - 28), (cx, cy + 28), (cx - 16, cy + 12), (cx - 30, cy + 12)])
    fill_stroke(ctx, P["violet"], 3.5)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*P["ink"])
    if not down:
        for rr in (14, 26):
            ctx.new_path()
            ctx.arc(cx + 4, cy, rr, -0.8, 0.8)
            ctx.stroke()
    else:
        ctx.set_source_rgba(*P["red_lo"])
        ctx.set_line_width(6)
        ctx.move_to(cx + 10, cy - 14)
        ctx.line_to(cx + 34, cy + 14)
        ctx.move_to(cx + 34, cy - 14)
        ctx.line_to(cx + 10, cy + 14)
        ctx.stroke()
    return c.image()


# ---------------------------------------------------------------- menu background


def title_text(ctx, text, cx, cy, size):
    label(ctx, text, cx, cy + 8, size, P["ink"], outline=P["ink"], lw=size * 0.09, family=FONT_SANS, bold=True)
    label(ctx, text, cx, cy, size, lgrad(0, cy - size * 0.5, 0, cy + size * 0.5,
                                         [(0, P["gold_hi"]), (0.55, P["gold"]), (1, P["orange"])]),
          outline=P["ink"], lw=size * 0.06, family=FONT_SANS, bold=True)


def menu_background():
    w, h = 1600, 900
    c = Canvas(w, h)
    ctx = c.ctx
    sky(ctx, w, h, horizon=0.8)
    stars(ctx, w, h, 90, 3, ymax=0.45)
    # far islands
    for x, y, s, sd in ((140, 300, 120, 1), (1390, 260, 150, 2), (1180, 420, 90, 3), (330, 470, 80, 4)):
        ctx.save()
        road_segment(ctx, x - s, y, 2 * s, s * 0.6, lw=2.5, seed=sd)
        ctx.restore()
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(*with_alpha(P["sky_mid"], 0.35))
    ctx.fill()
    for i, (x, y, cw) in enumerate(((200, 820, 420), (620, 880, 520), (1100, 840, 460), (1500, 870, 400), (900, 760, 260))):
        cloud(ctx, x, y, cw, seed=10 + i)
    # the road: slabs crossing the picture, breaking up to the left
    slabs = [(-20, 520, 300, 1.0), (300, 512, 240, 1.0), (560, 520, 300, 1.0), (880, 508, 280, 1.0), (1180, 516, 440, 1.0)]
    for i, (x, y, sw, _) in enumerate(slabs):
        road_segment(ctx, x, y, sw, 90, lw=4, seed=20 + i)
    # crumbs falling off the gaps
    rnd = random.Random(5)
    for gx in (290, 550, 870, 1170):
        for k in range(3):
            stone_chunk(ctx, gx + rnd.uniform(-10, 20), 600 + k * 55 + rnd.uniform(0, 20), 12 - 2 * k, rnd.random() * 6,
                        40 + k, 3)
    # the courier running, the companion waiting at the far end
    draw_person(ctx, "hero", run_pose(0.3), 430, 508, 1.7, facing=1, lw=4)
    draw_person(ctx, "companion", wave_pose(), 1440, 512, 1.6, facing=-1, lw=4)
    # letters fluttering along the road
    for x, y, a in ((700, 430, -0.3), (1000, 400, 0.25), (1240, 440, -0.15)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        envelope(ctx, 0, 0, 46, 30, 3)
        ctx.restore()
    title_text(ctx, "CRUMBLEWAY", 800, 170, 150)
    label(ctx, "the sky road will not wait", 800, 290, 40, P["paper"], outline=P["ink"], lw=3,
          family=FONT_SERIF, bold=False)
    return c.image()


# ---------------------------------------------------------------- level select


def level_button(n, locked, down):
    c = Canvas(300, 300)
    ctx = c.ctx
    button_face(ctx, 8, 6, 282, 282, down, lw=5, r=46, locked=locked)
    if not locked:
        # sky window: day sky, dusk while pressed
        top, bottom = (P["dusk"], P["dusk_hi"]) if down else (P["sky_mid"], P["sky_low"])
        rrect(ctx, 26, 24, 246, 160, 30)
        ctx.set_source(vgrad(24, 184, [(0, top), (1, bottom)]))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
        road_segment(ctx, 40, 150, 218, 28, lw=3, seed=60 + n)
    num_col = P["white"] if not locked else P["stone_hi"]
    label(ctx, str(n), 150, 108, 130, num_col, outline=P["ink"], lw=7, family=FONT_SANS, bold=True,
          shadow=((0, 6), with_alpha(P["ink"], 0.5)))
    # stars under the number on open levels
    if not locked:
        for i in range(3):
            star_path(ctx, 105 + 45 * i, 238, 17, 7.5)
            fill_stroke(ctx, P["gold"] if not down else P["white"], 3)
    return c.image()


def lock_picture():
    c = Canvas(150, 150)
    ctx = c.ctx
    glow(ctx, 75, 80, 72, P["ink"], 0.5)
    padlock(ctx, 75, 70, 50, lw=5)
    return c.image()


def back_button():
    w, h = 230, 120
    c = Canvas(w, h)
    ctx = c.ctx
    button_face(ctx, 6, 8, 196, 88, False)
    poly(ctx, [(22, 52), (44, 34), (44, 44), (60, 44), (60, 60), (44, 60), (44, 70)])
    fill_stroke(ctx, P["violet"], 3)
    label(ctx, "BACK", 132, 52, 34, P["violet_lo"], outline=P["white"], lw=1.5)
    return c.image()


# ---------------------------------------------------------------- HUD and pause


def lives_picture(n):
    c = Canvas(156, 48)
    ctx = c.ctx
    for i in range(3):
        heart(ctx, 26 + 52 * i, 25, 20, 3.2, empty=i >= n)
    return c.image()


def pause_panel():
    c = Canvas(500, 400)
    ctx = c.ctx
    rrect(ctx, 4, 4, 492, 392, 36)
    fill_stroke(ctx, vgrad(0, 400, [(0, P["panel_hi"]), (1, P["panel"])]), 6)
    rrect(ctx, 16, 16, 468, 368, 26)
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(*with_alpha(P["stone_hi"], 0.6))
    ctx.stroke()
    # faint road stones along the bottom
    for i in range(7):
        rrect(ctx, 30 + i * 64, 352, 56, 18, 6)
        ctx.set_source_rgba(*with_alpha(P["stone"], 0.25))
        ctx.fill()
    return c.image()


def pause_highlight():
    c = Canvas(500, 48)
    ctx = c.ctx
    rrect(ctx, 30, 4, 440, 40, 20)
    ctx.set_source(lgrad(30, 0, 470, 0, [(0, with_alpha(P["gold"], 0.0)), (0.2, with_alpha(P["paper"], 0.95)),
                                           (0.8, with_alpha(P["paper"], 0.95)), (1, with_alpha(P["gold"], 0.0))]))
    ctx.fill()
    rrect(ctx, 30, 4, 440, 40, 20)
    ctx.set_line_width(3)
    ctx.set_source(lgrad(30, 0, 470, 0, [(0, with_alpha(P["gold"], 0.0)), (0.25, P["gold"]), (0.75, P["gold"]),
                                           (1, with_alpha(P["gold"], 0.0))]))
    ctx.stroke()
    for x in (70, 430):
        star_path(ctx, x, 24, 10, 4.2, 4)
        fill_stroke(ctx, P["gold"], 2)
    return c.image()


def pause_title():
    c = Canvas(500, 113)
    ctx = c.ctx
    # ribbon with folded ends
    for side in (-1, 1):
        ctx.save()
        ctx.translate(250, 0)
        ctx.scale(side, 1)
        poly(ctx, [(170, 34), (240, 30), (220, 60), (240, 92), (170, 88)])
        fill_stroke(ctx, P["gold_lo"], 4)
        ctx.restore()
    rrect(ctx, 46, 16, 408, 80, 18)
    fill_stroke(ctx, vgrad(16, 96, [(0, P["gold_hi"]), (0.6, P["dusk_hi"]), (1, P["gold"])]), 4)
    rrect(ctx, 56, 25, 388, 62, 12)
    ctx.set_line_width(2)
    ctx.set_source_rgba(*with_alpha(P["gold_lo"], 0.8))
    ctx.stroke()
    return c.image()


# ---------------------------------------------------------------- tutorial

SIDE = 200


def side_frame(ctx, top=None, bottom=None):
    rrect(ctx, 6, 6, 188, 188, 26)
    fill_stroke(ctx, vgrad(6, 194, [(0, top or P["sky_mid"]), (1, bottom or P["sky_low"])]), 5)


def side_outline(ctx):
    rrect(ctx, 6, 6, 188, 188, 26)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()


def side_clip(ctx):
    rrect(ctx, 9, 9, 182, 182, 23)
    ctx.clip()


def tut_portrait(who):
    c = Canvas(SIDE, SIDE)
    ctx = c.ctx
    side_frame(ctx)
    ctx.save()
    side_clip(ctx)
    cloud(ctx, 60, 150, 140, seed=3)
    road_segment(ctx, -10, 160, 220, 40, lw=4, seed=7)
    if who == "hero":
        draw_person(ctx, "hero", stand_pose(), 96, 158, 1.35, facing=1, lw=4)
        ctx.save()
        ctx.translate(150, 60)
        ctx.rotate(0.2)
        envelope(ctx, 0, 0, 40, 28, 3)
        ctx.restore()
    else:
        draw_person(ctx, "companion", wave_pose(), 100, 158, 1.35, facing=-1, lw=4)
    ctx.restore()
    side_outline(ctx)
    return c.image()


def tut_keys(keys, extra=None, top=None, bottom=None):
    """keys: list of (x, y, w, h, text)."""
    c = Canvas(SIDE, SIDE)
    ctx = c.ctx
    side_frame(ctx, top, bottom)
    ctx.save()
    side_clip(ctx)
    if extra:
        extra(ctx)
    for x, y, w, h, t in keys:
        key_cap(ctx, x, y, w, h, t, size=h * 0.36 if len(t) > 2 else None, lw=3.5)
    ctx.restore()
    side_outline(ctx)
    return c.image()


def arrow(ctx, pts, col=None, lw=3):
    ctx.save()
    poly(ctx, pts[:-1], close=False)
    ctx.set_line_width(9)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke_preserve()
    ctx.set_line_width(4.5)
    ctx.set_source_rgba(*(col or P["white"]))
    ctx.stroke()
    ctx.restore()
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    tip = (x1, y1)
    poly(ctx, [tip, (x1 - 16 * math.cos(a - 0.5), y1 - 16 * math.sin(a - 0.5)),
               (x1 - 16 * math.cos(a + 0.5), y1 - 16 * math.sin(a + 0.5))])
    fill_stroke(ctx, col or P["white"], lw)


def crawler_small(ctx, fn, x, y, s):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    fn(ctx)
    ctx.restore()


def shot_small(ctx, x, y, s=1.0):
    ctx.save()
    ctx.translate(x - 30 * s, y - 14 * s)
    ctx.scale(s, s)
    glow(ctx, 30, 14, 26, P["violet_hi"], 0.8)
    poly(ctx, [(6, 14), (30, 6), (54, 14), (30, 22)])
    fill_stroke(ctx, lgrad(0, 6, 0, 22, [(0, P["white"]), (0.5, P["cyan"]), (1, P["violet"])]), 2.4)
    ctx.restore()


def jump_arc(ctx, alpha, x0, y0, x1, y1, x2, y2, x3, y3):
    """The dashed white path of a jump, a Bezier curve from (x0, y0) to (x3, y3)."""
    ctx.save()
    ctx.set_dash([8, 8])
    ctx.set_line_width(3)
    ctx.set_source_rgba(*with_alpha(P["white"], alpha))
    ctx.move_to(x0, y0)
    ctx.curve_to(x1, y1, x2, y2, x3, y3)
    ctx.stroke()
    ctx.restore()


def tut_jump():
    def extra(ctx):
        road_segment(ctx, -10, 170, 90, 30, lw=3, seed=1)
        road_segment(ctx, 130, 170, 90, 30, lw=3, seed=2)
        jump_arc(ctx, 0.8, 40, 160, 70, 70, 130, 70, 160, 160)
        draw_person(ctx, "hero", jump_pose(), 100, 124, 0.8, facing=1, lw=3, anchor="hip")
    return tut_keys([(14, 18, 118, 48, "SPACE"), (142, 18, 46, 48, "W")], extra)


def pickup_small(ctx, kind, x, y, s):
    """One of the level's pickups (make_sprites.LETTER_PICKUP or BONUS_PICKUP), its
    64 x 64 square scaled by s with its top-left corner at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    make_sprites.draw_pickup(ctx, *kind)
    ctx.restore()


def tut_shoot():
    """F shoots a crawler; the sealed letter and the winged heart above are what the
    road offers to pick up. The cards on shooting, crawlers and pickups stand beside it."""
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=3)
        draw_person(ctx, "hero", stand_pose(), 40, 176, 0.8, facing=1, lw=3)
        shot_small(ctx, 95, 130, 0.9)
        crawler_small(ctx, make_sprites.crawler_a, 132, 100, 0.6)
        pickup_small(ctx, make_sprites.LETTER_PICKUP, 92, 18, 0.72)
        pickup_small(ctx, make_sprites.BONUS_PICKUP, 140, 18, 0.72)
    return tut_keys([(18, 16, 60, 60, "F")], extra)


def tut_move():
    """A and D walk the courier; the companion stands just ahead, to be pushed along."""
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=4)
        draw_person(ctx, "companion", level2.runner_pose(2), 150, 176, 0.68, facing=-1, lw=3)
        draw_person(ctx, "hero", run_pose(0.2), 92, 176, 0.8, facing=1, lw=3)
        shaft_arrow(ctx, 62, 112, 20, 112)
        shaft_arrow(ctx, 116, 96, 176, 96)
    return tut_keys([(24, 16, 60, 60, "A"), (116, 16, 60, 60, "D")], extra)


def tut_gap():
    """SPACE and W jump the courier over a gap in a road that stays put; a red '!' over the drop."""
    def extra(ctx):
        road_segment(ctx, -10, 150, 80, 30, lw=3, seed=5)
        road_segment(ctx, 140, 150, 80, 30, lw=3, seed=6)
        jump_arc(ctx, 0.8, 46, 140, 70, 70, 140, 70, 164, 140)
        draw_person(ctx, "hero", jump_pose(), 100, 104, 0.72, facing=1, lw=3, anchor="hip")
        label(ctx, "!", 105, 170, 40, P["red"], outline=P["ink"], lw=3)
    return tut_keys([(14, 14, 118, 44, "SPACE"), (142, 14, 46, 44, "W")], extra)


def tut_diagonal():
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=8)
        draw_person(ctx, "hero", stand_pose(), 46, 176, 0.8, facing=1, lw=3)
        ctx.save()
        ctx.translate(112, 104)
        ctx.rotate(-math.pi / 4)
        shot_small(ctx, 0, 0, 0.9)
        ctx.restore()
        arrow(ctx, [(80, 140), (150, 70)], P["cyan"])
    return tut_keys([(120, 110, 60, 60, "E")], extra)


def level2_sprite(ctx, draw, x, y, s, *args):
    """One of level 2's sprite drawings (make_level2_sprites), its design area scaled by s with its
    top-left corner at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    draw(ctx, *args)
    ctx.restore()


def shaft_arrow(ctx, x0, y0, x1, y1, col=None):
    """An arrow with its shaft drawn, from (x0, y0) to its tip at (x1, y1)."""
    d = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    arrow(ctx, [(x0, y0), (x1 - 12 * ux, y1 - 12 * uy), (x1, y1)], col)


def bob_arrows(ctx, x, y0, y1, col=None):
    """A pair of arrows, up to y0 and down to y1: it sinks and rises."""
    mid = (y0 + y1) / 2
    shaft_arrow(ctx, x, mid - 4, x, y0, col)
    shaft_arrow(ctx, x, mid + 4, x, y1, col)


NIGHT = dict(top=P["sky_top"], bottom=P["sky_mid"])    # the side pictures of level 2's night cast


def tut_block():
    """The courier standing on level 2's stone slab over a gap, jumped up to from the road's end;
    arrows beside the slab: some slabs sink and rise."""
    def extra(ctx):
        road_segment(ctx, -10, 172, 54, 30, lw=3, seed=14)
        road_segment(ctx, 166, 172, 54, 30, lw=3, seed=15)
        # the slab's design area is 180 x 128 with its top face at BLOCK_SURFACE
        s = 0.62
        top = 118
        level2_sprite(ctx, level2.draw_moving_block, 100 - 90 * s, top - level2.BLOCK_SURFACE * s, s)
        jump_arc(ctx, 0.8, 24, 162, 36, 80, 70, 70, 88, 112)
        draw_person(ctx, "hero", stand_pose(), 104, top, 0.7, facing=1, lw=3)
        bob_arrows(ctx, 170, 92, 142)
    return tut_keys([], extra)


def tut_flyer():
    """Level 2's airborne enemies: the lantern moth diving, the night swift flapping, and the
    diagonal shot of key E flying up at them."""
    def extra(ctx):
        cloud(ctx, 140, 178, 120, seed=9)
        level2_sprite(ctx, level2.draw_flyer, 112, 14, 0.4)
        level2_sprite(ctx, level2.bat, 30, 22, 0.6, 0.6)
        ctx.save()
        ctx.translate(84, 112)
        ctx.rotate(-math.pi / 4)
        shot_small(ctx, 0, 0, 0.9)
        ctx.restore()
    return tut_keys([(16, 130, 50, 50, "E")], extra, **NIGHT)


def no_sign(ctx, cx, cy, r, inside):
    """A red ring with a slash over what `inside`(ctx) draws: this does not work."""
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(P["white"], 0.75))
    ctx.fill()
    inside(ctx)
    for width, col in ((r * 0.5, P["ink"]), (r * 0.3, P["red"])):
        ctx.set_line_width(width)
        ctx.set_source_rgba(*col)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.stroke()
        ctx.move_to(cx - r * 0.7, cy - r * 0.7)
        ctx.line_to(cx + r * 0.7, cy + r * 0.7)
        ctx.stroke()


def tut_walker():
    """Level 2's walking enemies, which shots do not hurt: the stone worm rearing up out of the road
    and the wisp flying its circle; a shot under a red 'no' sign, and the courier waiting."""
    def extra(ctx):
        # the wisp's circle (dashed) with the wisp on it
        ctx.save()
        ctx.set_dash([6, 6])
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*with_alpha(P["white"], 0.8))
        ctx.arc(58, 86, 30, 0, 2 * math.pi)
        ctx.stroke()
        ctx.restore()
        level2_sprite(ctx, level2.draw_walker_b, 60, 42, 0.42)
        # the worm rears up out of the road, whose top hides its foot
        level2_sprite(ctx, level2.draw_walker_a, 104, 58, 0.44, True)
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=10)
        bob_arrows(ctx, 176, 78, 138)
        draw_person(ctx, "hero", stand_pose(), 34, 176, 0.62, facing=1, lw=3)
        no_sign(ctx, 150, 32, 22, lambda c: shot_small(c, 150, 32, 0.8))
    return tut_keys([], extra, **NIGHT)


def kerb(ctx, x, y, w, h):
    """One of level 2's low walls on the road, with its violet banner; (x, y) is its foot's left end."""
    rrect(ctx, x, y - h, w, h, 3)
    fill_stroke(ctx, shaded(x, y - h, x + w, y, P["stone_lo"], P["stone"], P["stone_hi"]), 3)
    for i in range(3):
        rrect(ctx, x + 1 + i * (w - 2) / 3, y - h - 8, (w - 2) / 3 - 3, 10, 2)
        fill_stroke(ctx, P["stone_hi"], 2.5)
    poly(ctx, [(x + w * 0.3, y - h + 6), (x + w * 0.7, y - h + 6), (x + w * 0.7, y - 10), (x + w * 0.5, y - 16),
               (x + w * 0.3, y - 10)])
    fill_stroke(ctx, P["violet"], 2.2)


def tut_hazard():
    """Level 2's glowing boulder flying in from the right, every 5 seconds, at the courier, who
    waits behind a low wall."""
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=11)
        s = 0.5
        level2_sprite(ctx, level2.draw_hazard, 146 - 91.5 * s, 140 - 75 * s, s)
        shaft_arrow(ctx, 118, 128, 92, 128, P["red_hi"])
        kerb(ctx, 54, 178, 34, 40)
        draw_person(ctx, "hero", stand_pose(), 30, 176, 0.62, facing=1, lw=3)
        label(ctx, "5 s", 150, 40, 34, P["paper"], outline=P["ink"], lw=3)
    return tut_keys([], extra, **NIGHT)


def tut_checkpoint():
    """Level 2's checkpoint: the courier walking on past a lantern post that has just lit up; the
    next post ahead still dark."""
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=12)
        # a post's 128 x 200 design area stands on the road at its foot
        s = 0.7
        level2_sprite(ctx, level2.checkpoint, -8, 178 - level2.ZONE_DH * s, s, 1.0)
        level2_sprite(ctx, level2.checkpoint, 128, 178 - level2.ZONE_DH * s * 0.8, s * 0.8, -1)
        draw_person(ctx, "hero", run_pose(0.3), 108, 176, 0.7, facing=1, lw=3)
        shaft_arrow(ctx, 60, 104, 100, 104)
    return tut_keys([], extra, **NIGHT)


def tut_runner():
    def extra(ctx):
        road_segment(ctx, -10, 176, 220, 30, lw=3, seed=13)
        draw_person(ctx, "companion", run_pose(0.1), 130, 176, 0.8, facing=1, lw=3)
        draw_person(ctx, "hero", run_pose(0.6), 60, 176, 0.8, facing=1, lw=3)
        heart(ctx, 100, 50, 18, 3)
    return tut_keys([], extra)


def card(tail, badge=None):
    """530 x 250 note card for the tutorial's text (430 x 200 of text sit on
    it from x 50, y 25). tail: 'left' or 'right'."""
    w, h = 530, 250
    c = Canvas(w, h)
    ctx = c.ctx
    x0, x1 = 22, 508
    rrect(ctx, x0 + 4, 10, x1 - x0, 236, 28)
    ctx.set_source_rgba(*with_alpha(P["ink"], 0.4))
    ctx.fill()
    ctx.new_path()
    rrect(ctx, x0, 4, x1 - x0, 236, 28)
    if tail == "left":
        poly(ctx, [(x0 + 3, 150), (0, 190), (x0 + 3, 196)])
    else:
        poly(ctx, [(x1 - 3, 150), (w, 190), (x1 - 3, 196)])
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    fill_stroke(ctx, vgrad(4, 240, [(0, P["white"]), (1, P["paper"])]), 5)
    # redraw the card edge over the tail seam
    rrect(ctx, x0 + 5, 9, x1 - x0 - 10, 226, 24)
    ctx.set_source(vgrad(4, 240, [(0, P["white"]), (1, P["paper"])]))
    ctx.fill()
    # stamp corner and a postmark line: the courier's note
    ctx.set_line_width(2)
    ctx.set_source_rgba(*with_alpha(P["paper_lo"], 1.0))
    for i in range(3):
        ctx.move_to(60, 226 - i * 6)
        ctx.line_to(470, 226 - i * 6)
    ctx.stroke()
    if badge == "warning":
        for i in range(9):
            poly(ctx, [(60 + i * 46, 236), (82 + i * 46, 236), (98 + i * 46, 226), (76 + i * 46, 226)])
            ctx.set_source_rgba(*P["gold"])
            ctx.fill()
    elif badge == "two":
        ctx.arc(486, 28, 20, 0, 2 * math.pi)
        fill_stroke(ctx, P["violet"], 3)
        label(ctx, "2", 486, 28, 26, P["white"])
    return c.image()


def tutorial_pictures():
    return [
        ("tut_a", tut_portrait("hero")),
        ("tut_b", tut_portrait("companion")),
        ("tut_c", tut_jump()),
        ("tut_d", tut_shoot()),
        ("tut_e", card("left")),
        ("tut_f", card("right")),
        ("tut_g", tut_move()),
        ("tut_h", tut_gap()),
        ("tut_i", tut_diagonal()),
        ("tut_j", tut_block()),
        ("tut_k", tut_flyer()),
        ("tut_l", tut_walker()),
        ("tut_m", tut_hazard()),
        ("tut_n", card("left", "warning")),
        ("tut_o", card("left", "two")),
        ("tut_p", tut_runner()),
        ("tut_q", tut_checkpoint()),
    ]


# ---------------------------------------------------------------- retry


def retry_picture(who):
    """400 x 620, shown at the bottom left with 20 px cut off at the left and
    10 at the bottom, over a black screen."""
    w, h = 400, 620
    c = Canvas(w, h)
    ctx = c.ctx
    glow(ctx, 215, 340, 175, P["violet"] if who == "hero" else P["orange"], 0.45)
    # the broken road edge at the top, pieces falling
    road_segment(ctx, 50, 80, 320, 70, lw=4, seed=30)
    rnd = random.Random(31)
    for i in range(9):
        stone_chunk(ctx, 110 + rnd.uniform(-50, 210), 190 + i * 42 + rnd.uniform(-10, 10), 22 - i * 1.3,
                    rnd.random() * 6, 90 + i, 3.5)
    ctx.save()
    ctx.translate(230, 370)
    ctx.rotate(-0.5)
    draw_person(ctx, who, fall_pose(), 0, 0, 2.3, facing=1, lw=4.5, anchor="hip")
    ctx.restore()
    # dizzy stars
    for i in range(3):
        a = i * 2.1
        star_path(ctx, 200 + 70 * math.cos(a), 250 + 26 * math.sin(a), 15, 6.5)
        fill_stroke(ctx, P["gold"], 3)
    return c.image()


# ---------------------------------------------------------------- story

SW, SH = 960, 540


def story_scene(n):
    c = Canvas(SW, SH)
    ctx = c.ctx
    rrect(ctx, 4, 4, SW - 8, SH - 8, 30)
    ctx.save()
    ctx.clip()
    # light moves from dusk to a warm sunrise as the story goes on
    t = (n - 1) / 7.0
    top = mix(P["sky_top"], P["sky_mid"], t)
    mid = mix(P["sky_mid"], P["dusk"], t * 0.6)
    sky(ctx, SW, SH, top=top, mid=mid, horizon=0.8)
    if n < 5:
        stars(ctx, SW, SH, 50, 40 + n, ymax=0.4)
    sun_x = 780 - 60 * n
    glow(ctx, sun_x, 420 - 30 * t, 160, P["dusk_hi"], 0.7)
    ctx.arc(sun_x, 420 - 30 * t, 44, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(P["dusk_hi"], 0.95))
    ctx.fill()
    for i, (x, y, cw) in enumerate(((120, 500, 320), (480, 530, 380), (860, 505, 300))):
        cloud(ctx, x, y, cw, seed=70 + i + n)
    ink = P["ink"]
    hero_x, comp_x = 330, 630
    hero_pose, comp_pose = talk_pose(0.0), talk_pose(0.0)
    speaker = "hero"
    props = []
    if n == 1:  # the courier at the end of the road, looking back
        road_segment(ctx, 120, 430, 720, 70, lw=4, seed=81)
        ctx.set_line_width(6)
        ctx.set_source_rgba(*P["gold"])
        ctx.move_to(720, 430)
        ctx.line_to(720, 300)
        ctx.stroke()
        draw_person(ctx, "hero", talk_pose(0.6), 420, 426, 2.6, facing=1, lw=4.5)
        for i in range(4):
            stone_chunk(ctx, 90 - 14 * i, 470 + 18 * i, 16 - 2 * i, i, 200 + i, 3.5)
    elif n == 2:  # the companion runs in
        road_segment(ctx, 60, 430, 840, 70, lw=4, seed=82)
        draw_person(ctx, "hero", stand_pose(), 300, 426, 2.6, facing=1, lw=4.5)
        draw_person(ctx, "companion", run_pose(0.35), 680, 426, 2.6, facing=-1, lw=4.5)
        speaker = "companion"
    elif n == 3:
        road_segment(ctx, 60, 430, 840, 70, lw=4, seed=82)
        draw_person(ctx, "hero", talk_pose(1.0), 340, 426, 2.6, facing=1, lw=4.5)
        draw_person(ctx, "companion", stand_pose(), 620, 426, 2.6, facing=-1, lw=4.5)
        ctx.save()
        ctx.translate(480, 250)
        ctx.rotate(-0.15)
        envelope(ctx, 0, 0, 90, 60, 4.5)
        ctx.restore()
    elif n == 4:  # the companion points to a far island
        road_segment(ctx, 60, 430, 840, 70, lw=4, seed=82)
        road_segment(ctx, 700, 200, 200, 50, lw=3, seed=83)
        draw_person(ctx, "hero", stand_pose(), 300, 426, 2.6, facing=1, lw=4.5)
        draw_person(ctx, "companion", talk_pose(1.4), 600, 426, 2.6, facing=1, lw=4.5)
        speaker = "companion"
    elif n == 5:  # the courier looks at the letter
        road_segment(ctx, 60, 430, 840, 70, lw=4, seed=84)
        draw_person(ctx, "companion", sit_pose(), 650, 426, 2.4, facing=-1, lw=4.5)
        draw_person(ctx, "hero", talk_pose(0.9), 360, 426, 2.6, facing=1, lw=4.5)
        ctx.save()
        ctx.translate(440, 260)
        envelope(ctx, 0, 0, 80, 54, 4.5)
        ctx.restore()
    elif n == 6:  # the two set off together
        road_segment(ctx, 0, 430, 960, 70, lw=4, seed=85)
        draw_person(ctx, "companion", run_pose(0.1), 560, 426, 2.4, facing=1, lw=4.5)
        draw_person(ctx, "hero", run_pose(0.6), 380, 426, 2.6, facing=1, lw=4.5)
    elif n == 7:  # a new road ahead, across the sky
        for i, (x, y, w) in enumerate(((0, 440, 300), (330, 400, 220), (580, 360, 180), (790, 320, 200))):
            road_segment(ctx, x, y, w, 60 - 6 * i, lw=4, seed=86 + i)
        draw_person(ctx, "hero", talk_pose(0.5), 180, 436, 2.4, facing=1, lw=4.5)
        draw_person(ctx, "companion", wave_pose(), 430, 396, 2.0, facing=1, lw=4)
    else:  # n == 8: waving goodbye
        road_segment(ctx, 60, 430, 840, 70, lw=4, seed=87)
        draw_person(ctx, "hero", wave_pose(), 400, 426, 2.6, facing=1, lw=4.5)
        draw_person(ctx, "companion", wave_pose(), 620, 426, 2.4, facing=-1, lw=4.5)
        for i in range(5):
            star_path(ctx, 200 + 140 * i, 90 + 30 * (i % 2), 16, 7)
            fill_stroke(ctx, P["gold"], 3)
    ctx.restore()
    # frame in the speaker's colour
    rrect(ctx, 4, 4, SW - 8, SH - 8, 30)
    ctx.set_line_width(8)
    ctx.set_source_rgba(*ink)
    ctx.stroke()
    rrect(ctx, 12, 12, SW - 24, SH - 24, 23)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*(P["violet"] if speaker == "hero" else P["orange"]))
    ctx.stroke()
    return c.image()


def choice_picture(letter):
    c = Canvas(100, 100)
    key_cap(c.ctx, 8, 8, 84, 84, letter, lw=4)
    return c.image()


# ---------------------------------------------------------------- build


def build():
    save_png(menu_background(), os.path.join(UI, "menu_background.png"))
    menu = []
    for name, text, w, h, inset in (("levels", "LEVELS", 500, 170, (0, 0, 0, 0)),
                                    ("exit", "EXIT", 300, 110, (0, 0, 0, 0)),
                                    ("credits", "CREDITS", 320, 130, (20, 6, 0, 20))):
        menu.append((name + "_up", text_button(w, h, text, False, inset)))
        menu.append((name + "_down", text_button(w, h, text, True, inset)))
    pack(menu, os.path.join(UI, "menu.json"))
    pack([("sound_up", sound_button(False)), ("sound_down", sound_button(True))], os.path.join(UI, "sound.json"))
    levels = []
    for n in range(1, 7):
        locked = n > 2
        levels.append(("level%d_up" % n, level_button(n, locked, False)))
        levels.append(("level%d_down" % n, level_button(n, locked, True)))
    levels.append(("lock", lock_picture()))
    levels.append(("back", back_button()))
    pack(levels, os.path.join(UI, "levels.json"))
    pack([("lives_3", lives_picture(3)), ("lives_2", lives_picture(2)), ("lives_1", lives_picture(1))],
         os.path.join(UI, "hud.json"))
    pack([("pause_panel", pause_panel()), ("pause_highlight", pause_highlight()), ("pause_title", pause_title())],
         os.path.join(UI, "pause.json"))
    pack(tutorial_pictures(), os.path.join(UI, "tutorial.json"))
    save_png(retry_picture("hero"), os.path.join(UI, "retry_courier.png"))
    save_png(retry_picture("companion"), os.path.join(UI, "retry_companion.png"))
    for n in range(1, 9):
        save_png(story_scene(n), os.path.join(UI, "story_p%d.png" % n))
    save_png(choice_picture("A"), os.path.join(UI, "choice_a.png"))
    save_png(choice_picture("D"), os.path.join(UI, "choice_d.png"))


if __name__ == "__main__":
    build()
