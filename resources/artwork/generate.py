#!/usr/bin/env python3
"""Writes every picture of Quillo's resources from the drawings in this
folder. Run it after changing a drawing and check the pictures in with the
change; the build uses the checked-in files and never runs this script.

    python3 resources/artwork/generate.py

Only the Python 3 standard library is needed.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True     # leave no cache files in the source tree

import app_icon        # noqa: E402
import browser_art     # noqa: E402
import browser_cells   # noqa: E402
import logo            # noqa: E402
import png             # noqa: E402
import toolbar         # noqa: E402

RESOURCES = os.path.dirname(HERE)


def _out(*parts):
    path = os.path.join(RESOURCES, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def reduce_colours(pixels, limit=256):
    """Palette and indices for a picture, with at most `limit` colours.

    Colours are snapped to ever coarser steps until few enough remain;
    pictures drawn with few colours keep them exactly.
    """
    step = 1
    while True:
        snapped = [tuple(min(255, (c + step // 2) // step * step)
                         for c in p) if step > 1 else p for p in pixels]
        snapped = [(0, 0, 0, 0) if p[3] == 0 else p for p in snapped]
        palette = sorted(set(snapped))
        if len(palette) <= limit:
            index = {c: i for i, c in enumerate(palette)}
            return palette, [index[p] for p in snapped]
        step *= 2


def write_icons():
    png.write_rgba(_out("icons", "quillo-16.png"), 16, 16,
                   app_icon.ICON_16.rgba())
    for size in (32, 48, 256):
        png.write_rgba(_out("icons", f"quillo-{size}.png"), size, size,
                       app_icon.draw(size))


def write_logo():
    png.write_rgba(_out("images", "logo.png"), logo.WIDTH, logo.HEIGHT,
                   logo.draw())


def write_toolbar():
    cells = toolbar.cells()
    for n, pixels in enumerate(cells, start=1):
        png.write_rgba(_out("toolbar", f"tb{n:02d}.png"), 16, 16, pixels)
    strip = []
    for y in range(16):
        for pixels in cells:
            strip.extend(pixels[y * 16:(y + 1) * 16])
    png.write_rgba(_out("toolbar", "strip.png"), 16 * len(cells), 16, strip)


def write_browser():
    palette, indices = reduce_colours(browser_art.window_icon(), 256)
    png.write_indexed(_out("browser", "icon.png"), 32, 32, palette, indices)
    png.write_rgba(_out("browser", "small_logo.png"), 32, 32,
                   browser_art.small_logo())
    png.write_rgba(_out("browser", "banner.png"), browser_art.BANNER_WIDTH,
                   browser_art.BANNER_HEIGHT, browser_art.banner())
    palette, indices = browser_cells.strip()
    png.write_indexed(_out("browser", "buttons.png"), 720, 16, palette,
                      indices)


def main():
    write_icons()
    write_logo()
    write_toolbar()
    write_browser()


if __name__ == "__main__":
    main()
