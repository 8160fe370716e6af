#!/usr/bin/python3
"""Check every atlas under assets/: the JSON parses, its page exists and has
the size the JSON gives, and every region lies inside the page.

Usage: check_atlases.py [ASSET_DIR]; exits 1 and names each fault."""

import json
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


def check_atlas(path):
    faults = []
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        frames, meta = doc["frames"], doc["meta"]
        image = meta["image"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        return ["%s: cannot read atlas: %s" % (path, e)]
    folder = os.path.dirname(path)
    page_path = os.path.normpath(os.path.join(folder, image))
    if os.path.isabs(image) or not page_path.startswith(os.path.normpath(folder) + os.sep):
        faults.append("%s: page %r lies outside the atlas folder" % (path, image))
        return faults
    if not os.path.isfile(page_path):
        return ["%s: page %s does not exist" % (path, image)]
    with Image.open(page_path) as page:
        pw, ph = page.size
        mode = page.mode
    if mode != "RGBA":
        faults.append("%s: page %s is %s, not RGBA" % (path, image, mode))
    size = meta.get("size", {})
    if (size.get("w"), size.get("h")) != (pw, ph):
        faults.append("%s: meta size %s differs from page size %dx%d" % (path, size, pw, ph))
    if not frames:
        faults.append("%s: no regions" % path)
    for name, fr in frames.items():
        try:
            r = fr["frame"]
            x, y, w, h = int(r["x"]), int(r["y"]), int(r["w"]), int(r["h"])
        except (KeyError, TypeError, ValueError):
            faults.append("%s: region %s has no valid frame" % (path, name))
            continue
        if fr.get("rotated"):
            faults.append("%s: region %s is rotated" % (path, name))
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > pw or y + h > ph:
            faults.append("%s: region %s (%d,%d %dx%d) is not inside the %dx%d page" % (path, name, x, y, w, h, pw, ph))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(HERE), "assets")
    atlases = []
    for d, _, files in os.walk(root):
        atlases += [os.path.join(d, f) for f in files if f.endswith(".json")]
    faults = []
    for a in sorted(atlases):
        faults += check_atlas(a)
    for f in faults:
        print(f)
    print("%d atlases checked, %d faults" % (len(atlases), len(faults)))
    return 1 if faults or not atlases else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
