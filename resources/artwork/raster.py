"""A small anti-aliased rasteriser for the larger pictures.

Shapes are lists of polygons (point lists). A fill computes each pixel's
coverage exactly across the row and with several sub-scanlines down it,
joins all polygons of one fill by the non-zero winding rule (so a stroke
made of overlapping pieces is painted once, without darker joints), and
composites a paint over the canvas. Paints are functions of the pixel
centre giving (r, g, b, a) with r, g, b in 0..255 and a in 0..1.
"""

import bisect
import math

SUBSAMPLES = 5


def colour(given, alpha=1.0):
    """'#rrggbb' or an (r, g, b) tuple, with an alpha 0..1."""
    if isinstance(given, str):
        given = given.lstrip("#")
        rgb = tuple(int(given[i:i + 2], 16) for i in (0, 2, 4))
    else:
        rgb = tuple(given[:3])
        if len(given) == 4:
            alpha *= given[3]
    return (rgb[0], rgb[1], rgb[2], alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def _stop_lookup(stops, t):
    t = min(1.0, max(0.0, t))
    for i in range(1, len(stops)):
        if t <= stops[i][0]:
            t0, c0 = stops[i - 1]
            t1, c1 = stops[i]
            span = t1 - t0
            return mix(c0, c1, 0.0 if span <= 0 else (t - t0) / span)
    return stops[-1][1]


def _stops(stops):
    return [(t, colour(c) if not isinstance(c, tuple) or len(c) == 3
             else c) for t, c in stops]


def solid(given, alpha=1.0):
    value = colour(given, alpha)
    return lambda x, y: value


def linear(p0, p1, stops):
    """Gradient along p0 -> p1; stops: [(t, colour), ...]."""
    stops = _stops(stops)
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    length2 = dx * dx + dy * dy or 1.0

    def paint(x, y):
        t = ((x - p0[0]) * dx + (y - p0[1]) * dy) / length2
        return _stop_lookup(stops, t)
    return paint


def radial(centre, radius, stops, squash=1.0):
    """Gradient from the centre outwards; squash < 1 makes it wider."""
    stops = _stops(stops)
    cx, cy = centre

    def paint(x, y):
        d = math.hypot(x - cx, (y - cy) / squash) / radius
        return _stop_lookup(stops, d)
    return paint


class Canvas:
    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        size = width * height
        # Premultiplied colour, 0..1 each.
        self.r = [0.0] * size
        self.g = [0.0] * size
        self.b = [0.0] * size
        self.a = [0.0] * size
        if background is not None:
            self.fill([rect(0, 0, width, height)], background)

    # -- coverage -----------------------------------------------------------
    def _coverage_rows(self, polys, evenodd):
        edges = []
        for poly in polys:
            n = len(poly)
            for i in range(n):
                x0, y0 = poly[i]
                x1, y1 = poly[(i + 1) % n]
                if y0 == y1:
                    continue
                direction = 1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                    direction = -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), direction))
        if not edges:
            return
        top = max(0, int(math.floor(min(e[0] for e in edges))))
        bottom = min(self.height, int(math.ceil(max(e[1] for e in edges))))
        edges.sort()
        width = self.width
        step = 1.0 / SUBSAMPLES
        starts = [e[0] for e in edges]
        for y in range(top, bottom):
            # Edges are sorted by their top, so those that begin below this
            # row are cut off; those that ended above it are filtered.
            active = [e for e in edges[:bisect.bisect_left(starts, y + 1)]
                      if e[1] > y]
            if not active:
                continue
            acc = [0.0] * (width + 1)
            run = [0.0] * (width + 2)
            touched = False
            for s in range(SUBSAMPLES):
                ys = y + (s + 0.5) * step
                hits = [(e[2] + (ys - e[0]) * e[3], e[4]) for e in active
                        if e[0] <= ys < e[1]]
                if len(hits) < 2:
                    continue
                hits.sort()
                winding = 0
                for k in range(len(hits) - 1):
                    winding += hits[k][1]
                    inside = (winding & 1) if evenodd else winding != 0
                    if not inside:
                        continue
                    xa = max(0.0, hits[k][0])
                    xb = min(float(width), hits[k + 1][0])
                    if xb <= xa:
                        continue
                    touched = True
                    ia, ib = int(xa), int(xb)
                    if ia == ib:
                        acc[ia] += (xb - xa) * step
                    else:
                        acc[ia] += (ia + 1 - xa) * step
                        run[ia + 1] += step
                        run[ib] -= step
                        acc[ib] += (xb - ib) * step
            if not touched:
                continue
            level = 0.0
            row = []
            for x in range(width):
                level += run[x]
                c = acc[x] + level
                if c > 1e-4:
                    row.append((x, min(1.0, c)))
            yield y, row

    # -- painting -----------------------------------------------------------
    def fill(self, polys, paint, opacity=1.0, evenodd=False):
        if not callable(paint):
            paint = solid(paint)
        width = self.width
        R, G, B, A = self.r, self.g, self.b, self.a
        for y, row in self._coverage_rows(polys, evenodd):
            base = y * width
            for x, c in row:
                pr, pg, pb, pa = paint(x + 0.5, y + 0.5)
                k = pa * c * opacity
                if k <= 0:
                    continue
                i = base + x
                keep = 1.0 - k
                R[i] = pr / 255.0 * k + R[i] * keep
                G[i] = pg / 255.0 * k + G[i] * keep
                B[i] = pb / 255.0 * k + B[i] * keep
                A[i] = k + A[i] * keep

    def stroke(self, points, width, paint, opacity=1.0, closed=False):
        self.fill(stroke(points, width, closed), paint, opacity)

    def pixels(self):
        out = []
        for i in range(self.width * self.height):
            a = self.a[i]
            if a <= 0.0:
                out.append((0, 0, 0, 0))
                continue
            out.append((_byte(self.r[i] / a), _byte(self.g[i] / a),
                        _byte(self.b[i] / a), _byte(a)))
        return out


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


# -- geometry -----------------------------------------------------------------
def _signed_area(poly):
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return s / 2.0


def oriented(poly):
    """The polygon with positive winding, so overlapping pieces unite."""
    return poly if _signed_area(poly) >= 0 else poly[::-1]


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def ellipse(cx, cy, rx, ry=None, segments=None, start=0.0, end=2 * math.pi):
    ry = rx if ry is None else ry
    if segments is None:
        segments = max(16, int(max(rx, ry) * 2.5))
    pts = []
    for i in range(segments + (0 if end - start >= 2 * math.pi else 1)):
        t = start + (end - start) * i / segments
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return oriented(pts)


def rounded_rect(x, y, w, h, r):
    pts = []
    corners = ((x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0),
               (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi))
    steps = max(4, int(r * 1.5))
    for cx, cy, a0 in corners:
        for i in range(steps + 1):
            t = a0 + (math.pi / 2) * i / steps
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return oriented(pts)


def cubic(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0]
                    + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1]
                    + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def transform(poly, angle=0.0, scale=1.0, dx=0.0, dy=0.0, origin=(0, 0)):
    ca, sa = math.cos(angle), math.sin(angle)
    ox, oy = origin
    return [(ox + ((x - ox) * ca - (y - oy) * sa) * scale + dx,
             oy + ((x - ox) * sa + (y - oy) * ca) * scale + dy)
            for x, y in poly]


def stroke(points, width, closed=False, widths=None):
    """Polygons covering a polyline with round joins and caps.

    widths, when given, is one width per point for a tapering stroke.
    """
    if widths is None:
        widths = [width] * len(points)
    pts = list(points)
    ws = list(widths)
    if closed:
        pts.append(pts[0])
        ws.append(ws[0])
    polys = []
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-9:
            continue
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length
        h0, h1 = ws[i] / 2.0, ws[i + 1] / 2.0
        polys.append(oriented([(x0 + nx * h0, y0 + ny * h0),
                               (x1 + nx * h1, y1 + ny * h1),
                               (x1 - nx * h1, y1 - ny * h1),
                               (x0 - nx * h0, y0 - ny * h0)]))
    for (x, y), w in zip(pts, ws):
        if w > 0.6:
            polys.append(ellipse(x, y, w / 2.0))
    return polys
