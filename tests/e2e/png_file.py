"""Writes 8-bit RGB pictures as PNG files, with nothing beyond the standard library."""
import struct
import zlib


def _chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def png_bytes(image):
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)  # 8-bit RGB
    # Each row starts with its filter type; 0 (none) keeps the writer short.
    raw = b"".join(b"\x00" + image.row(y) for y in range(image.height))
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def write_png(path, image):
    with open(path, "wb") as out:
        out.write(png_bytes(image))
