"""What the level-map scripts share: a tile grid (written as zlib-compressed base64),
the object-rectangle writer (corners measured from the map's bottom), and the road's two
rows of tiles over its ground segments."""

import base64
import struct
import zlib

TILE = 128


class Grid:
    """One tile layer of cols x rows gids; rows are counted from the bottom."""

    def __init__(self, cols, rows):
        self.rows = rows
        self.cells = [[0] * cols for _ in range(rows)]   # [row from top][col]

    def set(self, col, row_from_bottom, gid):
        self.cells[self.rows - 1 - row_from_bottom][col] = gid

    def get(self, col, row_from_bottom):
        return self.cells[self.rows - 1 - row_from_bottom][col]

    def encoded(self):
        raw = b"".join(struct.pack("<I", g) for row in self.cells for g in row)
        return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


class Objects:
    """Writes the <object> rectangles of a map map_h_px high, numbering them from 1."""

    def __init__(self, map_h_px):
        self.map_h = map_h_px
        self.next_id = 1

    def rect(self, x_px, y_bottom_px, w_px, h_px, name=""):
        """A rectangle given by its lower-left corner in pixels from the map's bottom."""
        oid = self.next_id
        self.next_id += 1
        y_top = self.map_h - (y_bottom_px + h_px)
        name_attr = f' name="{name}"' if name else ""
        return f'  <object id="{oid}"{name_attr} x="{x_px}" y="{y_top}" width="{w_px}" height="{h_px}"/>'

    def cell(self, col, row, cols=1, rows=1, name=""):
        return self.rect(col * TILE, row * TILE, cols * TILE, rows * TILE, name)


def lay_road(grid, segments, cols, road):
    """The road's top face (row 1) and underside (row 0) over each ground segment [a, b),
    with end pieces where a segment meets a pit; `road` gives a road tile's gid by name."""
    for a, b in segments:
        for c in range(a, b):
            v = (c * 7 + 3) % 11
            top = "road_top_b" if v == 0 else ("road_top_c" if v in (4, 8) else "road_top_a")
            base = "road_base_b" if (c * 5) % 9 == 2 else "road_base_a"
            if c == a and a > 0:
                top, base = "road_top_end_left", "road_base_end_left"
            if c == b - 1 and b < cols:
                top, base = "road_top_end_right", "road_base_end_right"
            grid.set(c, 1, road(top))
            grid.set(c, 0, road(base))
