#!/usr/bin/python3
"""Draws the night tiles of the level-2 map into assets/maps/tiles/night/.

Level 2 draws its tile layers over its sprites, so these pictures only ever
sit on the road's own faces (the brick face of row 1 and the rocky underside
of row 0), below the ground top where no sprite goes:

  hanging_lantern   a paper lantern on a short chain under the road, glowing
  hanging_roots     roots and glow-moss trailing from the road's underside
  finish_banner     a chequered banner nailed to the brick face of the road's last column

Usage: tools/make_level2_tiles.py [assets_dir]
"""

import math
import random
import sys
from pathlib import Path

from artlib import P, mix, poly, rgrad, vgrad, with_alpha
from make_map_tiles import OUTLINE, T, fill_stroke, new_surface, save, to_image


def hanging_lantern():
    surf, ctx = new_surface()
    cx = 64
    # chain from the rock above
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(2.2)
    for i in range(6):
        y = 6 + i * 8
        ctx.move_to(cx, y)
        ctx.line_to(cx, y + 5)
    ctx.stroke()
    ctx.set_source(rgrad(cx, 82, 46, [(0, with_alpha(P["orange_hi"], 0.55)), (1, with_alpha(P["orange_hi"], 0.0))],
                         r0=6))
    ctx.arc(cx, 82, 46, 0, 2 * math.pi)
    ctx.fill()
    ctx.move_to(cx - 12, 58)
    ctx.curve_to(cx - 22, 70, cx - 22, 92, cx - 12, 104)
    ctx.line_to(cx + 12, 104)
    ctx.curve_to(cx + 22, 92, cx + 22, 70, cx + 12, 58)
    ctx.close_path()
    fill_stroke(ctx, vgrad(58, 104, [(0, P["gold_hi"]), (1, P["orange"])]), P["ink"])
    ctx.rectangle(cx - 10, 52, 20, 7)
    fill_stroke(ctx, P["red_lo"], P["ink"], 2.5)
    ctx.rectangle(cx - 8, 103, 16, 6)
    fill_stroke(ctx, P["red_lo"], P["ink"], 2.5)
    ctx.move_to(cx, 109)
    ctx.line_to(cx, 118)
    ctx.set_source_rgba(*P["red"])
    ctx.set_line_width(3)
    ctx.stroke()
    for x in (cx - 6, cx + 6):
        ctx.move_to(x, 60)
        ctx.line_to(x, 102)
    ctx.set_source_rgba(*with_alpha(P["orange_lo"], 0.6))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return to_image(surf)


def hanging_roots():
    surf, ctx = new_surface()
    rnd = random.Random(31)
    for i in range(5):
        x = 18 + i * 23 + rnd.uniform(-5, 5)
        length = rnd.uniform(40, 95)
        ctx.move_to(x, 10)
        ctx.curve_to(x + rnd.uniform(-12, 12), 10 + length * 0.4, x + rnd.uniform(-14, 14), 10 + length * 0.7,
                     x + rnd.uniform(-8, 8), 10 + length)
        ctx.set_source_rgba(*P["ink"])
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*mix(P["leather_lo"], P["ink_soft"], 0.4))
        ctx.set_line_width(2.5)
        ctx.stroke()
        # a glowing bud at the tip
        tx, ty = ctx.get_current_point() if ctx.has_current_point() else (x, 10 + length)
        del tx, ty
        bx, by = x + rnd.uniform(-6, 6), 10 + length
        ctx.set_source(rgrad(bx, by, 12, [(0, with_alpha(P["teal_hi"], 0.8)), (1, with_alpha(P["teal_hi"], 0.0))]))
        ctx.arc(bx, by, 12, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(bx, by, 3.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*P["teal_hi"])
        ctx.fill()
    return to_image(surf)


def finish_banner():
    """Chequered banner hanging on the brick face (row 1), below the paving's top face."""
    surf, ctx = new_surface()
    x0, y0, w, h = 18, 26, 92, 84
    cells_x, cells_y = 6, 5
    for i in range(cells_x):
        for j in range(cells_y):
            xa = x0 + w * i / cells_x
            xb = x0 + w * (i + 1) / cells_x
            ya = y0 + h * j / cells_y + 4 * math.sin(i / cells_x * math.pi)
            yb = y0 + h * (j + 1) / cells_y + 4 * math.sin(i / cells_x * math.pi)
            ya2 = y0 + h * j / cells_y + 4 * math.sin((i + 1) / cells_x * math.pi)
            yb2 = y0 + h * (j + 1) / cells_y + 4 * math.sin((i + 1) / cells_x * math.pi)
            poly(ctx, [(xa, ya), (xb, ya2), (xb, yb2), (xa, yb)])
            ctx.set_source_rgba(*(P["ink"] if (i + j) % 2 else P["paper"]))
            ctx.fill()
    pts_top = [(x0 + w * i / cells_x, y0 + 4 * math.sin(i / cells_x * math.pi)) for i in range(cells_x + 1)]
    pts_bot = [(x0 + w * i / cells_x, y0 + h + 4 * math.sin(i / cells_x * math.pi)) for i in range(cells_x, -1, -1)]
    poly(ctx, pts_top + pts_bot)
    ctx.set_source_rgba(*P["ink"])
    ctx.set_line_width(OUTLINE)
    ctx.stroke()
    for x in (x0 + 4, x0 + w - 4):
        ctx.arc(x, y0 + 5, 4, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], P["ink"], 2)
    return to_image(surf)


NIGHT_TILES = [
    ("hanging_lantern", hanging_lantern),
    ("hanging_roots", hanging_roots),
    ("finish_banner", finish_banner),
]


def build(assets):
    for name, draw in NIGHT_TILES:
        save(draw(), assets / "maps" / "tiles" / "night" / f"{name}.png")


def main():
    here = Path(__file__).resolve().parent
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets"
    build(assets)
    print(f"night tiles written under {assets / 'maps' / 'tiles' / 'night'}")


if __name__ == "__main__":
    main()
