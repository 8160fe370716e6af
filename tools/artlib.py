"""Shared drawing helpers for Crumbleway's pictures.

Everything is drawn with cairo into ARGB surfaces and handed on as straight
(not premultiplied) 8-bit RGBA PIL images. Nothing here uses randomness that
is not seeded, so every run draws the same pixels.
"""

import math
import os
import random

import cairo
import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

FONT_SANS = "DejaVu Sans"
FONT_SERIF = "Liberation Serif"


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


# The palette. Every picture takes its colours from here.
P = {
    "ink": hexc("1d1a2b"),
    "ink_soft": hexc("3a3450"),
    "white": hexc("ffffff"),
    "sky_top": hexc("232852"),
    "sky_mid": hexc("4a5aa3"),
    "sky_low": hexc("9db8e8"),
    "dusk": hexc("f4b98a"),
    "dusk_hi": hexc("f9dea6"),
    "cloud": hexc("e9ecf7"),
    "cloud_shade": hexc("aab3d6"),
    "stone": hexc("9a90ab"),
    "stone_hi": hexc("c6bed3"),
    "stone_lo": hexc("645a78"),
    "stone_deep": hexc("453d57"),
    "grass": hexc("6fbf73"),
    "grass_lo": hexc("3f8a55"),
    "violet": hexc("8e4fd1"),
    "violet_hi": hexc("bb8cf2"),
    "violet_lo": hexc("5b2f94"),
    "orange": hexc("f28c28"),
    "orange_hi": hexc("ffc070"),
    "orange_lo": hexc("b4561a"),
    "skin": hexc("f2c9a0"),
    "skin_lo": hexc("d3986f"),
    "hair": hexc("4a2e2a"),
    "hair_hi": hexc("6e4639"),
    "leather": hexc("a0673a"),
    "leather_lo": hexc("6b4023"),
    "trouser": hexc("34375c"),
    "trouser_lo": hexc("23253f"),
    "teal": hexc("3faf8f"),
    "teal_hi": hexc("86dcbf"),
    "teal_lo": hexc("23705d"),
    "magenta": hexc("d94f8a"),
    "magenta_lo": hexc("96285a"),
    "gold": hexc("f5c542"),
    "gold_hi": hexc("fff0a6"),
    "gold_lo": hexc("b8821c"),
    "red": hexc("e8434f"),
    "red_hi": hexc("ff9a96"),
    "red_lo": hexc("a1202e"),
    "paper": hexc("f7f0dc"),
    "paper_lo": hexc("dccfac"),
    "panel": hexc("262a48"),
    "panel_hi": hexc("3b4170"),
    "cyan": hexc("7fe3ff"),
}

# Background colour meant for the level-select screen (8-bit RGB).
LEVEL_SELECT_BACKGROUND = (38, 42, 82)


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


class Canvas:
    """A cairo surface of w x h pixels; drawing coordinates run over a design
    area of dw x dh (the size at which the picture is shown), so a picture
    that the game stretches is drawn squeezed here."""

    def __init__(self, w, h, dw=None, dh=None):
        self.w, self.h = w, h
        self.surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surf)
        fo = cairo.FontOptions()
        fo.set_antialias(cairo.ANTIALIAS_GRAY)
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.ctx.set_font_options(fo)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        if dw is not None:
            self.ctx.scale(w / dw, h / dh)

    def image(self):
        self.surf.flush()
        stride = self.surf.get_stride()
        buf = np.frombuffer(self.surf.get_data(), dtype=np.uint8).reshape(self.h, stride)
        px = buf[:, : self.w * 4].reshape(self.h, self.w, 4).astype(np.uint32)
        b, g, r, a = px[..., 0], px[..., 1], px[..., 2], px[..., 3]
        out = np.zeros((self.h, self.w, 4), dtype=np.uint8)
        nz = a > 0
        for i, ch in enumerate((r, g, b)):
            v = np.zeros_like(ch)
            v[nz] = (ch[nz] * 255 + a[nz] // 2) // a[nz]
            out[..., i] = np.minimum(v, 255)
        out[..., 3] = a
        return Image.fromarray(out, "RGBA")


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGBA")
    img.save(path, format="PNG", optimize=True)


# ---------------------------------------------------------------- paths


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def smooth_poly(ctx, pts, tension=0.5):
    """Closed smooth curve through the points (Catmull-Rom as Beziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


# ---------------------------------------------------------------- paint


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def lgrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def rgrad(cx, cy, r, stops, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def paint_with(ctx, src):
    if isinstance(src, tuple):
        ctx.set_source_rgba(*src)
    else:
        ctx.set_source(src)


def shaded(x0, y0, x1, y1, lo, mid, hi):
    """Soft shading: light from the top left."""
    return lgrad(x0, y0, x1, y1, [(0.0, hi), (0.45, mid), (1.0, lo)])


def fill_stroke(ctx, fill, lw=3.0, outline=None, keep=False):
    """Fill the current path, then stroke it with the dark outline."""
    paint_with(ctx, fill)
    ctx.fill_preserve()
    if lw > 0:
        paint_with(ctx, outline or P["ink"])
        ctx.set_line_width(lw)
        if keep:
            ctx.stroke_preserve()
        else:
            ctx.stroke()
    elif not keep:
        ctx.new_path()


def glow(ctx, cx, cy, r, col, strength=0.6):
    ctx.save()
    ctx.set_source(rgrad(cx, cy, r, [(0, with_alpha(col, strength)), (1, with_alpha(col, 0))]))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def limb(ctx, pts, width, col, lw):
    """A round-capped thick stroke along points, with outline."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    poly(ctx, pts, close=False)
    ctx.set_line_width(width + 2 * lw)
    paint_with(ctx, P["ink"])
    ctx.stroke_preserve()
    ctx.set_line_width(width)
    paint_with(ctx, col)
    ctx.stroke()
    ctx.restore()


# ---------------------------------------------------------------- text


def text_path(ctx, text, cx, cy, size, family=FONT_SANS, bold=True, anchor="c"):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, tw, th, xa, ya = ctx.text_extents(text)
    if anchor == "c":
        x = cx - (xb + tw / 2)
    elif anchor == "l":
        x = cx - xb
    else:
        x = cx - (xb + tw)
    y = cy - (yb + th / 2)
    ctx.move_to(x, y)
    ctx.text_path(text)
    return tw, th


def label(ctx, text, cx, cy, size, fill, outline=None, lw=0.0, family=FONT_SANS, bold=True,
          shadow=None, anchor="c"):
    """Outlined text centred on (cx, cy)."""
    if shadow is not None:
        ctx.save()
        ctx.translate(*shadow[0])
        text_path(ctx, text, cx, cy, size, family, bold, anchor)
        if lw > 0:
            ctx.set_line_width(lw * 2)
            paint_with(ctx, shadow[1])
            ctx.stroke_preserve()
        paint_with(ctx, shadow[1])
        ctx.fill()
        ctx.restore()
    text_path(ctx, text, cx, cy, size, family, bold, anchor)
    if outline is not None and lw > 0:
        ctx.set_line_width(lw * 2)
        paint_with(ctx, outline)
        ctx.stroke_preserve()
    paint_with(ctx, fill)
    ctx.fill()


# ---------------------------------------------------------------- props


def key_cap(ctx, x, y, w, h, text, size=None, lw=3.0):
    """A keyboard key seen slightly from the front: face over a darker side."""
    r = min(w, h) * 0.18
    rrect(ctx, x, y, w, h, r)
    fill_stroke(ctx, P["stone_lo"], lw)
    rrect(ctx, x, y, w, h * 0.8, r)
    fill_stroke(ctx, shaded(x, y, x + w * 0.5, y + h, P["paper_lo"], P["paper"], P["white"]), lw)
    if size is None:
        size = h * 0.44
    label(ctx, text, x + w / 2, y + h * 0.4, size, P["ink"], family=FONT_SANS, bold=True)


def envelope(ctx, cx, cy, w, h, lw=3.0, seal=True):
    x, y = cx - w / 2, cy - h / 2
    rrect(ctx, x, y, w, h, h * 0.1)
    fill_stroke(ctx, shaded(x, y, x + w, y + h, P["paper_lo"], P["paper"], P["white"]), lw)
    ctx.set_line_width(lw * 0.8)
    paint_with(ctx, P["ink"])
    poly(ctx, [(x + lw, y + lw), (cx, cy + h * 0.12), (x + w - lw, y + lw)], close=False)
    ctx.stroke()
    if seal:
        ctx.arc(cx, cy + h * 0.1, h * 0.2, 0, 2 * math.pi)
        fill_stroke(ctx, shaded(cx - h * 0.2, cy - h * 0.1, cx + h * 0.2, cy + h * 0.3,
                                P["red_lo"], P["red"], P["red_hi"]), lw * 0.8)


def heart_path(ctx, cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.85, cx - s * 0.25, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.25, cy - s * 1.0, cx + s * 0.95, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.2, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95)
    ctx.close_path()


def heart(ctx, cx, cy, s, lw=3.0, empty=False):
    heart_path(ctx, cx, cy, s)
    if empty:
        fill_stroke(ctx, with_alpha(P["ink_soft"], 0.55), lw)
        return
    fill_stroke(ctx, shaded(cx - s, cy - s, cx + s, cy + s, P["red_lo"], P["red"], P["red_hi"]), lw)
    ellipse(ctx, cx - s * 0.45, cy - s * 0.4, s * 0.22, s * 0.14)
    paint_with(ctx, with_alpha(P["white"], 0.75))
    ctx.fill()


def star_path(ctx, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)


def padlock(ctx, cx, cy, s, lw=4.0):
    """Padlock about 2s wide, body centred a little below (cx, cy)."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    # shackle
    ctx.new_path()
    ctx.arc(cx, cy - s * 0.35, s * 0.62, math.pi, 2 * math.pi)
    ctx.line_to(cx + s * 0.62, cy)
    ctx.move_to(cx - s * 0.62, cy)
    ctx.line_to(cx - s * 0.62, cy - s * 0.35)
    ctx.set_line_width(s * 0.3 + 2 * lw)
    paint_with(ctx, P["ink"])
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.3)
    paint_with(ctx, P["stone_hi"])
    ctx.stroke()
    ctx.restore()
    rrect(ctx, cx - s, cy - s * 0.2, 2 * s, s * 1.45, s * 0.25)
    fill_stroke(ctx, shaded(cx - s, cy - s * 0.2, cx + s, cy + s * 1.25, P["gold_lo"], P["gold"], P["gold_hi"]), lw)
    # keyhole
    ctx.arc(cx, cy + s * 0.35, s * 0.18, 0, 2 * math.pi)
    paint_with(ctx, P["ink"])
    ctx.fill()
    poly(ctx, [(cx - s * 0.09, cy + s * 0.4), (cx + s * 0.09, cy + s * 0.4), (cx + s * 0.14, cy + s * 0.8),
               (cx - s * 0.14, cy + s * 0.8)])
    ctx.fill()


def cloud(ctx, cx, cy, w, col_top=None, col_bot=None, lw=0.0, seed=0):
    rnd = random.Random(seed)
    col_top = col_top or P["cloud"]
    col_bot = col_bot or P["cloud_shade"]
    n = 5
    ctx.new_path()
    for i in range(n):
        t = i / (n - 1)
        px = cx - w / 2 + w * (0.12 + 0.76 * t)
        r = w * (0.13 + 0.1 * math.sin(math.pi * t)) * (0.85 + 0.3 * rnd.random())
        ctx.new_sub_path()
        ctx.arc(px, cy - r * 0.4, r, 0, 2 * math.pi)
    rrect(ctx, cx - w / 2, cy - w * 0.08, w, w * 0.16, w * 0.08)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    g = vgrad(cy - w * 0.3, cy + w * 0.08, [(0, col_top), (1, col_bot)])
    paint_with(ctx, g)
    ctx.fill()


def sky(ctx, w, h, top=None, mid=None, low=None, horizon=0.75):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, h, [(0, top or P["sky_top"]), (0.45, mid or P["sky_mid"]),
                                (horizon, low or P["sky_low"]), (1.0, P["dusk"])]))
    ctx.fill()


def stars(ctx, w, h, n, seed, ymax=0.5):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.random() * w, rnd.random() * h * ymax
        r = 0.6 + rnd.random() * 1.6
        ctx.arc(x, y, r, 0, 2 * math.pi)
        paint_with(ctx, with_alpha(P["white"], 0.35 + 0.5 * rnd.random()))
        ctx.fill()


def road_segment(ctx, x, y, w, h, lw=3.0, seed=0, crumble_right=True, grass=True):
    """A slab of the sky road: stone top with cracks and a jagged underside."""
    rnd = random.Random(seed)
    pts = [(x, y), (x + w, y)]
    # jagged underside from right to left
    steps = max(4, int(w / (h * 0.6)))
    for i in range(steps + 1):
        t = 1 - i / steps
        px = x + w * t
        depth = h * (0.55 + 0.45 * math.sin(math.pi * t) ** 0.6) * (0.75 + 0.4 * rnd.random())
        pts.append((px, y + depth))
    poly(ctx, pts)
    fill_stroke(ctx, vgrad(y, y + h, [(0, P["stone"]), (0.5, P["stone_lo"]), (1, P["stone_deep"])]), lw)
    # top face
    rrect(ctx, x, y - h * 0.08, w, h * 0.28, h * 0.08)
    fill_stroke(ctx, vgrad(y - h * 0.08, y + h * 0.2, [(0, P["stone_hi"]), (1, P["stone"])]), lw)
    if grass:
        rrect(ctx, x - lw * 0.3, y - h * 0.12, w + lw * 0.6, h * 0.1, h * 0.05)
        fill_stroke(ctx, P["grass"], lw * 0.8)
    # cracks
    ctx.set_line_width(lw * 0.6)
    paint_with(ctx, P["stone_deep"])
    for i in range(max(1, int(w / (h * 1.2)))):
        cx = x + w * (0.15 + 0.7 * rnd.random())
        ctx.move_to(cx, y + h * 0.22)
        ctx.line_to(cx + h * 0.1 * (rnd.random() - 0.5), y + h * 0.45)
        ctx.line_to(cx + h * 0.2 * (rnd.random() - 0.5), y + h * 0.7)
        ctx.stroke()


def stone_chunk(ctx, cx, cy, s, rot, seed, lw=2.5, alpha=1.0, col=None):
    rnd = random.Random(seed)
    pts = []
    n = 5 + rnd.randint(0, 2)
    for i in range(n):
        a = rot + i * 2 * math.pi / n + rnd.random() * 0.5
        r = s * (0.7 + 0.3 * rnd.random())
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)
    fill_stroke(ctx, with_alpha(col or P["stone"], alpha), lw, with_alpha(P["ink"], alpha))
