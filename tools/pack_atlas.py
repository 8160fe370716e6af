#!/usr/bin/python3
"""Pack named pictures into one atlas page plus a JSON description.

The JSON is the "JSON hash" layout that common texture packers export:
  {"frames": {name: {"frame": {x, y, w, h}, "rotated": false, "trimmed": false,
                     "spriteSourceSize": {...}, "sourceSize": {...}}},
   "meta": {"app", "image", "format", "size", "scale"}}
Coordinates count from the page's top-left corner. Regions keep 2 pixels of
transparent space between each other and the page edge; nothing is rotated
or trimmed. The page is as small as the packing finds it, in any size, or (for
sprite atlases) the smallest whose sides are powers of two.

As a program: pack_atlas.py OUT.json PICTURE.png... (region name = file name
without .png).
"""

import json
import os
import sys

from PIL import Image

PADDING = 2


def _pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def _shelf(items, page_w):
    """Shelf packing of (name, w, h) sorted tallest first; returns placements and used height."""
    x = y = PADDING
    shelf_h = 0
    out = {}
    for name, w, h in items:
        if x + w + PADDING > page_w:
            x = PADDING
            y += shelf_h + PADDING
            shelf_h = 0
        if w + 2 * PADDING > page_w:
            return None, None
        out[name] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return out, y + shelf_h + PADDING


def _power_of_two_page(pictures):
    """Shelf packing, tallest first, on the smallest page whose sides are powers of two:
    (width, height, placements) or None."""
    items = sorted(((n, im.width, im.height) for n, im in pictures), key=lambda t: (-t[2], -t[1], t[0]))
    widest = max(w for _, w, _ in items) + 2 * PADDING
    best = None
    w = _pow2(widest)
    while w <= 8192:
        place, used_h = _shelf(items, w)
        if place is not None:
            h = _pow2(used_h)
            if best is None or (w * h, max(w, h)) < (best[0], max(best[1], best[2])):
                best = (w * h, w, h, place)
        w *= 2
    return None if best is None else best[1:]


def _tight_page(pictures):
    """Skyline packing in three orders on pages of every width that can hold the widest
    picture; the smallest page found: (width, height, placements) or None."""
    orders = (
        lambda t: (-t[2], -t[1], t[0]),  # tallest first
        lambda t: (-t[1], -t[2], t[0]),  # widest first
        lambda t: (-t[1] * t[2], t[0]),  # largest first
    )
    widest = max(im.width for _, im in pictures) + 2 * PADDING
    total = sum(im.width * im.height for _, im in pictures)
    best = None
    for order in orders:
        items = sorted(((n, im.width, im.height) for n, im in pictures), key=order)
        for w in range(widest, min(8192, max(widest, 4 * int(total ** 0.5))) + 1):
            place, used_h = _skyline(items, w)
            if place is not None and used_h <= 8192:
                key = (w * used_h, max(w, used_h), w)
                if best is None or key < best[0]:
                    best = (key, w, used_h, place)
    return None if best is None else best[1:]


def _skyline(items, page_w):
    """Bottom-left skyline packing of (name, w, h) into a page page_w wide; returns the
    placements and the height used (with the padding below the lowest region), or None
    when a region is wider than the page. Every region keeps PADDING pixels of space to
    its right and below it, and the page's first row and column are left empty as well."""
    # The skyline: (x, width, y) segments from left to right, y the top of the free space.
    line = [(PADDING, page_w - PADDING, PADDING)]
    out = {}
    for name, w, h in items:
        cw, ch = w + PADDING, h + PADDING
        best = None
        for i, (x, _, _) in enumerate(line):
            if x + cw > page_w:
                break
            # The region rests on the highest segment under it.
            y, j, covered = 0, i, 0
            while covered < cw:
                sx, sw, sy = line[j]
                y = max(y, sy)
                covered = sx + sw - x
                j += 1
            if best is None or (y + ch, x) < (best[0] + ch, best[1]):
                best = (y, x)
        if best is None:
            return None, None
        y, x = best
        out[name] = (x, y)
        # Raise the skyline under the region.
        rebuilt = []
        for sx, sw, sy in line:
            for ax, bx in ((sx, min(sx + sw, x)), (max(sx, x + cw), sx + sw)):
                if bx > ax:
                    rebuilt.append((ax, bx - ax, sy))
        rebuilt.append((x, cw, y + ch))
        rebuilt.sort()
        merged = []
        for seg in rebuilt:
            if merged and merged[-1][2] == seg[2] and merged[-1][0] + merged[-1][1] == seg[0]:
                merged[-1] = (merged[-1][0], merged[-1][1] + seg[1], seg[2])
            else:
                merged.append(seg)
        line = merged
    used_h = max(y + h + PADDING for (x, y), (_, _, h) in zip(
        (out[n] for n, _, _ in items), items))
    return out, used_h


def pack(pictures, json_path, image_name=None, power_of_two=False):
    """pictures: list of (region name, PIL image). Writes the page PNG next to
    the JSON and returns the frames dictionary.

    The page is as small as the packing finds it, in any size (the game's textures
    need not be powers of two), so that no texture memory goes to empty space. With
    power_of_two, its sides are powers of two instead: for the atlases of sprites that
    stand at any point of the world, whose texture coordinates (region edge / page
    side) then stay exact, so a sprite picks the same texels wherever it stands."""
    names = [n for n, _ in pictures]
    if len(set(names)) != len(names):
        raise ValueError("duplicate region names in " + json_path)
    best = _power_of_two_page(pictures) if power_of_two else _tight_page(pictures)
    if best is None:
        raise ValueError("pictures do not fit on one page: " + json_path)
    pw, ph, place = best
    page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    frames = {}
    for name, im in pictures:
        x, y = place[name]
        page.paste(im.convert("RGBA"), (x, y))
        frames[name] = {
            "frame": {"x": x, "y": y, "w": im.width, "h": im.height},
            "rotated": False,
            "trimmed": False,
            "spriteSourceSize": {"x": 0, "y": 0, "w": im.width, "h": im.height},
            "sourceSize": {"w": im.width, "h": im.height},
        }
    if image_name is None:
        image_name = os.path.splitext(os.path.basename(json_path))[0] + ".png"
    doc = {
        "frames": {n: frames[n] for n in sorted(frames)},
        "meta": {
            "app": "crumbleway tools",
            "image": image_name,
            "format": "RGBA8888",
            "size": {"w": pw, "h": ph},
            "scale": "1",
        },
    }
    folder = os.path.dirname(os.path.abspath(json_path))
    os.makedirs(folder, exist_ok=True)
    page.save(os.path.join(folder, image_name), format="PNG", optimize=True)
    with open(json_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    return frames


def main(argv):
    if len(argv) < 3:
        print("usage: pack_atlas.py OUT.json PICTURE.png...", file=sys.stderr)
        return 2
    pics = []
    for p in argv[2:]:
        pics.append((os.path.splitext(os.path.basename(p))[0], Image.open(p).convert("RGBA")))
    pack(pics, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
