"""The browser window's own pictures: its banner, its window icon and the
small logo at its top right."""

import math

import raster
from quill import Quill

BANNER_WIDTH, BANNER_HEIGHT = 640, 125


def _spiral(cx, cy, radius, turns, clockwise, start_angle):
    pts = []
    steps = int(60 * turns)
    for i in range(steps + 1):
        f = i / steps
        theta = start_angle + (1 if clockwise else -1) * f * turns * 2 * math.pi
        r = radius * (0.08 + 0.92 * f)
        pts.append((cx + r * math.cos(theta), cy + r * math.sin(theta)))
    return pts


def _swirl(c, cx, cy, radius, clockwise, tail, col, opacity, width):
    """A curl that opens into a long tail, fine at its heart."""
    pts = _spiral(cx, cy, radius, 1.6, clockwise, 0.0 if clockwise else
                  math.pi)
    end = pts[-1]
    before = pts[-2]
    dx, dy = end[0] - before[0], end[1] - before[1]
    norm = math.hypot(dx, dy) or 1
    dx, dy = dx / norm, dy / norm
    reach = radius * 1.6
    pts += raster.cubic(end, (end[0] + dx * reach, end[1] + dy * reach),
                        (tail[0] - (tail[0] - end[0]) * 0.3, tail[1]),
                        tail, steps=30)[1:]
    # Fine at the heart, full where the curl opens, thinning along the tail.
    curl = len(pts) - 31
    widths = []
    for i in range(len(pts)):
        if i <= curl:
            widths.append(width * (0.15 + 0.85 * i / curl))
        else:
            widths.append(width * (1.0 - 0.9 * (i - curl) / 30))
    c.fill(raster.stroke(pts, 0, widths=widths), col, opacity)


def banner():
    c = raster.Canvas(BANNER_WIDTH, BANNER_HEIGHT)
    full = [raster.rect(0, 0, BANNER_WIDTH, BANNER_HEIGHT)]
    c.fill(full, raster.linear((0, 0), (0, BANNER_HEIGHT),
                               [(0.0, "#dedede"), (0.5, "#d3d3d3"),
                                (1.0, "#cacaca")]))
    c.fill(full, raster.linear((0, 0), (BANNER_WIDTH, 0),
                               [(0.0, (255, 255, 255, 0.25)),
                                (0.5, (255, 255, 255, 0.0)),
                                (1.0, (255, 255, 255, 0.18))]))
    # Long waves across the whole width, pale, under everything else.
    for k, (y0, amp, phase) in enumerate(((40, 10, 0.0), (70, 14, 1.7),
                                          (98, 9, 3.1))):
        wave = [(x, y0 + amp * math.sin(x / 70.0 + phase)
                 + 4 * math.sin(x / 23.0 + phase * 2))
                for x in range(-10, BANNER_WIDTH + 11, 4)]
        c.stroke(wave, 9 - k * 2, "#ffffff", opacity=0.28)
        c.stroke([(x, y + 7) for x, y in wave], 2, "#b4b4b4", opacity=0.3)
    # Curls along the band that stays in view above the pages.
    curls = ((60, 64, 22, True, (170, 90)), (238, 52, 17, False, (140, 88)),
             (330, 76, 24, True, (450, 56)), (520, 58, 19, False, (410, 96)),
             (610, 80, 16, True, (660, 50)), (150, 30, 11, False, (90, 18)),
             (440, 104, 12, True, (520, 118)))
    for cx, cy, r, cw, tail in curls:
        _swirl(c, cx + 2, cy + 2, r, cw, (tail[0] + 2, tail[1] + 2),
               "#a8a8a8", 0.28, 5.0)
        _swirl(c, cx, cy, r, cw, tail, "#ffffff", 0.6, 5.0)
    return c.pixels()


def window_icon():
    """A globe of the web with a page of markup in front of it."""
    c = raster.Canvas(32, 32)
    cx, cy, r = 18.5, 13.5, 12.5
    c.fill([raster.ellipse(cx, cy, r)],
           raster.radial((cx - 4, cy - 5), r * 1.6,
                         [(0.0, "#9fdcff"), (0.45, "#2f86d6"),
                          (1.0, "#123e86")]))
    land = [[(10, 8), (15, 4), (20, 5), (19, 9), (15, 11), (16, 15), (12, 17),
             (9, 13)],
            [(22, 12), (27, 10), (30, 14), (28, 20), (24, 24), (21, 19)],
            [(17, 22), (21, 24), (18, 26)]]
    c.fill([raster.oriented(p) for p in land], "#4cb050")
    # Two meridians and the equator, faint.
    c.stroke(raster.ellipse(cx, cy, r * 0.5, r, segments=40), 0.8,
             "#dff2ff", opacity=0.35, closed=True)
    c.stroke([(cx, cy - r), (cx, cy + r)], 0.8, "#dff2ff", opacity=0.35)
    c.stroke([(cx - r, cy), (cx + r, cy)], 0.8, "#dff2ff", opacity=0.35)
    c.stroke(raster.ellipse(cx, cy, r), 1.2, "#0d2b5e", closed=True)
    # The page, lower left, with its folded corner.
    page = [(2.5, 13.5), (11, 13.5), (15.5, 18), (15.5, 30.5), (2.5, 30.5)]
    c.fill([[(x + 1, y + 1) for x, y in page]], "#000000", opacity=0.25)
    c.fill([page], "#ffffff")
    c.stroke(page, 1.0, "#3c475a", closed=True)
    c.fill([[(11, 13.5), (11, 18), (15.5, 18)]], "#d0d8e4")
    c.stroke([(11, 13.5), (11, 18), (15.5, 18)], 1.0, "#3c475a")
    c.stroke([(8, 20.5), (5.5, 23.5), (8, 26.5)], 1.5, "#0f7f8a")
    c.stroke([(10.5, 20.5), (13, 23.5), (10.5, 26.5)], 1.5, "#0f7f8a")
    return c.pixels()


def small_logo():
    """Quillo's quill on a deep blue medallion."""
    c = raster.Canvas(32, 32)
    c.fill([raster.ellipse(16, 16, 15.2)],
           raster.radial((12, 10), 22, [(0.0, "#2c6fa8"), (0.6, "#123766"),
                                        (1.0, "#0a1a38")]))
    c.stroke(raster.ellipse(16, 16, 14.6), 1.2, "#8fd8e0", opacity=0.8,
             closed=True)
    c.stroke([(10, 19), (6, 23), (10, 27)], 1.8, "#6fd6de")
    c.stroke([(22, 19), (26, 23), (22, 27)], 1.8, "#6fd6de")
    q = Quill((15.5, 27), (25, 4), vane=0.2, bend=0.03)
    vane = q.vane_outline((), ())
    c.fill([vane], raster.linear(q.point(0.3, 0), q.point(1, 0),
                                 [(0, "#c8521e"), (0.5, "#f39a34"),
                                  (1, "#ffdc88")]))
    c.stroke(vane + [vane[0]], 0.9, "#5a200c")
    c.fill(q.rachis(1.2), "#fff3d6")
    c.fill([q.nib_outline()], "#e8ecf4")
    return c.pixels()
