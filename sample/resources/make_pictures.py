#!/usr/bin/env python3
"""Turns pictures.txt into .bmp, .ico and .cur files and a resource script
that names them (pictures.rc), all in the output folder."""
import os
import struct
import sys

# The 16 colours in the order of the standard VGA palette.
PALETTE = [
    ("k", (0, 0, 0)), ("m", (128, 0, 0)), ("g", (0, 128, 0)), ("o", (128, 128, 0)),
    ("n", (0, 0, 128)), ("p", (128, 0, 128)), ("t", (0, 128, 128)), ("s", (192, 192, 192)),
    ("d", (128, 128, 128)), ("r", (255, 0, 0)), ("l", (0, 255, 0)), ("y", (255, 255, 0)),
    ("b", (0, 0, 255)), ("f", (255, 0, 255)), ("c", (0, 255, 255)), ("w", (255, 255, 255)),
]
INDEX = {c: i for i, (c, _) in enumerate(PALETTE)}


def read(path):
    pictures, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            words = line.split()
            if words[0] in ("bitmap", "icon", "cursor"):
                current = {"kind": words[0], "id": int(words[1]), "name": words[2],
                           "rows": [], "line": number}
                if words[0] == "cursor":
                    current["hotspot"] = (int(words[3]), int(words[4]))
                pictures.append(current)
            elif current is None:
                sys.exit(f"{path}:{number}: picture row before any header")
            else:
                current["rows"].append(line)
    return pictures


def pixels(picture, size, transparent):
    rows = picture["rows"]
    if len(rows) > size or any(len(r) > size for r in rows):
        sys.exit(f"picture {picture['id']} is larger than {size} x {size}")
    rows = [r.ljust(size, ".") for r in rows] + ["." * size] * (size - len(rows))
    allowed = set(transparent)
    for r in rows:
        for c in r:
            if c not in allowed:
                sys.exit(f"picture {picture['id']}: unknown pixel {c!r}")
    return rows


def info_header(width, height, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, colours, 0)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in PALETTE)


def rows_4bit(rows, face):
    # Bottom-up rows, two pixels a byte, each row padded to four bytes.
    out = b""
    for r in reversed(rows):
        indices = [INDEX.get(c, face) for c in r]
        line = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        out += line + b"\0" * (-len(line) % 4)
    return out


def rows_1bit(rows, on):
    out = b""
    for r in reversed(rows):
        bits = 0
        for c in r:
            bits = (bits << 1) | (1 if c in on else 0)
        line = bits.to_bytes(len(r) // 8, "big")
        out += line + b"\0" * (-len(line) % 4)
    return out


def bitmap(picture):
    rows = pixels(picture, 16, INDEX.keys() | {"."})
    body = info_header(16, 16, 4, 16) + palette_bytes() + rows_4bit(rows, INDEX["s"])
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + 40 + 64) + body


def icon(picture):
    rows = pixels(picture, 32, INDEX.keys() | {"."})
    image = (info_header(32, 64, 4, 16) + palette_bytes() + rows_4bit(rows, INDEX["k"]) +
             rows_1bit(rows, {"."}))
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16) + image)


def cursor(picture):
    rows = pixels(picture, 32, {".", "k", "w", "x"})
    hx, hy = picture["hotspot"]
    if not (0 <= hx < 32 and 0 <= hy < 32):
        sys.exit(f"cursor {picture['id']}: hot spot outside the picture")
    two = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    # XOR bits first (white and inverted pixels), then the AND mask
    # (transparent and inverted pixels keep the screen).
    image = (info_header(32, 64, 1, 2) + two + rows_1bit(rows, {"w", "x"}) +
             rows_1bit(rows, {".", "x"}))
    return (struct.pack("<HHH", 0, 2, 1) +
            struct.pack("<BBBBHHII", 32, 32, 0, 0, hx, hy, len(image), 6 + 16) + image)


def main():
    source, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    script = ["// Made by make_pictures.py from pictures.txt."]
    kinds = {"bitmap": ("BITMAP", "bmp", bitmap), "icon": ("ICON", "ico", icon),
             "cursor": ("CURSOR", "cur", cursor)}
    for picture in read(source):
        keyword, extension, make = kinds[picture["kind"]]
        name = f"{picture['kind']}_{picture['id']}.{extension}"
        data = make(picture)
        path = os.path.join(folder, name)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            with open(path, "wb") as f:
                f.write(data)
        script.append(f'{picture["id"]} {keyword} "{name}"  // {picture["name"]}')
    text = "\n".join(script) + "\n"
    path = os.path.join(folder, "pictures.rc")
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
