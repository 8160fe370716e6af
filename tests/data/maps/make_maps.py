#!/usr/bin/env python3
"""Writes the tile-map test data: small tilesets and one map saved in every tile-data
format, in the form the Tiled editor (1.8) writes them. Run from anywhere; rewrites the
files next to this script."""
import base64
import gzip
import os
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
H, V, D = 0x80000000, 0x40000000, 0x20000000


def write(path, data):
    path = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows from the top."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                   for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def marked(base):
    """A tile picture that looks different under every flip: a white bar at the top-left,
    a black block at the bottom-right, the base colour elsewhere."""
    def pixel(x, y):
        if x < 8 and y < 4:
            return (255, 255, 255, 255)
        if x >= 12 and y >= 8:
            return (0, 0, 0, 255)
        return base
    return pixel


TERRAIN = [(200, 40, 40, 255), (40, 200, 40, 255), (40, 40, 200, 255), (200, 200, 40, 255),
           (200, 40, 200, 255), (40, 200, 200, 255), (120, 80, 30, 255), (90, 90, 90, 255)]


def terrain_png():
    # 4 x 2 tiles of 16 x 16, margin 1, spacing 2; margin and spacing are magenta so a
    # wrong cut shows.
    def pixel(x, y):
        for i, colour in enumerate(TERRAIN):
            tx = 1 + (i % 4) * 18
            ty = 1 + (i // 4) * 18
            if tx <= x < tx + 16 and ty <= y < ty + 16:
                return marked(colour)(x - tx, y - ty)
        return (255, 0, 255, 255)
    return png(72, 36, pixel)


def tall_png():
    # Two tiles of 16 x 32 side by side, with half-transparent middles.
    def pixel(x, y):
        colour = (230, 120, 20, 255) if x < 16 else (20, 120, 230, 255)
        lx = x % 16
        if lx < 6 and y < 5:
            return (255, 255, 255, 255)
        if lx >= 10 and y >= 24:
            return (0, 0, 0, 255)
        if 4 <= lx < 12 and 12 <= y < 20:
            return colour[:3] + (128,)
        return colour
    return png(32, 32, pixel)


# ---- the basic map: 6 x 4 cells of 16 pixels ----------------------------------------

GROUND = [
    [0, 0, 1 | H, 2 | V, 3 | D, 0],
    [4 | H | V, 5 | D | H, 6 | D | V, 7 | H | V | D, 0, 8],
    [1, 2, 3, 4, 5, 6],
    [7, 8, 1, 2, 3, 4],
]
DETAIL = [
    [9, 0, 0, 0, 0, 12],
    [0, 0, 0, 0, 0, 0],
    [0, 12 | H, 0, 9 | D, 0, 0],
    [0, 0, 0, 0, 12 | V, 0],
]
GROUPED = [
    [0, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 6, 0],
    [0, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0, 0],
]
HIDDEN = [[1] * 6 for _ in range(4)]


def data(rows, fmt, indent):
    pad = " " * indent
    if fmt == "csv":
        lines = ",\n".join(",".join(str(g) for g in row) for row in rows)
        return f'{pad}<data encoding="csv">\n{lines}\n</data>\n'
    if fmt == "xml":
        tiles = "".join(f'{pad} <tile gid="{g}"/>\n' if g else f"{pad} <tile/>\n"
                        for row in rows for g in row)
        return f"{pad}<data>\n{tiles}{pad}</data>\n"
    raw = b"".join(struct.pack("<I", g) for row in rows for g in row)
    attrs = 'encoding="base64"'
    if fmt == "zlib":
        raw = zlib.compress(raw)
    elif fmt == "gzip":
        raw = gzip.compress(raw, mtime=0)
    elif fmt == "zstd":
        raw = subprocess.run(["zstd", "-q", "-c"], input=raw, stdout=subprocess.PIPE,
                             check=True).stdout
    if fmt != "base64":
        attrs += f' compression="{fmt}"'
    text = base64.b64encode(raw).decode()
    return f"{pad}<data {attrs}>\n{pad} {text}\n{pad}</data>\n"


def basic_map(fmt):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down"'
        ' width="6" height="4" tilewidth="16" tileheight="16" infinite="0" nextlayerid="8"'
        ' nextobjectid="9">\n'
        " <properties>\n"
        '  <property name="title" value="basic"/>\n'
        " </properties>\n"
        ' <tileset firstgid="1" name="terrain" tilewidth="16" tileheight="16" spacing="2"'
        ' margin="1" tilecount="8" columns="4">\n'
        '  <image source="tilesets/terrain.png" width="72" height="36"/>\n'
        '  <tile id="2">\n'
        "   <properties>\n"
        '    <property name="solid" type="bool" value="true"/>\n'
        "   </properties>\n"
        "  </tile>\n"
        " </tileset>\n"
        ' <tileset firstgid="9" source="tilesets/props.tsx"/>\n'
        ' <layer id="1" name="ground" width="6" height="4">\n'
        "  <properties>\n"
        '   <property name="collapse" type="bool" value="true"/>\n'
        "  </properties>\n"
        + data(GROUND, fmt, 2) +
        " </layer>\n"
        ' <layer id="2" name="detail" width="6" height="4" opacity="0.5">\n'
        + data(DETAIL, fmt, 2) +
        " </layer>\n"
        ' <objectgroup id="3" name="objects">\n'
        '  <object id="1" x="16" y="8" width="32" height="16"/>\n'
        '  <object id="2" x="48" y="4" width="16" height="8">\n'
        "   <ellipse/>\n"
        "  </object>\n"
        '  <object id="3" x="5" y="6">\n'
        "   <point/>\n"
        "  </object>\n"
        '  <object id="4" x="10" y="20">\n'
        '   <polygon points="0,0 16,0 8,-8"/>\n'
        "  </object>\n"
        '  <object id="5" x="60" y="30">\n'
        '   <polyline points="0,0 10,5 20,0"/>\n'
        "  </object>\n"
        '  <object id="6" gid="2" x="32" y="48" width="16" height="16"/>\n'
        '  <object id="7" x="70" y="40" width="20" height="10">\n'
        '   <text wrap="1">Hi</text>\n'
        "  </object>\n"
        '  <object id="8" name="floor" type="ground" x="0" y="48" width="96" height="16">\n'
        "   <properties>\n"
        '    <property name="friction" type="float" value="0.2"/>\n'
        "   </properties>\n"
        "  </object>\n"
        " </objectgroup>\n"
        ' <imagelayer id="4" name="backdrop" visible="0">\n'
        '  <image source="tilesets/terrain.png" width="72" height="36"/>\n'
        " </imagelayer>\n"
        ' <group id="5" name="decor">\n'
        '  <layer id="6" name="grouped" width="6" height="4">\n'
        + data(GROUPED, fmt, 3) +
        "  </layer>\n"
        '  <layer id="7" name="hidden" width="6" height="4" visible="0">\n'
        + data(HIDDEN, fmt, 3) +
        "  </layer>\n"
        " </group>\n"
        "</map>\n")


PROPS_TSX = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<tileset version="1.8" tiledversion="1.8.2" name="props" tilewidth="16" tileheight="16"'
    ' tilecount="2" columns="0">\n'
    ' <grid orientation="orthogonal" width="1" height="1"/>\n'
    ' <tile id="0">\n'
    '  <image width="16" height="16" source="props/prop_a.png"/>\n'
    " </tile>\n"
    ' <tile id="3" type="crate">\n'
    "  <properties>\n"
    '   <property name="weight" type="int" value="3"/>\n'
    "  </properties>\n"
    '  <image width="16" height="16" source="props/prop_b.png"/>\n'
    " </tile>\n"
    "</tileset>\n")

# ---- tall tiles: 4 x 3 cells of 16, tiles of 16 x 32 that reach into the row above -----

TALL = [
    [0, 1, 0, 2],
    [1 | D, 0, 2 | H, 0],
    [1, 2 | V, 0, 1 | H | V],
]
SHIFTED = [
    [0, 0, 0, 0],
    [0, 0, 0, 0],
    [0, 0, 2, 0],
]


def tall_map():
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down"'
        ' width="4" height="3" tilewidth="16" tileheight="16" infinite="0" nextlayerid="3"'
        ' nextobjectid="1">\n'
        ' <tileset firstgid="1" name="tall" tilewidth="16" tileheight="32" tilecount="2"'
        ' columns="2">\n'
        '  <image source="tilesets/tall.png" width="32" height="32"/>\n'
        " </tileset>\n"
        ' <layer id="1" name="tall" width="4" height="3">\n'
        + data(TALL, "csv", 2) +
        " </layer>\n"
        ' <layer id="2" name="shifted" width="4" height="3" opacity="0.75" offsetx="3" offsety="-2">\n'
        + data(SHIFTED, "csv", 2) +
        " </layer>\n"
        "</map>\n")


# ---- level-2 fixtures: 40 x 7 tiles of 128 with the fourteen layers of level 2 (no tiles) --

L2_COLS, L2_ROWS, L2_TILE = 40, 7, 128


class Level2Objects:
    def __init__(self):
        self.next_id = 1

    def _id(self):
        self.next_id += 1
        return self.next_id - 1

    def rect(self, x, y_bottom, w, h):
        """A rectangle by its lower-left corner in pixels from the map's bottom."""
        y_top = L2_ROWS * L2_TILE - y_bottom - h
        return f'  <object id="{self._id()}" x="{x}" y="{y_top}" width="{w}" height="{h}"/>'

    def ellipse(self, x, y_bottom):
        y_top = L2_ROWS * L2_TILE - y_bottom - 64
        return f'  <object id="{self._id()}" x="{x}" y="{y_top}" width="64" height="64">\n   <ellipse/>\n  </object>'

    def polygon(self, x, y_bottom):
        y_top = L2_ROWS * L2_TILE - y_bottom
        return (f'  <object id="{self._id()}" x="{x}" y="{y_top}">\n'
                '   <polygon points="0,0 64,0 32,-64"/>\n  </object>')

    def point(self, x, y_bottom):
        y_top = L2_ROWS * L2_TILE - y_bottom
        return f'  <object id="{self._id()}" x="{x}" y="{y_top}">\n   <point/>\n  </object>'


def level2_map(drop_blocks=False, drop_zones=False, layers=14):
    """Rectangles mixed with ellipses, polygons and points on every object layer, which
    the level-2 builder must pass over."""
    o = Level2Objects()
    ground = [o.rect(0, 0, L2_COLS * L2_TILE, 256), o.ellipse(640, 256), o.polygon(900, 256),
              o.point(1000, 300), o.rect(0, 256, 32, 640)]
    blocks = [o.polygon(1500, 400)] if drop_blocks else [
        o.rect(1200, 400, 108, 40), o.polygon(1500, 400), o.rect(1800, 420, 108, 40),
        o.ellipse(2100, 400), o.rect(2400, 440, 108, 40)]
    zones = [o.ellipse(3000, 256)] if drop_zones else [
        o.rect(960, 256, 128, 256), o.ellipse(1400, 256), o.rect(2560, 256, 128, 256),
        o.polygon(3000, 300), o.rect(3840, 256, 256, 256)]
    object_layers = [
        ("ground", ground), ("unused 4", []), ("unused 5", []),
        ("pickups", [o.rect(1300, 300, 64, 64), o.ellipse(1400, 300), o.rect(1700, 300, 64, 64)]),
        ("bonus", [o.point(1900, 400), o.rect(2000, 500, 64, 64)]),
        ("unused 8", []), ("blocks", blocks),
        ("flyers", [o.rect(2600, 800, 64, 64), o.ellipse(2700, 800)]),
        ("walkers", [o.rect(2800, 256, 64, 64)]),
        ("goal", [o.ellipse(4500, 256), o.rect(4600, 256, 64, 640)]),
        ("zones", zones),
    ]
    empty = [[0] * L2_COLS for _ in range(L2_ROWS)]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down"'
           f' width="{L2_COLS}" height="{L2_ROWS}" tilewidth="{L2_TILE}" tileheight="{L2_TILE}"'
           f' infinite="0" nextlayerid="15" nextobjectid="{o.next_id}">']
    layer_id = 1
    for name in ("background", "floor", "decor"):
        out.append(f' <layer id="{layer_id}" name="{name}" width="{L2_COLS}" height="{L2_ROWS}">')
        out.append(data(empty, "csv", 2).rstrip("\n"))
        out.append(" </layer>")
        layer_id += 1
    for name, objects in object_layers[:layers - 3]:
        out.append(f' <objectgroup id="{layer_id}" name="{name}">')
        out.extend(objects)
        out.append(" </objectgroup>")
        layer_id += 1
    out.append("</map>")
    return "\n".join(out) + "\n"


# ---- a wide road: 40 x 3 cells of the terrain tiles, for seams between neighbours ------

WIDE = [[1 + (column + row) % 8 for column in range(40)] for row in range(3)]


def wide_map():
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down"'
        ' width="40" height="3" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2"'
        ' nextobjectid="1">\n'
        ' <tileset firstgid="1" name="terrain" tilewidth="16" tileheight="16" spacing="2"'
        ' margin="1" tilecount="8" columns="4">\n'
        '  <image source="tilesets/terrain.png" width="72" height="36"/>\n'
        " </tileset>\n"
        ' <layer id="1" name="road" width="40" height="3">\n'
        + data(WIDE, "csv", 2) +
        " </layer>\n"
        "</map>\n")


def main():
    write("level2-shapes.tmx", level2_map())
    write("level2-no-blocks.tmx", level2_map(drop_blocks=True))
    write("level2-no-zones.tmx", level2_map(drop_zones=True))
    write("level2-thirteen-layers.tmx", level2_map(layers=13))
    write("tilesets/terrain.png", terrain_png())
    write("tilesets/tall.png", tall_png())
    write("tilesets/props/prop_a.png", png(16, 16, marked((250, 150, 0, 255))))
    write("tilesets/props/prop_b.png", png(16, 16, marked((0, 150, 250, 180))))
    write("tilesets/props.tsx", PROPS_TSX)
    for fmt in ["csv", "xml", "base64", "zlib", "gzip", "zstd"]:
        write(f"basic-{fmt}.tmx", basic_map(fmt))
    write("tall.tmx", tall_map())
    write("wide.tmx", wide_map())
    write("tilesets/broken.tsx", '<?xml version="1.0" encoding="UTF-8"?>\n<tileset name="broken"\n')
    write("tilesets/lost-image.tsx",
          '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<tileset version="1.8" name="lost" tilewidth="16" tileheight="16" tilecount="1" columns="1">\n'
          ' <image source="lost.png" width="16" height="16"/>\n'
          '</tileset>\n')


if __name__ == "__main__":
    main()
