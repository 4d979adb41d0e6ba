"""Minimal PNG writer: truecolour with alpha, and palette images.

Only the standard library is used (zlib, struct), so the artwork can be
regenerated on any machine with Python 3. Output is deterministic: no time
stamps or other ancillary chunks are written.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return (struct.pack(">I", len(data)) + body
            + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))


def _write(path, width, height, colour_type, bit_depth, rows, extra=b""):
    raw = bytearray()
    for row in rows:
        raw.append(0)          # filter type None; zlib does the squeezing
        raw.extend(row)
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type,
                         0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + extra
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(data)


def write_rgba(path, width, height, pixels):
    """pixels: list of (r, g, b, a) tuples, row by row, 0..255 each."""
    rows = []
    for y in range(height):
        row = bytearray()
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            row.extend((r, g, b, a))
        rows.append(bytes(row))
    _write(path, width, height, 6, 8, rows)


def write_indexed(path, width, height, palette, indices):
    """palette: list of (r, g, b, a); indices: one palette index a pixel.

    The bit depth is the smallest that holds the palette (1, 2, 4 or 8), so
    a 16-colour picture really is a 4-bit file. A transparency chunk is only
    written when some entry is not opaque.
    """
    count = len(palette)
    if count > 256:
        raise ValueError("a palette holds at most 256 colours")
    depth = next(d for d in (1, 2, 4, 8) if count <= (1 << d))
    per_byte = 8 // depth
    rows = []
    for y in range(height):
        line = indices[y * width:(y + 1) * width]
        row = bytearray()
        for x in range(0, width, per_byte):
            byte = 0
            for k in range(per_byte):
                value = line[x + k] if x + k < width else 0
                byte |= value << (8 - depth * (k + 1))
            row.append(byte)
        rows.append(bytes(row))
    plte = b"".join(struct.pack("BBB", r, g, b) for r, g, b, _ in palette)
    extra = _chunk(b"PLTE", plte)
    alphas = [a for _, _, _, a in palette]
    if any(a != 255 for a in alphas):
        last = max(i for i, a in enumerate(alphas) if a != 255)
        extra += _chunk(b"tRNS", bytes(alphas[:last + 1]))
    _write(path, width, height, 3, depth, rows, extra)
