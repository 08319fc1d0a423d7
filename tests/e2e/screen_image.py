"""Screen pictures: what an X server's GetImage gives, as 8-bit RGB rows."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Image:
    """Pixels as packed RGB bytes, row after row."""
    width: int
    height: int
    rgb: bytes

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        start = (y * self.width + x0) * 3
        return self.rgb[start:start + (x1 - x0) * 3]

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError(f"crop {width}x{height}+{x}+{y} outside {self.width}x{self.height}")
        return Image(width, height, b"".join(self.row(r, x, x + width) for r in range(y, y + height)))


def from_zpixmap(data, width, height, bits_per_pixel, bytes_per_line, lsb_first):
    """An image from ZPixmap data with 8-bit red, green and blue channels (0xRRGGBB)."""
    pixel_size = bits_per_pixel // 8
    line = width * pixel_size
    if pixel_size not in (3, 4) or bytes_per_line < line or len(data) < bytes_per_line * height:
        raise ValueError(f"unsupported pixels: {bits_per_pixel} bits, {bytes_per_line} bytes a "
                         f"line, {len(data)} bytes for {width}x{height}")
    if bytes_per_line != line:
        data = b"".join(data[y * bytes_per_line:y * bytes_per_line + line] for y in range(height))
    # Least significant byte first puts blue first in memory.
    if lsb_first:
        red, green, blue = 2, 1, 0
    else:
        red, green, blue = pixel_size - 3, pixel_size - 2, pixel_size - 1
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[red:width * height * pixel_size:pixel_size]
    rgb[1::3] = data[green:width * height * pixel_size:pixel_size]
    rgb[2::3] = data[blue:width * height * pixel_size:pixel_size]
    return Image(width, height, bytes(rgb))
