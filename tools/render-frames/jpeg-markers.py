#!/usr/bin/python3
"""List the markers of JPEG files and check them against what the frame pictures need.

Usage: jpeg-markers.py [-v] FILE...
Prints one line per file (size and verdict); with -v also each marker segment.
Exits 1 if any file breaks a property. Standard library only.
"""
import sys

# Annex K tables (K.1, K.2 in natural order; K.3 Huffman tables)
STD_LUM_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
             14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
             18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
STD_CHR_Q = [17, 18, 24, 47] + [99] * 4 + [18, 21, 26, 66] + [99] * 4 + \
            [24, 26, 56] + [99] * 5 + [47, 66] + [99] * 38
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48,
          41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22,
          15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55,
          62, 63]


def scaled(table, quality=96):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (v * scale + 50) // 100)) for v in table]


DC_BITS_0 = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_BITS_1 = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
DC_VALS = list(range(12))
AC_BITS_0 = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d]
AC_VALS_0 = bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
    "2433627282090a161718191a25262728292a3435363738393a43444546474849"
    "4a535455565758595a636465666768696a737475767778797a83848586878889"
    "8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5"
    "c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8"
    "f9fa")
AC_BITS_1 = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
AC_VALS_1 = bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0"
    "156272d10a162434e125f11718191a262728292a35363738393a434445464748"
    "494a535455565758595a636465666768696a737475767778797a828384858687"
    "88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3"
    "c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8"
    "f9fa")
STD_HUFF = {(0, 0): (DC_BITS_0, bytes(DC_VALS)), (0, 1): (DC_BITS_1, bytes(DC_VALS)),
            (1, 0): (AC_BITS_0, AC_VALS_0), (1, 1): (AC_BITS_1, AC_VALS_1)}
assert len(AC_VALS_0) == 162 and len(AC_VALS_1) == 162


def check(data, log=None):
    """Return a list of problems (empty if the file is as the frames need it)."""
    p = []
    say = log or (lambda s: None)
    if data[:2] != b"\xff\xd8":
        return ["no SOI at the start"]
    pos, seen, qt, ht, sof, scans = 2, [], {}, {}, None, 0
    while True:
        if pos + 2 > len(data) or data[pos] != 0xFF:
            p.append("marker expected at offset %d" % pos)
            break
        while pos + 1 < len(data) and data[pos + 1] == 0xFF:
            pos += 1
        m = data[pos + 1]
        pos += 2
        if m == 0xD9:
            say("  %06d EOI" % (pos - 2))
            if pos != len(data):
                p.append("%d bytes after EOI" % (len(data) - pos))
            break
        if 0xD0 <= m <= 0xD7 or m == 0x01 or m == 0xD8:
            p.append("stray marker %02X" % m)
            continue
        if pos + 2 > len(data):
            p.append("truncated segment")
            break
        length = data[pos] << 8 | data[pos + 1]
        seg = data[pos + 2:pos + length]
        if length < 2 or len(seg) != length - 2:
            p.append("segment %02X has a bad length" % m)
            break
        say("  %06d %02X length %d" % (pos - 2, m, length))
        seen.append(m)
        if m == 0xE0:
            if len(seen) != 1:
                p.append("APP0 not right after SOI")
            if len(seen) > 1 and 0xE0 in seen[:-1]:
                p.append("second APP0 segment")
            elif seg[:5] != b"JFIF\0" or length != 16:
                p.append("APP0 is not a plain JFIF header (length %d)" % length)
            else:
                ver, units = (seg[5], seg[6]), seg[7]
                xd, yd = seg[8] << 8 | seg[9], seg[10] << 8 | seg[11]
                if ver != (1, 1):
                    p.append("JFIF version %d.%02d" % ver)
                if units != 1 or xd != 100 or yd != 100:
                    p.append("density %dx%d units %d" % (xd, yd, units))
                if seg[12] or seg[13]:
                    p.append("thumbnail %dx%d" % (seg[12], seg[13]))
        elif 0xE1 <= m <= 0xEF:
            p.append("application segment APP%d" % (m - 0xE0))
        elif m == 0xFE:
            p.append("comment segment")
        elif m == 0xDB:
            i = 0
            while i < len(seg):
                pq, tq = seg[i] >> 4, seg[i] & 15
                n = 64 * (2 if pq else 1)
                if pq:
                    p.append("16-bit quantisation table %d" % tq)
                if tq in qt:
                    p.append("quantisation table %d defined twice" % tq)
                qt[tq] = list(seg[i + 1:i + 1 + n]) if not pq else None
                i += 1 + n
        elif m == 0xC4:
            i = 0
            while i + 17 <= len(seg):
                tc, th = seg[i] >> 4, seg[i] & 15
                bits = list(seg[i + 1:i + 17])
                vals = bytes(seg[i + 17:i + 17 + sum(bits)])
                if (tc, th) in ht:
                    p.append("Huffman table %d/%d defined twice" % (tc, th))
                ht[(tc, th)] = (bits, vals)
                i += 17 + sum(bits)
        elif m == 0xC0:
            if sof:
                p.append("second frame header")
            sof = seg
            prec, h, w, nf = seg[0], seg[1] << 8 | seg[2], seg[3] << 8 | seg[4], seg[5]
            comps = [tuple(seg[6 + 3 * k:9 + 3 * k]) for k in range(nf)]
            if prec != 8:
                p.append("precision %d" % prec)
            if (w, h) != (600, 700):
                p.append("size %dx%d" % (w, h))
            if comps != [(1, 0x22, 0), (2, 0x11, 1), (3, 0x11, 1)]:
                p.append("components %s" % comps)
        elif 0xC1 <= m <= 0xCF and m not in (0xC4, 0xC8, 0xCC):
            p.append("frame type SOF%d, not baseline" % (m - 0xC0))
            sof = sof or seg
        elif m == 0xCC:
            p.append("arithmetic coding conditioning (DAC)")
        elif m == 0xDD:
            p.append("restart interval (DRI)")
        elif m == 0xDA:
            scans += 1
            ns = seg[0]
            comps = [tuple(seg[1 + 2 * k:3 + 2 * k]) for k in range(ns)]
            if scans == 2:
                p.append("more than one scan")
            if not sof:
                p.append("scan before the frame header")
            if comps != [(1, 0x00), (2, 0x11), (3, 0x11)] or tuple(seg[1 + 2 * ns:4 + 2 * ns]) != (0, 63, 0):
                p.append("scan header %s" % seg.hex())
            pos += length
            # entropy-coded data: up to the next marker other than FF00
            while True:
                j = data.find(b"\xff", pos)
                if j < 0 or j + 1 >= len(data):
                    p.append("entropy data runs to the end of the file")
                    return p
                if data[j + 1] == 0x00:
                    pos = j + 2
                elif 0xD0 <= data[j + 1] <= 0xD7:
                    p.append("restart marker in the scan")
                    pos = j + 2
                else:
                    pos = j
                    break
            continue
        else:
            p.append("unexpected segment %02X" % m)
        pos += length
    if seen[:1] != [0xE0]:
        p.append("no JFIF header right after SOI")
    if not sof:
        p.append("no baseline frame header")
    if scans != 1:
        p.append("%d scans" % scans)
    want_q = {0: [scaled(STD_LUM_Q)[z] for z in ZIGZAG], 1: [scaled(STD_CHR_Q)[z] for z in ZIGZAG]}
    if sorted(qt) != [0, 1]:
        p.append("quantisation tables %s" % sorted(qt))
    for k in want_q:
        if k in qt and qt[k] != want_q[k]:
            p.append("quantisation table %d is not the standard one at quality 96" % k)
    if sorted(ht) != sorted(STD_HUFF):
        p.append("Huffman tables %s" % sorted(ht))
    for k, v in STD_HUFF.items():
        if k in ht and (ht[k][0], ht[k][1]) != (v[0], v[1]):
            p.append("Huffman table %d/%d is not the standard one" % k)
    return p


def main(argv):
    verbose = "-v" in argv
    files = [a for a in argv if a != "-v"]
    bad = 0
    for f in files:
        with open(f, "rb") as fh:
            data = fh.read()
        problems = check(data, print if verbose else None)
        print("%s: %d bytes, %s" % (f, len(data), "ok" if not problems else "; ".join(problems)))
        bad += bool(problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
