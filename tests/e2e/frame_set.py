"""The 36 frames as the window shows them, and which of them a screenshot shows."""
import hashlib
import json
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

from screen_image import Image
from window_layout import FRAME_ORIGIN, MASKED_FRAME_COLUMNS, MASKED_FRAME_ROWS, VISIBLE_FRAME

FRAME_COUNT = 36
CYCLE = 18


def read_ppm(data):
    """A binary PPM (P6, maxval 255) as it comes from djpeg."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError(f"not an 8-bit P6 picture: {magic!r}, maxval {maxval}")
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return Image(width, height, pixels)


def decode_jpeg(path):
    out = subprocess.run(["djpeg", "-pnm", path], check=True, capture_output=True).stdout
    return read_ppm(out)


def visible_rows(image, x0, y0):
    """The rows of the frame area that show in the window, without the text fields.

    (x0, y0) is where frame pixel (0, 0) lies in `image`."""
    width, height = VISIBLE_FRAME
    mask_x0, mask_x1 = MASKED_FRAME_COLUMNS
    rows = []
    for y in range(height):
        if MASKED_FRAME_ROWS[0] <= y < MASKED_FRAME_ROWS[1]:
            rows.append(image.row(y0 + y, x0, x0 + mask_x0) + image.row(y0 + y, x0 + mask_x1, x0 + width))
        else:
            rows.append(image.row(y0 + y, x0, x0 + width))
    return rows


def fingerprint(rows):
    digest = hashlib.sha1()
    for row in rows:
        digest.update(row)
    return digest.digest()


class FrameSet:
    """Entry i of the frame table is Image(i + 1).jpg: 0-17 one set, 18-35 the other.

    Decoding all 36 costs about a second of processor time, so the fingerprints are kept in
    `cache_dir`, under a name made from the frame files' bytes and the visible area."""

    def __init__(self, folder, cache_dir=None):
        self.paths = [os.path.join(folder, f"Image{i + 1}.jpg") for i in range(FRAME_COUNT)]
        self._decoded = None
        cache = cache_dir and os.path.join(cache_dir, f"frame-fingerprints-{self._key()}.json")
        fingerprints = _load(cache) if cache else None
        if fingerprints is None:
            fingerprints = [fingerprint(visible_rows(f, 0, 0)) for f in self.decoded()]
            if cache:
                _save(cache, fingerprints)
        self._by_fingerprint = {print_: entry for entry, print_ in enumerate(fingerprints)}
        if len(self._by_fingerprint) != FRAME_COUNT:
            raise ValueError(f"{folder}: the frames cannot be told apart in the visible area")

    def _key(self):
        digest = hashlib.sha1(repr((VISIBLE_FRAME, MASKED_FRAME_COLUMNS, MASKED_FRAME_ROWS)).encode())
        for path in self.paths:
            with open(path, "rb") as frame:
                digest.update(frame.read())
        return digest.hexdigest()

    def decoded(self):
        if self._decoded is None:
            with ThreadPoolExecutor(max_workers=8) as pool:
                self._decoded = list(pool.map(decode_jpeg, self.paths))
        return self._decoded

    def identify(self, client):
        """The entry that the client-area screenshot shows exactly, or None."""
        return self._by_fingerprint.get(fingerprint(visible_rows(client, *FRAME_ORIGIN)))

    def closest(self, client):
        """(entry, share of equal rows) of the best match, for reports when none is exact."""
        shown = visible_rows(client, *FRAME_ORIGIN)
        scores = []
        for frame in self.decoded():
            rows = visible_rows(frame, 0, 0)
            scores.append(sum(a == b for a, b in zip(shown, rows)) / len(rows))
        best = max(range(FRAME_COUNT), key=scores.__getitem__)
        return best, scores[best]


def _load(path):
    try:
        with open(path) as cache:
            return [bytes.fromhex(h) for h in json.load(cache)]
    except (OSError, ValueError):
        return None


def _save(path, fingerprints):
    # Cases run in parallel: write aside, then rename, so no reader sees half a file.
    os.makedirs(os.path.dirname(path), exist_ok=True)
    partial = f"{path}.{os.getpid()}"
    with open(partial, "w") as cache:
        json.dump([f.hex() for f in fingerprints], cache)
    os.replace(partial, path)
