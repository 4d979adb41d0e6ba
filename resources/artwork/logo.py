"""The large logo of the splash screen and the start-up dialog.

The window labels are laid over its upper half and right side, so those
stay dark and quiet; the picture itself (a quill whose ink runs off into a
flourish, faint markup brackets, a few sparks) keeps to the left and the
lower band. No lettering: the windows put their own over it.
"""

import math

import raster
from quill import Quill

WIDTH, HEIGHT = 465, 247


def _sparkle(c, x, y, r, col, opacity=1.0):
    """A four-pointed star with a soft halo."""
    c.fill([raster.ellipse(x, y, r * 1.6)],
           raster.radial((x, y), r * 1.6, [(0, col + (0.5,)),
                                           (1, col + (0.0,))]),
           opacity)
    thin = r * 0.22
    star = [(x, y - r), (x + thin, y - thin), (x + r, y), (x + thin, y + thin),
            (x, y + r), (x - thin, y + thin), (x - r, y), (x - thin, y - thin)]
    c.fill([raster.oriented(star)], col + (1.0,), opacity)


def _flourish():
    """The ink line from the nib: one long stroke with a loop."""
    pts = []
    for seg in (((203, 221), (238, 238), (292, 242), (338, 222)),
                ((338, 222), (378, 204), (396, 168), (370, 160)),
                ((370, 160), (342, 152), (338, 198), (372, 216)),
                ((372, 216), (404, 232), (440, 226), (468, 206))):
        part = raster.cubic(*seg, steps=40)
        pts.extend(part if not pts else part[1:])
    n = len(pts) - 1
    widths = [0.8 + 5.2 * math.sin(math.pi * min(1.0, (i / n) * 1.15)) ** 1.2
              for i in range(n + 1)]
    return pts, widths


def draw():
    c = raster.Canvas(WIDTH, HEIGHT)
    full = [raster.rect(0, 0, WIDTH, HEIGHT)]
    c.fill(full, raster.linear((0, 0), (WIDTH, HEIGHT),
                               [(0.0, "#081430"), (0.55, "#0f2f58"),
                                (1.0, "#0c5260")]))
    # Light pooling where the quill writes, and a darker sky for labels.
    c.fill(full, raster.radial((205, 215), 230,
                               [(0.0, (60, 160, 190, 0.45)),
                                (1.0, (60, 160, 190, 0.0))], squash=0.7))
    c.fill(full, raster.linear((0, 0), (0, 150),
                               [(0.0, (4, 8, 22, 0.55)),
                                (1.0, (4, 8, 22, 0.0))]))
    # Faint brackets of markup along the lower right.
    for path in ([(330, 150), (296, 186), (330, 222)],
                 [(360, 146), (342, 226)],
                 [(386, 150), (420, 186), (386, 222)]):
        c.stroke(path, 13, "#6fd6de", opacity=0.13)
    # A faint sheet of paper under the quill, tilted.
    sheet = raster.transform(raster.rect(38, 92, 150, 190), angle=-0.2,
                             origin=(113, 187))
    c.fill([sheet], "#ffffff", opacity=0.06)
    c.stroke(sheet, 1.5, "#cfe8ff", opacity=0.22, closed=True)
    for k in range(6):
        y = 118 + k * 22
        line = raster.transform([(58, y), (58 + (120 if k % 3 else 80), y)],
                                angle=-0.2, origin=(113, 187))
        c.stroke(line, 3, "#cfe8ff", opacity=0.12)
    # The ink, with a glow under it.
    pts, widths = _flourish()
    c.fill(raster.stroke(pts, 0, widths=[w * 3.2 + 4 for w in widths]),
           "#5fd8e0", opacity=0.12)
    c.fill(raster.stroke(pts, 0, widths=widths), "#d8fbff", opacity=0.92)
    # The quill itself, leaning back to the upper left.
    q = Quill((203, 221), (34, 10), vane=0.15, bend=0.03)
    vane = q.vane_outline()
    c.fill([[(x + 7, y + 6) for x, y in vane]], "#000000", opacity=0.28)
    c.fill([vane], raster.linear(q.point(0.28, 0), q.point(1.0, 0),
                                 [(0.0, "#b8461c"), (0.4, "#f0922e"),
                                  (0.8, "#ffd173"), (1.0, "#fff0c0")]))
    for line in q.barbs(14):
        c.stroke(line, 1.3, "#8a3312", opacity=0.35)
    c.stroke(vane + [vane[0]], 1.6, "#5a200c", opacity=0.9)
    c.fill(q.rachis(4.2), "#fff4dc")
    nib = q.nib_outline()
    c.fill([nib], raster.linear(q.point(0, 0), q.point(0.14, 0),
                                [(0.0, "#1d2130"), (1.0, "#6e7890")]))
    c.stroke(nib + [nib[0]], 1.0, "#0e1018")
    c.stroke(q.nib_slit(), 1.0, "#b8c2d8")
    # Sparks where the ink leaves the nib, and a few far off.
    for x, y, r, o in ((214, 212, 7, 1.0), (232, 200, 3.5, 0.9),
                       (192, 232, 3, 0.8), (460, 205, 4, 0.7),
                       (376, 158, 3, 0.6)):
        _sparkle(c, x, y, r, (255, 236, 170), o)
    for x, y, r in ((20, 150, 1.2), (12, 228, 1.0), (262, 168, 1.0),
                    (300, 140, 0.9), (440, 150, 1.1), (110, 236, 0.9)):
        c.fill([raster.ellipse(x, y, r)], "#cfefff", opacity=0.55)
    return c.pixels()
