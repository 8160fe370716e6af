#!/usr/bin/python3
"""Copy the game's three TrueType faces and their licence files from the
Debian font packages into assets/fonts/."""

import os
import shutil

from artlib import ASSETS

FONTS = [
    # (source file, Debian package, file name in assets/fonts)
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core", "DejaVuSans.ttf"),
    ("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2",
     "LiberationSerif-Regular.ttf"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra",
     "DejaVuSansCondensed-Bold.ttf"),
]


def build():
    out = os.path.join(ASSETS, "fonts")
    os.makedirs(out, exist_ok=True)
    for src, pkg, name in FONTS:
        shutil.copyfile(src, os.path.join(out, name))
        shutil.copyfile("/usr/share/doc/%s/copyright" % pkg, os.path.join(out, "%s.copyright" % pkg))


if __name__ == "__main__":
    build()
