#!/usr/bin/env python3
"""Reads an xwd screenshot (24 or 32 bits a pixel, as Xvfb writes it).

  screenshot.py png SHOT.xwd OUT.png [X Y W H]   writes it (or a part) as PNG
  screenshot.py text SHOT.xwd X Y W H           fails unless the strip holds
                                                 legible text, not boxes

Legible glyphs differ from one another, so the columns of dark pixels across
a strip of menu text take many shapes; a font without the script draws the
same empty box for every character and leaves only a few."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    offset = header_size + colours * 12
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{path}: {bits_per_pixel} bits a pixel is not handled")
    step = bits_per_pixel // 8
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(width):
            p = line[x * step: x * step + step]
            if byte_order == 0:  # LSBFirst: blue, green, red
                row += bytes((p[2], p[1], p[0]))
            else:
                row += bytes((p[-3], p[-2], p[-1]))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + r for r in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    open(path, "wb").write(png)


def crop(width, height, rows, x, y, w, h):
    x, y = max(x, 0), max(y, 0)
    w, h = min(w, width - x), min(h, height - y)
    return w, h, [r[x * 3:(x + w) * 3] for r in rows[y:y + h]]


def column_shapes(width, height, rows):
    shapes = set()
    for x in range(width):
        shapes.add(tuple(sum(rows[y][x * 3:x * 3 + 3]) < 384 for y in range(height)))
    return len(shapes)


# A menu bar of boxes gives about 20 shapes, the editor's Japanese menu
# bar well over 100.
LEGIBLE_SHAPES = 60


def main():
    command, args = sys.argv[1], sys.argv[2:]
    width, height, rows = read_xwd(args[0])
    if command == "png":
        if len(args) >= 6:
            width, height, rows = crop(width, height, rows, *(int(v) for v in args[2:6]))
        write_png(args[1], width, height, rows)
    elif command == "text":
        width, height, rows = crop(width, height, rows, *(int(v) for v in args[1:5]))
        shapes = column_shapes(width, height, rows)
        print(f"{shapes} column shapes (legible from {LEGIBLE_SHAPES})")
        sys.exit(0 if shapes >= LEGIBLE_SHAPES else 1)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
