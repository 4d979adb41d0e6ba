"""The application icon: a quill writing between markup brackets on a
page. Drawn smooth from 32 pixels up; the 16-pixel one is placed by hand,
where smooth shapes would only blur."""

import raster
from quill import Quill
from sprite import parse

PAGE_FILL = "#fbfcfd"
PAGE_EDGE = "#44526a"
FOLD_FILL = "#d5dde8"
MARKUP = "#0f7f8a"
CODE_LINES = ("#8a98ac", "#e08a2e", "#8a98ac")
VANE_DARK = "#a8391a"
VANE_MID = "#ef8f32"
VANE_LIGHT = "#ffd479"
VANE_EDGE = "#5e220e"
NIB = "#2a3042"


def draw(size):
    s = size / 256.0
    c = raster.Canvas(size, size)
    edge = max(1.0, 6.5 * s)
    # The page, with a soft shadow and its top right corner folded.
    left, top, right, bottom, fold = 22, 14, 184, 238, 46
    page = [(left, top), (right - fold, top), (right, top + fold),
            (right, bottom), (left, bottom)]
    page = [(x * s, y * s) for x, y in page]
    shadow = [(x + 5 * s, y + 5 * s) for x, y in page]
    c.fill([shadow], "#000000", opacity=0.22)
    c.fill([page], PAGE_FILL)
    c.stroke(page, edge, PAGE_EDGE, closed=True)
    flap = [((right - fold) * s, top * s), ((right - fold) * s,
                                             (top + fold) * s),
            (right * s, (top + fold) * s)]
    c.fill([flap], FOLD_FILL)
    c.stroke(flap, edge, PAGE_EDGE, closed=True)
    # Lines of markup at the head of the page (dropped when too small to
    # read as anything but noise).
    if size >= 32:
        bar = max(1.6, 11 * s)
        for (y, x0, x1), col in zip(((50, 48, 116), (78, 48, 96),
                                     (106, 48, 132)), CODE_LINES):
            c.stroke([(x0 * s, y * s), (x1 * s, y * s)], bar, col)
    # The brackets the quill writes between: "<" and ">".
    width = max(2.2, 17 * s)
    c.stroke([(84 * s, 146 * s), (48 * s, 180 * s), (84 * s, 214 * s)],
             width, MARKUP)
    c.stroke([(130 * s, 146 * s), (166 * s, 180 * s), (130 * s, 214 * s)],
             width, MARKUP)
    # The quill, its nib in the middle of the brackets.
    q = Quill((104 * s, 216 * s), (246 * s, 10 * s), vane=0.17, bend=0.035)
    vane = q.vane_outline() if size >= 48 else q.vane_outline((), ())
    paint = raster.linear(q.point(0.3, 0), q.point(1.0, 0),
                          [(0.0, VANE_DARK), (0.45, VANE_MID),
                           (1.0, VANE_LIGHT)])
    c.fill([vane], paint)
    if size >= 64:
        for line in q.barbs():
            c.stroke(line, 2.2 * s, VANE_DARK, opacity=0.45)
    c.stroke(vane + [vane[0]], max(1.0, 4.5 * s), VANE_EDGE)
    c.fill(q.rachis(max(1.2, 7 * s)), "#fff3d6")
    nib = q.nib_outline()
    c.fill([nib], NIB)
    if size >= 48:
        c.stroke(q.nib_slit(), 2.5 * s, "#9aa6bd")
    return c.pixels()


# At 16 pixels: the same page, brackets and quill, one pixel at a time.
def _icon_16():
    icon = parse("""
        ................
        DDDDDDDDD.......
        DWWWWWWWDD......
        DWGGGGGWDlD.....
        DWWWWWWWDllD....
        DWOOOOWWDDDDD...
        DWWWWWWWWWWWD...
        DWGGGGGGWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DWWWWWWWWWWWD...
        DDDDDDDDDDDDD...
    """)
    for x, y in ((3, 10), (4, 10), (2, 11), (3, 11), (1, 12), (2, 12),
                 (2, 13), (3, 13), (3, 14), (4, 14)):
        icon.set(x, y, "t")          # "<"
        icon.set(12 - x, y, "t")     # ">"
    # The feather, row by row: (first column, pixels).
    quill = ((14, "nn"), (12, "nOYn"), (10, "noOYOn"), (9, "noOOYn"),
             (8, "noOOYOn"), (7, "noOOYOn"), (7, "noOYOn"), (7, "nOOYn"),
             (7, "nOYn"), (7, "nYn"), (6, "nyn"), (6, "DG"), (5, "KD"),
             (5, "K"))
    for y, (x0, run) in enumerate(quill):
        for dx, ch in enumerate(run):
            icon.set(x0 + dx, y, ch)
    return icon


ICON_16 = _icon_16()
