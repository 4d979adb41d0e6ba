"""The quill that runs through Quillo's artwork, as polygons.

The quill lies along an axis from its nib's point to the tip of its
feather. Its outline is built in the axis's own coordinates (u along the
axis from 0 at the nib to 1 at the tip, v across it) and then placed.
"""

import math

import raster


class Quill:
    def __init__(self, nib, tip, vane=0.17, bend=0.04):
        self.nib, self.tip = nib, tip
        dx, dy = tip[0] - nib[0], tip[1] - nib[1]
        self.length = math.hypot(dx, dy)
        self.ax, self.ay = dx / self.length, dy / self.length
        # Across the axis, pointing to the feather's fuller side.
        self.nx, self.ny = self.ay, -self.ax
        if self.nx > 0:
            self.nx, self.ny = -self.nx, -self.ny
        self.vane, self.bend = vane, bend

    def point(self, u, v):
        """Axis position u (0..1), offset v in lengths; the axis bows."""
        v += self.bend * math.sin(math.pi * u)
        x = self.nib[0] + self.ax * u * self.length + self.nx * v * self.length
        y = self.nib[1] + self.ay * u * self.length + self.ny * v * self.length
        return (x, y)

    VANE_START = 0.27

    def _vane_width(self, t, side, notches):
        shape = math.sin(math.pi * (t ** 0.85)) ** 0.9
        width = shape * (self.vane if side > 0 else self.vane * 0.62)
        for centre, depth in notches:
            d = abs(t - centre)
            if d < 0.035:
                width *= 1 - depth * (1 - d / 0.035)
        return width

    def vane_outline(self, notches=((0.38, 0.35), (0.72, 0.3)),
                     back_notches=((0.55, 0.35),), steps=60):
        start = self.VANE_START
        upper, lower = [], []
        for i in range(steps + 1):
            t = i / steps
            u = start + (1 - start) * t
            upper.append(self.point(u, self._vane_width(t, 1, notches)))
            lower.append(self.point(u, -self._vane_width(t, -1,
                                                          back_notches)))
        return upper + lower[::-1]

    def rachis(self, width_at_base, steps=20):
        """The shaft through the feather, tapering to the tip."""
        pts, widths = [], []
        for i in range(steps + 1):
            u = 0.12 + 0.86 * i / steps
            pts.append(self.point(u, 0))
            widths.append(width_at_base * (1 - 0.8 * i / steps))
        return raster.stroke(pts, 0, widths=widths)

    def nib_outline(self):
        half = 0.032
        return [self.point(0, 0), self.point(0.05, half * 0.7),
                self.point(0.14, half), self.point(0.14, -half),
                self.point(0.05, -half * 0.7)]

    def nib_slit(self):
        return [self.point(0.015, 0), self.point(0.09, 0)]

    def barbs(self, count=9):
        """Short strokes across the feather, angled towards the tip."""
        lines = []
        start = self.VANE_START
        for k in range(1, count + 1):
            t = k / (count + 1)
            u = start + (1 - start) * t
            for side in (1, -1):
                w = self._vane_width(t, side, ())
                lines.append([self.point(u, 0),
                              self.point(u + 0.09 * w / self.vane,
                                         side * w * 0.85)])
        return lines
