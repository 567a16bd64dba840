#!/usr/bin/env python3
"""Reads an xwd screenshot (24 or 32 bits a pixel, as Xvfb writes it).

  screenshot.py png SHOT.xwd OUT.png [X Y W H]   writes it (or a part) as PNG
  screenshot.py text SHOT.xwd X Y W H [MIN]     fails unless the strip holds
                                                 legible text, not boxes (MIN
                                                 column shapes; a line of short
                                                 Latin words needs fewer)
  screenshot.py page SHOT.xwd X Y W H W0 H0     prints the screen position of
                                                 the page of W0 x H0 pixels
                                                 framed inside the part
  screenshot.py stroke SHOT.xwd LEFT TOP W H X,Y... [@X,Y]
                                                 fails unless dark lines join
                                                 the points of the W x H page
                                                 at LEFT TOP and nothing else
                                                 on it is dark but the knots'
                                                 squares; @X,Y is the pointer,
                                                 to which a line from the last
                                                 point may go

  screenshot.py dark SHOT.xwd X Y R              prints how many pixels of the
                                                 square of side 2R + 1 round
                                                 the screen point are dark, and
                                                 the colour at its centre

  screenshot.py contrast SHOT.xwd X Y R GX GY    prints how many pixels of that
                                                 square stand out from the
                                                 colour at GX GY: some channel
                                                 at least 96 levels away

  screenshot.py colour SHOT.xwd X Y R RRGGBB      prints how many pixels of that
                                                 square have exactly the colour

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
    # Red, green and blue of each pixel, as slices of the line.
    order = (2, 1, 0) if byte_order == 0 else (step - 3, step - 2, step - 1)
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        row = bytearray(width * 3)
        for i, channel in enumerate(order):
            row[i::3] = line[channel::step]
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


def is_dark(rows, x, y):
    return sum(rows[y][x * 3:x * 3 + 3]) < 384


def find_page(width, height, rows, x0, y0, w, h, page_width, page_height):
    """The top left pixel inside the first frame of 1-pixel dark lines
    round page_width x page_height pixels within the part, or None."""
    right, bottom = min(x0 + w, width), min(y0 + h, height)
    for y in range(max(y0, 0), bottom - page_height - 1):
        x = max(x0, 0)
        while x < right - page_width - 1:
            if not is_dark(rows, x, y):
                x += 1
                continue
            run = x
            while run < right and is_dark(rows, run, y):
                run += 1
            if run - x == page_width + 2 and framed(rows, x, y, page_width, page_height):
                return x + 1, y + 1
            x = run
    return None


def framed(rows, x, y, page_width, page_height):
    last_x, last_y = x + page_width + 1, y + page_height + 1
    return (all(is_dark(rows, x, v) and is_dark(rows, last_x, v) for v in range(y, last_y + 1)) and
            all(is_dark(rows, u, last_y) for u in range(x, last_x + 1)) and
            not is_dark(rows, x + 1, y + 1) and not is_dark(rows, last_x - 1, last_y - 1))


def distance_to_segment(px, py, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / length))
    return ((px - a[0] - t * dx) ** 2 + (py - a[1] - t * dy) ** 2) ** 0.5


# A knot's square reaches this far from its centre; a 1-pixel line lies
# within half a pixel of its segment, a pixel more for rounding.
SQUARE_REACH = 6
LINE_REACH = 1.5


def check_stroke(rows, left, top, points, pointer, page_width, page_height):
    """Each segment between successive points must be dark all along (but
    near its ends, under the squares), and every dark pixel of the page must
    belong to a segment or a square."""
    segments = list(zip(points, points[1:]))
    allowed = segments + ([(points[-1], pointer)] if pointer else [])
    squares = points + ([pointer] if pointer else [])

    def in_square(x, y):
        return any(max(abs(x - c[0]), abs(y - c[1])) <= SQUARE_REACH for c in squares)

    def dark_near(x, y):
        x, y = round(x) + left, round(y) + top
        return any(is_dark(rows, x + u, y + v) for u in (-1, 0, 1) for v in (-1, 0, 1))

    good = True
    for a, b in segments:
        steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
        samples = [(a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps)
                   for i in range(steps + 1)]
        samples = [p for p in samples if not in_square(*p)]
        drawn = sum(1 for p in samples if dark_near(*p))
        print(f"segment {a} - {b}: {drawn} of {len(samples)} points drawn")
        good = good and bool(samples) and drawn == len(samples)
    stray = [(x, y) for y in range(page_height) for x in range(page_width)
             if is_dark(rows, left + x, top + y) and not in_square(x, y) and
             not any(distance_to_segment(x, y, a, b) <= LINE_REACH for a, b in allowed)]
    print(f"{len(stray)} dark pixels off the stroke{': ' + str(stray[:10]) if stray else ''}")
    return good and not stray


def parse_point(text):
    x, y = text.lstrip("@").split(",")
    return int(x), int(y)


# A menu bar of boxes gives about 20 shapes, the editor's Japanese menu
# bar well over 100, its English one (eight short words) about 37.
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
        least = int(args[5]) if len(args) > 5 else LEGIBLE_SHAPES
        shapes = column_shapes(width, height, rows)
        print(f"{shapes} column shapes (legible from {least})")
        sys.exit(0 if shapes >= least else 1)
    elif command == "page":
        found = find_page(width, height, rows, *(int(v) for v in args[1:7]))
        if not found:
            sys.exit("no framed page in the part")
        print(*found)
    elif command == "stroke":
        left, top, page_width, page_height = (int(v) for v in args[1:5])
        points = [parse_point(a) for a in args[5:] if not a.startswith("@")]
        pointer = [parse_point(a) for a in args[5:] if a.startswith("@")]
        ok = check_stroke(rows, left, top, points, pointer[0] if pointer else None, page_width,
                          page_height)
        sys.exit(0 if ok else 1)
    elif command == "dark":
        x, y, r = (int(v) for v in args[1:4])
        count = sum(1 for v in range(y - r, y + r + 1) for u in range(x - r, x + r + 1)
                    if 0 <= u < width and 0 <= v < height and is_dark(rows, u, v))
        centre = rows[y][x * 3:x * 3 + 3]
        print(count, "%02x%02x%02x" % tuple(centre))
    elif command == "contrast":
        x, y, r, gx, gy = (int(v) for v in args[1:6])
        ground = rows[gy][gx * 3:gx * 3 + 3]
        count = sum(1 for v in range(y - r, y + r + 1) for u in range(x - r, x + r + 1)
                    if 0 <= u < width and 0 <= v < height and
                    max(abs(a - b) for a, b in zip(rows[v][u * 3:u * 3 + 3], ground)) >= 96)
        print(count, "%02x%02x%02x" % tuple(ground))
    elif command == "colour":
        x, y, r = (int(v) for v in args[1:4])
        wanted = bytes.fromhex(args[4])
        count = sum(1 for v in range(y - r, y + r + 1) for u in range(x - r, x + r + 1)
                    if 0 <= u < width and 0 <= v < height and rows[v][u * 3:u * 3 + 3] == wanted)
        print(count)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
