#!/usr/bin/python3
"""Pack named pictures into one atlas page plus a JSON description.

The JSON is the "JSON hash" layout that common texture packers export:
  {"frames": {name: {"frame": {x, y, w, h}, "rotated": false, "trimmed": false,
                     "spriteSourceSize": {...}, "sourceSize": {...}}},
   "meta": {"app", "image", "format", "size", "scale"}}
Coordinates count from the page's top-left corner. Regions keep 2 pixels of
transparent space between each other and the page edge; nothing is rotated
or trimmed. The page is a power of two in each direction.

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


def pack(pictures, json_path, image_name=None):
    """pictures: list of (region name, PIL image). Writes the page PNG next to
    the JSON and returns the frames dictionary."""
    names = [n for n, _ in pictures]
    if len(set(names)) != len(names):
        raise ValueError("duplicate region names in " + json_path)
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
    if best is None:
        raise ValueError("pictures do not fit on one page: " + json_path)
    _, pw, ph, place = best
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
