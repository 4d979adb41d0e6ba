"""16 x 16 pixel art: a shared palette, maps drawn as text, and a few
pixel operations (mirror, overlay, discs) to build cells from each other.

A map is a list of 16 strings of 16 characters; '.' is transparent and
every other character names a palette colour. Small pictures stay crisp
this way: each pixel is placed on purpose, nothing is blurred by scaling.
"""

PALETTE = {
    "K": (20, 20, 24),       # outline, ink
    "D": (84, 88, 96),       # dark grey
    "G": (140, 144, 150),    # grey
    "L": (196, 200, 206),    # light grey
    "l": (230, 232, 236),    # very light grey
    "W": (255, 255, 255),
    "b": (28, 58, 140),      # dark blue
    "B": (60, 120, 220),     # blue
    "c": (150, 194, 242),    # light blue, sky
    "g": (26, 122, 44),      # dark green
    "E": (70, 190, 70),      # green
    "r": (160, 24, 24),      # dark red
    "R": (228, 52, 44),      # red
    "y": (236, 184, 48),     # gold, folder yellow
    "Y": (252, 232, 150),    # light yellow
    "o": (190, 110, 36),     # orange brown, wood
    "O": (240, 146, 52),     # orange, the quill's feather
    "n": (122, 74, 26),      # dark brown
    "t": (24, 140, 140),     # teal
    "T": (110, 204, 204),    # light teal
}

SIZE = 16


class Sprite:
    """A 16 x 16 picture of palette characters ('.' for nothing)."""

    def __init__(self, rows=None):
        if rows is None:
            rows = ["." * SIZE] * SIZE
        if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
            bad = [i for i, r in enumerate(rows) if len(r) != SIZE]
            raise ValueError(f"a map is 16 rows of 16 (rows {bad}, "
                             f"{len(rows)} rows)")
        unknown = set("".join(rows)) - set(PALETTE) - {"."}
        if unknown:
            raise ValueError(f"colours not in the palette: {unknown}")
        self.cells = [list(r) for r in rows]

    def copy(self):
        return Sprite(["".join(r) for r in self.cells])

    def rows(self):
        return ["".join(r) for r in self.cells]

    def set(self, x, y, ch):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.cells[y][x] = ch

    def rect(self, x0, y0, x1, y1, ch):
        """Fills x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, ch)
        return self

    def hline(self, x0, x1, y, ch):
        return self.rect(x0, y, x1, y, ch)

    def disc(self, cx, cy, r, fill, outline=None):
        """A disc of pixel centres within r of (cx, cy), outlined."""
        inside = set()
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    inside.add((x, y))
        for x, y in inside:
            edge = any((x + dx, y + dy) not in inside
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.set(x, y, outline if (edge and outline) else fill)
        return self

    def overlay(self, other, dx=0, dy=0):
        """Draws the other sprite's non-transparent pixels over this one."""
        for y, row in enumerate(other.cells):
            for x, ch in enumerate(row):
                if ch != ".":
                    self.set(x + dx, y + dy, ch)
        return self

    def mirrored(self):
        return Sprite(["".join(reversed(r)) for r in self.cells])

    def flipped(self):
        return Sprite(["".join(r) for r in reversed(self.cells)])

    def transposed(self):
        return Sprite(["".join(self.cells[x][y] for x in range(SIZE))
                       for y in range(SIZE)])

    def recoloured(self, mapping):
        return Sprite(["".join(mapping.get(c, c) for c in r)
                       for r in self.cells])

    def rgba(self):
        out = []
        for row in self.cells:
            for ch in row:
                if ch == ".":
                    out.append((0, 0, 0, 0))
                else:
                    out.append(PALETTE[ch] + (255,))
        return out


def parse(text):
    """A map written as an indented block of 16 lines."""
    lines = [ln.strip() for ln in text.splitlines() if ln.strip()]
    return Sprite(lines)
