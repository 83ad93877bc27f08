#!/usr/bin/env python3
"""Renders the Tessarin icon PNGs, appicon.ico and tessarin_icons.h.

Rerun from the repository root with: python3 resources/make_icons.py
Pure standard library, so it works without any imaging package installed.
Each size has its own pixel-aligned layout because a scaled-down master
turns the cell gaps into mush at 16 px; tessarin.svg follows the 48 px one.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

TILE = (0x1C, 0x24, 0x31)
DIM = (0x3A, 0x47, 0x5A)
LIT = (0xFF, 0xB0, 0x1F)

# A nibble per row, most significant bit on the left.
BITS = [0b1011, 0b0100, 0b1101, 0b0010]
BITS_SMALL = [0b101, 0b010, 0b110]  # top-left corner of BITS

# size: (tile inset, tile radius, cell size, cell gap, cell radius, bits, columns)
LAYOUTS = {
    48: (1, 8.0, 8, 2, 1.5, BITS, 4),
    32: (0, 5.0, 5, 2, 1.0, BITS, 4),
    16: (0, 3.0, 4, 1, 0.0, BITS_SMALL, 3),
}

SS = 8  # supersamples per axis for antialiasing


def rounded_rect_coverage(px, py, x0, y0, x1, y1, r):
    """Fraction of pixel (px, py) inside the rounded rectangle."""
    hits = 0
    for sy in range(SS):
        y = py + (sy + 0.5) / SS
        if not (y0 <= y < y1):
            continue
        for sx in range(SS):
            x = px + (sx + 0.5) / SS
            if not (x0 <= x < x1):
                continue
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                hits += 1
    return hits / (SS * SS)


def over(dst, colour, cov):
    """Straight-alpha 'source over' of an opaque colour with coverage cov."""
    if cov <= 0:
        return dst
    r, g, b, a = dst
    out_a = cov + a * (1 - cov)
    mix = [(c * cov + d * a * (1 - cov)) / out_a for c, d in zip(colour, (r, g, b))]
    return (*mix, out_a)


def render(size):
    inset, tile_r, cell, gap, cell_r, bits, cols = LAYOUTS[size]
    px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    shapes = [(inset, inset, size - inset, size - inset, tile_r, TILE)]
    span = cols * cell + (cols - 1) * gap
    off = (size - span) // 2
    for row, word in enumerate(bits):
        for col in range(cols):
            lit = (word >> (cols - 1 - col)) & 1
            x = off + col * (cell + gap)
            y = off + row * (cell + gap)
            shapes.append((x, y, x + cell, y + cell, cell_r, LIT if lit else DIM))
    for x0, y0, x1, y1, r, colour in shapes:
        for y in range(int(y0), min(size, int(y1) + 1)):
            for x in range(int(x0), min(size, int(x1) + 1)):
                px[y][x] = over(px[y][x], colour, rounded_rect_coverage(x, y, x0, y0, x1, y1, r))
    return [[tuple(int(round(c)) for c in p[:3]) + (int(round(p[3] * 255)),) for p in row] for row in px]


def png_bytes(img):
    size = len(img)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in img)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def and_mask(img):
    """1 bpp transparency mask, bottom-up, rows padded to 32 bits."""
    size = len(img)
    stride = ((size + 31) // 32) * 4
    out = b""
    for row in reversed(img):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def bmp_header(size, bpp, colours):
    # Icon bitmaps declare twice the height: the XOR image plus the AND mask.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, 0, 0, 0, colours, 0)


def bmp32(img):
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(img) for p in row)
    return bmp_header(len(img), 32, 0) + pixels + and_mask(img)


def bmp8(img):
    # Paletted icons have only on/off transparency, so edge pixels are
    # thresholded; the designs use few enough colours to fit 256 exactly.
    size = len(img)
    palette = []
    index = {}
    rows = []
    for row in reversed(img):
        line = bytearray()
        for p in row:
            rgb = p[:3] if p[3] >= 128 else (0, 0, 0)
            if rgb not in index:
                if len(palette) == 256:
                    raise SystemExit("more than 256 colours at %d px" % size)
                index[rgb] = len(palette)
                palette.append(rgb)
            line.append(index[rgb])
        line += b"\0" * (-len(line) % 4)
        rows.append(bytes(line))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
    return bmp_header(size, 8, 256) + pal + b"".join(rows) + and_mask(img)


def ico_bytes(images):
    entries = []
    for size in sorted(images, reverse=True):
        entries.append((size, 0, 8, bmp8(images[size])))
        entries.append((size, 0, 32, bmp32(images[size])))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, colours, bpp, data in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return out + b"".join(e[3] for e in entries)


def header_text(pngs):
    lines = [
        "// Generated by resources/make_icons.py from the tessarin-*.png icons;",
        "// rerun `python3 resources/make_icons.py` instead of editing by hand.",
        "#pragma once",
        "",
        "#include <cstddef>",
        "",
    ]
    for size, data in sorted(pngs.items()):
        name = "tessarin_%d_png" % size
        lines.append("static const unsigned char %s[] = {" % name)
        for i in range(0, len(data), 12):
            lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
        lines.append("};")
        lines.append("static const std::size_t %s_len = sizeof(%s);" % (name, name))
        lines.append("")
    return "\n".join(lines)


def main():
    images = {size: render(size) for size in LAYOUTS}
    pngs = {size: png_bytes(img) for size, img in images.items()}
    for size, data in pngs.items():
        with open(os.path.join(HERE, "tessarin-%d.png" % size), "wb") as f:
            f.write(data)
    with open(os.path.join(HERE, "appicon.ico"), "wb") as f:
        f.write(ico_bytes(images))
    with open(os.path.join(HERE, "tessarin_icons.h"), "w", newline="\n") as f:
        f.write(header_text(pngs))


if __name__ == "__main__":
    main()
