#!/usr/bin/python3
"""Draws the program's icon and writes it as a Windows .ico and as PNGs.

The icon shows a window turned away to the right, in perspective, with a
cyan caption bar. It has three pictures, the sizes and colour depths a
classic Windows icon carries: 32x32 in 2 colours, 32x32 in 16 colours and
16x16 in 16 colours. Each is pixel art kept below as a text grid, one
character per pixel; "." is transparent.

Usage: make_icon.py [--out DIR] [--check]
  Writes bolvinet-vcr.ico and the PNGs into DIR (default: beside this
  script). With --check it writes nothing and exits 1 if the files in DIR
  are not what the grids make. Standard library only; the output depends
  on nothing but the grids.
"""

import argparse
import pathlib
import struct
import sys
import zlib

# The 16-colour palette in the classic Windows order, so that index i of the
# .ico's palette is the colour a 16-colour display shows for i.
SIXTEEN_COLOURS = [
    ("K", (0x00, 0x00, 0x00)),  # black
    ("M", (0x80, 0x00, 0x00)),  # maroon
    ("E", (0x00, 0x80, 0x00)),  # green
    ("O", (0x80, 0x80, 0x00)),  # olive
    ("N", (0x00, 0x00, 0x80)),  # navy
    ("P", (0x80, 0x00, 0x80)),  # purple
    ("T", (0x00, 0x80, 0x80)),  # teal
    ("S", (0xC0, 0xC0, 0xC0)),  # silver
    ("G", (0x80, 0x80, 0x80)),  # grey
    ("R", (0xFF, 0x00, 0x00)),  # red
    ("L", (0x00, 0xFF, 0x00)),  # lime
    ("Y", (0xFF, 0xFF, 0x00)),  # yellow
    ("B", (0x00, 0x00, 0xFF)),  # blue
    ("F", (0xFF, 0x00, 0xFF)),  # fuchsia
    ("C", (0x00, 0xFF, 0xFF)),  # cyan
    ("W", (0xFF, 0xFF, 0xFF)),  # white
]

# Two colours are enough for black lines and a cyan caption bar; the window's
# inside is black, framed in cyan, so the caption bar stays the bright part.
TWO_COLOURS = [
    ("K", (0x00, 0x00, 0x00)),  # black
    ("C", (0x00, 0xFF, 0xFF)),  # cyan
]

# 32x32, 2 colours. The shadow is dithered: every other pixel is black.
WINDOW_32_TWO_COLOURS = """
    ................................
    ................................
    .KK.............................
    .KKKKKKK........................
    .KCCCCKCKKKKK...................
    .KCCCCKCCCCCCKKKKK..............
    .KCKKCKCCCCCCCCCCCKKKKK.........
    .KCKKCKCCCCCCCCCCCCCCCCKKKKK....
    .KCCCCKCCCCCCCCCCCCCCCCCCCCCKK..
    .KKKKKKKKKCCCCCCCCCCCCKKCKKCCK..
    .KCCCCCCCCKKKKKKKKKKCCKKCKKCCKK.
    .KCKKKKKKKCCCCCCCCCCKKKKKKKKKK.K
    .KCKKKKKKKKKKKKKKKKKCCCCCCCCCKK.
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCK.K
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCKK.
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCK.K
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCKK.
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCK.K
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCKK.
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCK.K
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCKK.
    .KCKKKKKKKKKKKKKKKKKKKKKKKKKCK.K
    .KCKKKKKKKKKKKKKKKKKKKKKKKKCKKK.
    .KCKKKKKKKKKKKKKKKKKKKKCKKKK.K.K
    .KCKKKKKKKKKKKKKKKKCCCCKK.K.K.K.
    .KCKKKKKKKKKKKCCCCCKKKKK.K.K.K..
    .KCKKKKKKCCCCCKKKKK.K.K.K.......
    .KCCCCCCCKKKKK.K.K.K.K.K.K......
    .KKKKKKKK.K.K.K.K.K.K...........
    ...K.K.K.K.K.K.K................
    ....K.K.K.K.....................
    ................................
"""

# 32x32, 16 colours: black outline, silver frame with the system-menu box at
# the near end of the caption and two buttons at its far end, white inside,
# grey shadow.
WINDOW_32_SIXTEEN_COLOURS = """
    ................................
    ................................
    .KK.............................
    .KKKKKKK........................
    .KSSSSKCKKKKK...................
    .KSSSSKCCCCCCKKKKK..............
    .KSWWSKCCCCCCCCCCCKKKKK.........
    .KSKKSKCCCCCCCCCCCCCCCCKKKKK....
    .KSSSSKCCCCCCCCCCCCCCCCCCCCCKK..
    .KKKKKKKKKCCCCCCCCCCCCSSCSSCCK..
    .KSSSSSSSSKKKKKKKKKKCCSSCSSCCKGG
    .KSWWWWWWWWWWWWWWWWWKKKKKKKKKKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWWSKGG
    .KSWWWWWWWWWWWWWWWWWWWWWWWWSKKGG
    .KSWWWWWWWWWWWWWWWWWWWWSKKKKGGGG
    .KSWWWWWWWWWWWWWWWWSSSSKGGGGGGGG
    .KSWWWWWWWWWWWSSSSSKKKKKGGGGGG..
    .KSWWWWWWSSSSSKKKKKGGGGGGG......
    .KSSSSSSSKKKKKGGGGGGGGGGGG......
    .KKKKKKKKGGGGGGGGGGGG...........
    ...GGGGGGGGGGGGG................
    ...GGGGGGGG.....................
    ................................
"""

# 16x16, 16 colours: only the outline, the caption bar and the shadow, which
# is what still reads at this size.
WINDOW_16_SIXTEEN_COLOURS = """
    ................
    KKKK............
    KCCCKKKKK.......
    KCCCCCCCCKKKKK..
    KCCCCCCCCCCCCCK.
    KKKKKKKCCCCCCCKG
    KWWWWWWKKKKKKKKG
    KWWWWWWWWWWWWWKG
    KWWWWWWWWWWWWWKG
    KWWWWWWWWWWWWWKG
    KWWWWWWWWWWWWWKG
    KWWWWWWWWWWWKKKG
    KWWWWWWWKKKKGGGG
    KWWWKKKKGGGGG...
    KKKKGGGGG.......
    .GGGG...........
"""

ICO_NAME = "bolvinet-vcr.ico"

# (grid, palette, PNG file or None), in the order the .ico lists them.
PICTURES = [
    (WINDOW_32_TWO_COLOURS, TWO_COLOURS, "bolvinet-vcr-32-2colour.png"),
    (WINDOW_32_SIXTEEN_COLOURS, SIXTEEN_COLOURS, "bolvinet-vcr-32.png"),
    (WINDOW_16_SIXTEEN_COLOURS, SIXTEEN_COLOURS, "bolvinet-vcr-16.png"),
]

TRANSPARENT = "."


class Picture:
    """A square grid of palette indices, None where transparent."""

    def __init__(self, grid, palette):
        rows = [line.strip() for line in grid.strip().splitlines()]
        self.size = len(rows)
        if any(len(row) != self.size for row in rows):
            raise ValueError("grid is not square")
        index = {char: i for i, (char, _) in enumerate(palette)}
        unknown = {c for row in rows for c in row} - set(index) - {TRANSPARENT}
        if unknown:
            raise ValueError(f"characters not in the palette: {sorted(unknown)}")
        self.palette = [rgb for _, rgb in palette]
        self.pixels = [[index.get(c) for c in row] for row in rows]

    @property
    def bits_per_pixel(self):
        return (len(self.palette) - 1).bit_length()


def pack_bits(values, bits):
    """Packs small numbers into bytes, first value in the highest bits, and
    pads the row to a multiple of 4 bytes as BMP rows require."""
    per_byte = 8 // bits
    out = bytearray()
    for start in range(0, len(values), per_byte):
        byte = 0
        for i, value in enumerate(values[start:start + per_byte]):
            byte |= value << (8 - bits * (i + 1))
        out.append(byte)
    out.extend(b"\0" * (-len(out) % 4))
    return bytes(out)


def bmp_image(picture):
    """One icon image: BITMAPINFOHEADER, palette, colour bitmap, AND mask.
    Rows run bottom-up; the header's height counts both bitmaps."""
    bits = picture.bits_per_pixel
    rows = list(reversed(picture.pixels))
    colour = b"".join(pack_bits([p or 0 for p in row], bits) for row in rows)
    mask = b"".join(pack_bits([int(p is None) for p in row], 1) for row in rows)
    header = struct.pack("<IiiHHIIiiII", 40, picture.size, 2 * picture.size,
                         1, bits, 0, len(colour) + len(mask), 0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in picture.palette)
    return header + palette + colour + mask


def ico_file(pictures):
    """ICONDIR, one 16-byte entry per image, then the images."""
    images = [bmp_image(p) for p in pictures]
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for picture, image in zip(pictures, images):
        out += struct.pack("<BBBBHHII", picture.size, picture.size,
                           len(picture.palette), 0, 1,
                           picture.bits_per_pixel, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data)))


def png_file(picture):
    """8-bit RGBA PNG, no filtering, no time or text chunks."""
    raw = bytearray()
    for row in picture.pixels:
        raw.append(0)
        for p in row:
            if p is None:
                raw += b"\0\0\0\0"
            else:
                raw += bytes(picture.palette[p]) + b"\xff"
    header = struct.pack(">IIBBBBB", picture.size, picture.size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))


def png_content(data):
    """The header and the inflated pixel data: what a PNG shows, whatever
    zlib build compressed it."""
    pos, header, pixels = 8, b"", bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            pixels += body
        pos += 12 + length
    return header, zlib.decompress(bytes(pixels)) if pixels else b""


def outputs():
    """File name -> bytes for every file this script makes."""
    pictures = [Picture(grid, palette) for grid, palette, _ in PICTURES]
    files = {ICO_NAME: ico_file(pictures)}
    for picture, (_, _, png_name) in zip(pictures, PICTURES):
        files[png_name] = png_file(picture)
    return files


def same(name, made, path):
    if not path.is_file():
        return False
    stored = path.read_bytes()
    if name.endswith(".png"):
        return png_content(stored) == png_content(made)
    return stored == made


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    files = outputs()
    if args.check:
        stale = [n for n, d in files.items() if not same(n, d, args.out / n)]
        for name in stale:
            print(f"{args.out / name} is not what {__file__} makes; "
                  "run it to regenerate", file=sys.stderr)
        return 1 if stale else 0
    for name, data in files.items():
        (args.out / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
