"""Reads the ratio text field ("8:1" or "15:1") from a screenshot of the client area.

The field's font and colours are fixed, so its glyphs can be told apart by their shape:
the colon is two blobs one above the other, the 8 one blob with two holes, the 1 one blob
with an unbroken stroke from its top to its bottom, and the 5 one blob with none of these."""
from collections import Counter

from window_layout import TEXT2

# The field's rounded frame lets the picture behind show at its corners: read inside it.
_INSET = 3
# How far (largest channel difference) a pixel must be from the field's background to be ink.
_INK_CONTRAST = 96
# A 1's stroke runs unbroken through at least this share of the glyph's rows.
_STROKE_SHARE = 0.75


def text_area(client):
    x, y, width, height = TEXT2
    return client.crop(x + _INSET, y + _INSET, width - 2 * _INSET, height - 2 * _INSET)


def ink_bitmap(area):
    """Rows of booleans, True where the pixel differs clearly from the background."""
    background = Counter(area.row(y)[x * 3:x * 3 + 3]
                         for y in range(area.height) for x in range(area.width)).most_common(1)[0][0]
    return [[max(abs(a - b) for a, b in zip(area.row(y)[x * 3:x * 3 + 3], background)) >= _INK_CONTRAST
             for x in range(area.width)] for y in range(area.height)]


def glyph_bitmaps(bitmap):
    """The glyphs as runs of columns that hold ink, each cut down to its inked rows."""
    inked = [any(row[x] for row in bitmap) for x in range(len(bitmap[0]))]
    glyphs, x = [], 0
    while x < len(inked):
        if not inked[x]:
            x += 1
            continue
        end = x
        while end < len(inked) and inked[end]:
            end += 1
        columns = [row[x:end] for row in bitmap]
        inked_rows = [i for i, r in enumerate(columns) if any(r)]
        glyphs.append(columns[inked_rows[0]:inked_rows[-1] + 1])
        x = end
    return glyphs


def _regions(bitmap, value):
    """The 4-connected regions of cells equal to `value`, each as a set of (row, column)."""
    height, width = len(bitmap), len(bitmap[0])
    seen, regions = set(), []
    for start in ((r, c) for r in range(height) for c in range(width)):
        if start in seen or bitmap[start[0]][start[1]] != value:
            continue
        region, todo = set(), [start]
        seen.add(start)
        while todo:
            r, c = todo.pop()
            region.add((r, c))
            for near in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
                if (0 <= near[0] < height and 0 <= near[1] < width and near not in seen
                        and bitmap[near[0]][near[1]] == value):
                    seen.add(near)
                    todo.append(near)
        regions.append(region)
    return regions


def _longest_run(cells):
    longest = run = 0
    for cell in cells:
        run = run + 1 if cell else 0
        longest = max(longest, run)
    return longest


def classify(glyph):
    height, width = len(glyph), len(glyph[0])
    blobs = _regions(glyph, True)
    holes = [region for region in _regions(glyph, False)
             if all(0 < r < height - 1 and 0 < c < width - 1 for r, c in region)]
    if len(blobs) == 2 and not holes:
        return ":"
    if len(blobs) != 1:
        return "?"
    if len(holes) == 2:
        return "8"
    if holes:
        return "?"
    stroke = max(_longest_run([row[c] for row in glyph]) for c in range(width))
    return "1" if stroke >= _STROKE_SHARE * height else "5"


def read_ratio(client):
    """The text in the ratio field as far as its glyphs tell; "" when it shows none."""
    return "".join(classify(g) for g in glyph_bitmaps(ink_bitmap(text_area(client))))
