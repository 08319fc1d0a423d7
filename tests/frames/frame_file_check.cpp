/*
 * Checks one picture file against the strict form the frames need and returns a list of problems,
 * empty when the file passes. readMarkers walks the marker segments from SOI to EOI, skipping
 * entropy-coded scan data. checkFrameFile then hands each segment, in order, to checkSegment,
 * which fills a shared Tables and Counts and reports faults of single segments. Only after the
 * walk do checkCounts and checkTables judge the whole, and checkDecode has TurboJPEG decode the
 * bytes. checkFrameFolderNames separately checks a folder's entries against the 36 expected frame
 * file names.
 */
#include "frame_file_check.h"

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace frames_check {
namespace {

// Annex K.1 and K.2, natural order.
constexpr std::array<int, 64> kStdLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kStdChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Position in natural order of the k-th coefficient in zig-zag order.
constexpr std::array<int, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Annex K.3: the four standard Huffman tables (counts of codes of length 1..16, values).
struct HuffTable {
    // Sixteen counts of codes by length, then the symbols in code order; two tables are equal only
    // when both lists match byte for byte.
    std::vector<std::uint8_t> bits;
    std::vector<std::uint8_t> values;
    bool operator==(const HuffTable&) const = default;
};

// Symbols 0 to 11, shared by both DC tables.
std::vector<std::uint8_t> range12() {
    std::vector<std::uint8_t> v;
    for (std::uint8_t i = 0; i < 12; ++i) v.push_back(i);
    return v;
}

// Two hex digits a byte; an odd last digit is dropped.
std::vector<std::uint8_t> fromHex(const char* hex) {
    std::vector<std::uint8_t> v;
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        unsigned b = 0;
        std::sscanf(p, "%2x", &b);
        v.push_back(static_cast<std::uint8_t>(b));
    }
    return v;
}

// Keyed as the file keys them, (class, id), with class 0 for DC and 1 for AC; built once on first
// use.
const std::map<std::pair<int, int>, HuffTable>& standardHuffmanTables() {
    static const std::map<std::pair<int, int>, HuffTable> tables = {
        {{0, 0}, {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, range12()}},
        {{0, 1}, {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, range12()}},
        {{1, 0},
         {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
          fromHex("01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
                  "2433627282090a161718191a25262728292a3435363738393a43444546474849"
                  "4a535455565758595a636465666768696a737475767778797a83848586878889"
                  "8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5"
                  "c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8"
                  "f9fa")}},
        {{1, 1},
         {{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
          fromHex("000102031104052131061241510761711322328108144291a1b1c109233352f0"
                  "156272d10a162434e125f11718191a262728292a35363738393a434445464748"
                  "494a535455565758595a636465666768696a737475767778797a828384858687"
                  "88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3"
                  "c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8"
                  "f9fa")}},
    };
    return tables;
}

// Low byte as two uppercase hex digits, for messages.
std::string hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFFu);
    return buf;
}

// Big-endian 16-bit value; the caller must keep `at`+1 inside `b`.
unsigned be16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (unsigned(b[at]) << 8) | b[at + 1];
}

// Markers that carry no length field: SOI, EOI, TEM and the eight restart markers.
bool standalone(std::uint8_t m) {
    return m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7);
}

// Standard quantisation table (Annex K.1 for index 0, K.2 for 1) scaled to `quality`
// as the IJG library does, in natural (row-major) order.
std::vector<int> scaledStandardTable(int index, int quality) {
    const auto& base = index == 0 ? kStdLuminance : kStdChrominance;
    // At quality 96 the scale is 200 − 192 = 8, so a base entry of 16 gives (128 + 50) / 100 = 1
    // and 99 gives 8; below 50 the scale grows, and the clamp keeps entries between 1 and 255.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<int> out;
    for (int v : base) out.push_back(std::clamp((v * scale + 50) / 100, 1, 255));
    return out;
}

// Skips the entropy-coded data of a scan from `pos`: it runs to the next marker that is
// neither a stuffed 0xFF (FF 00) nor a restart marker. Restart markers are recorded, since
// the frames must have none. Returns the position of the marker that ends the data.
std::size_t skipScanData(const std::vector<std::uint8_t>& b, std::size_t pos,
                         std::vector<Segment>& segs) {
    // If no ending marker is found the loop runs to the end, and readMarkers then reports the file
    // as ending before EOI.
    while (pos + 1 < b.size()) {
        const std::uint8_t next = b[pos + 1];
        if (b[pos] != 0xFF) {
            ++pos;
        } else if (next == 0x00) {
            pos += 2;
        } else if (next >= 0xD0 && next <= 0xD7) {
            // Recorded as a length-0 segment so checkSegment reports it.
            segs.push_back({next, pos, 0});
            pos += 2;
        } else {
            break;
        }
    }
    return pos;
}

}  // namespace

std::vector<Segment> readMarkers(const std::vector<std::uint8_t>& b,
                                 std::vector<std::string>& problems) {
    std::vector<Segment> segs;
    // Anything shorter than 4 bytes cannot hold both SOI and EOI.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        problems.push_back("the file does not start with SOI");
        return segs;
    }
    segs.push_back({0xD8, 0, 0});
    std::size_t pos = 2;
    while (true) {
        if (pos + 1 >= b.size()) {
            problems.push_back("the file ends before EOI");
            return segs;
        }
        // Fill bytes (runs of 0xFF before a marker) are refused, not skipped.
        if (b[pos] != 0xFF || b[pos + 1] == 0xFF) {
            problems.push_back("no marker (or fill bytes) at offset " + std::to_string(pos));
            return segs;
        }
        const std::uint8_t m = b[pos + 1];
        const std::size_t at = pos;
        pos += 2;
        if (standalone(m)) {
            segs.push_back({m, at, 0});
            // EOI ends the walk; any bytes after it are a problem.
            if (m != 0xD9) continue;
            if (pos != b.size())
                problems.push_back(std::to_string(b.size() - pos) +
                                   " bytes after the end-of-image marker");
            return segs;
        }
        // The length counts its own two bytes but not the marker, so below 2 it is invalid; it is
        // taken as 0 when not even the length field fits.
        const std::size_t len = pos + 2 <= b.size() ? be16(b, pos) : 0;
        if (len < 2 || pos + len > b.size()) {
            problems.push_back("segment " + hex2(m) + " is cut off or has a bad length");
            return segs;
        }
        segs.push_back({m, at, len});
        pos += len;
        // The scan's entropy-coded data has no length field and is skipped up to the marker after
        // it.
        if (m == 0xDA) pos = skipScanData(b, pos, segs);
    }
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using Problems = std::vector<std::string>;

// What the segments define, gathered while walking the file.
struct Tables {
    std::map<int, std::vector<int>> quant;             // id -> entries in zig-zag order
    std::map<std::pair<int, int>, HuffTable> huffman;  // (class, id) -> table
};

struct Counts {
    int frames = 0, scans = 0, app0 = 0;
    // Set when a table segment comes after a scan has been seen.
    bool tablesAfterScan = false;
};

// dataOf skips the 2-byte marker and 2-byte length; endOf adds the length to the marker's end,
// since the length counts itself: a segment at 2 with length 16 ends at 20.
std::size_t dataOf(const Segment& s) { return s.offset + 4; }  // after marker and length
std::size_t endOf(const Segment& s) { return s.offset + 2 + s.length; }

// Past the 5-byte JFIF identifier come the version at 5 and 6, units at 7, densities at 8 and 10,
// and thumbnail width and height at 12 and 13; the length must be 16 plus 3 bytes a thumbnail
// pixel, so a 2 x 2 thumbnail gives 28.
void checkJfifHeader(const Bytes& b, const Segment& s, bool rightAfterSoi, Problems& p) {
    const std::size_t d = dataOf(s);
    if (!rightAfterSoi) {
        p.push_back("an APP0 segment that is not right after SOI");
    } else if (s.length < 16 || b[d] != 'J' || b[d + 1] != 'F' || b[d + 2] != 'I' ||
               b[d + 3] != 'F' || b[d + 4] != 0) {
        p.push_back("APP0 is not a JFIF header");
    } else {
        if (s.length != 16 + 3 * std::size_t(b[d + 12]) * b[d + 13])
            p.push_back("the JFIF header has a bad length");
        if (b[d + 5] != 1 || b[d + 6] != 1)
            p.push_back("JFIF version " + std::to_string(b[d + 5]) + "." +
                        std::to_string(b[d + 6]) + ", not 1.01");
        if (b[d + 7] != 1 || be16(b, d + 8) != 100 || be16(b, d + 10) != 100)
            p.push_back("density " + std::to_string(be16(b, d + 8)) + " x " +
                        std::to_string(be16(b, d + 10)) + " in units " + std::to_string(b[d + 7]) +
                        ", not 100 x 100 dots per inch");
        if (b[d + 12] != 0 || b[d + 13] != 0) p.push_back("a JFIF thumbnail");
    }
}

void readQuantTables(const Bytes& b, const Segment& s, Tables& t, Problems& p) {
    for (std::size_t q = dataOf(s); q < endOf(s);) {
        // The high nibble chooses 1-byte or 2-byte entries and the low nibble is the table's id;
        // one segment may hold several tables back to back.
        const int sixteenBit = b[q] >> 4, id = b[q] & 15;
        const std::size_t size = sixteenBit ? 128 : 64;
        if (q + 1 + size > endOf(s)) {
            p.push_back("a quantisation table overruns its segment");
            return;
        }
        if (sixteenBit)
            p.push_back("quantisation table " + std::to_string(id) + " has 16-bit entries");
        if (t.quant.count(id))
            p.push_back("quantisation table " + std::to_string(id) + " is defined twice");
        // A table defined twice is reported and the later one kept.
        std::vector<int>& entries = t.quant[id];
        entries.clear();
        for (std::size_t k = 0; k < 64; ++k)
            entries.push_back(sixteenBit ? int(be16(b, q + 1 + 2 * k)) : b[q + 1 + k]);
        q += 1 + size;
    }
}

void readHuffmanTables(const Bytes& b, const Segment& s, Tables& t, Problems& p) {
    for (std::size_t q = dataOf(s); q < endOf(s);) {
        std::size_t count = 0;
        // The count stops at the segment's end so a cut table never reads past it; such a table
        // then fails the overrun check.
        for (std::size_t k = 0; k < 16 && q + 1 + k < endOf(s); ++k) count += b[q + 1 + k];
        if (q + 17 + count > endOf(s)) {
            p.push_back("a Huffman table overruns its segment");
            return;
        }
        const std::pair<int, int> key{b[q] >> 4, b[q] & 15};
        if (t.huffman.count(key)) p.push_back("a Huffman table is defined twice");
        const auto at = b.begin() + std::ptrdiff_t(q);
        // Keyed by (class, id) from the high and low nibbles of the table's first byte.
        t.huffman[key] = HuffTable{{at + 1, at + 17}, {at + 17, at + 17 + std::ptrdiff_t(count)}};
        q += 17 + count;
    }
}

void checkFrameHeader(const Bytes& b, const Segment& s, Problems& p) {
    const std::size_t d = dataOf(s);
    // Length 17 is 8 bytes of length and fixed fields plus 3 for each of three components; from
    // `d` come precision, height, width, component count, then the components.
    if (s.length != 8 + 3 * 3 || b[d + 5] != 3) {
        p.push_back("the frame header does not have three components");
        return;
    }
    if (b[d] != 8) p.push_back("sample precision " + std::to_string(b[d]) + ", not 8 bits");
    const unsigned height = be16(b, d + 1), width = be16(b, d + 3);
    if (width != 600 || height != 700)
        p.push_back("size " + std::to_string(width) + " x " + std::to_string(height) +
                    " in the frame header, not 600 x 700");
    // id, sampling (horizontal << 4 | vertical), quantisation table
    const std::uint8_t want[3][3] = {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}};
    // Luminance sampled 2 x 2 with table 0 and both chroma components 1 x 1 with table 1 make
    // 4:2:0.
    for (std::size_t c = 0; c < 3; ++c) {
        const std::size_t at = d + 6 + 3 * c;
        const std::string which = "component " + std::to_string(c);
        if (b[at] != want[c][0]) p.push_back(which + " has identifier " + std::to_string(b[at]));
        if (b[at + 1] != want[c][1])
            p.push_back(which + " is sampled " + std::to_string(b[at + 1] >> 4) + " x " +
                        std::to_string(b[at + 1] & 15) + ", not 4:2:0");
        if (b[at + 2] != want[c][2])
            p.push_back(which + " uses quantisation table " + std::to_string(b[at + 2]));
    }
}

void checkScanHeader(const Bytes& b, const Segment& s, Problems& p) {
    const std::size_t d = dataOf(s);
    // A three-component scan header is 12 bytes long: 6 fixed plus 2 for each component.
    if (b[d] != 3 || s.length != 6 + 2 * 3) {
        p.push_back("the scan does not hold all three components");
        return;
    }
    // id, Huffman tables (DC << 4 | AC)
    const std::uint8_t want[3][2] = {{1, 0x00}, {2, 0x11}, {3, 0x11}};
    for (std::size_t c = 0; c < 3; ++c)
        if (b[d + 1 + 2 * c] != want[c][0] || b[d + 2 + 2 * c] != want[c][1])
            p.push_back("scan component " + std::to_string(c) + " is not as the frames need it");
    // Spectral start 0, end 63 and no successive approximation make one sequential scan of every
    // coefficient.
    if (b[d + 7] != 0 || b[d + 8] != 63 || b[d + 9] != 0)
        p.push_back("the scan is not a sequential full scan");
}

bool isOtherFrameType(std::uint8_t m) {
    // Frame markers other than baseline SOF0, leaving out C4, C8 and CC, which share the range but
    // start no frame.
    return m >= 0xC1 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

void checkSegment(const Bytes& b, const Segment& s, std::size_t index, Tables& t, Counts& n,
                  Problems& p) {
    const std::uint8_t m = s.marker;
    // Checked before the switch so that table segments after the scan are noted whatever their
    // contents.
    if ((m == 0xDB || m == 0xC4) && n.scans) n.tablesAfterScan = true;
    switch (m) {
        case 0xD8:
            if (index != 0) p.push_back("a second SOI marker");
            return;
        case 0xD9:
            return;
        case 0xE0:
            ++n.app0;
            // Index 1 is the segment right after SOI.
            checkJfifHeader(b, s, index == 1, p);
            return;
        case 0xDB:
            readQuantTables(b, s, t, p);
            return;
        case 0xC4:
            readHuffmanTables(b, s, t, p);
            return;
        case 0xC0:
            ++n.frames;
            checkFrameHeader(b, s, p);
            return;
        case 0xDA:
            ++n.scans;
            checkScanHeader(b, s, p);
            return;
        case 0xCC:
            p.push_back("an arithmetic-coding conditioning segment (DAC)");
            return;
        case 0xDD:
            p.push_back("a restart interval segment (DRI)");
            return;
        case 0xFE:
            p.push_back("a comment segment");
            return;
    }
    if (isOtherFrameType(m)) {
        // Other frame types still count, so a file with one of them and a baseline frame also
        // fails the count of one.
        ++n.frames;
        p.push_back("frame type SOF" + std::to_string(m - 0xC0) + ", not baseline");
    } else if (m >= 0xE1 && m <= 0xEF) {
        p.push_back("an application segment APP" + std::to_string(m - 0xE0));
    } else if (m >= 0xD0 && m <= 0xD7) {
        p.push_back("a restart marker in the scan");
    } else {
        p.push_back("an unexpected segment " + hex2(m));
    }
}

void checkCounts(const std::vector<Segment>& segs, const Counts& n, Problems& p) {
    // segs[1] is the segment right after SOI; a file whose walk stopped at once may have none.
    if (segs.size() < 2 || segs[1].marker != 0xE0) p.push_back("no JFIF header right after SOI");
    if (n.app0 > 1) p.push_back("more than one APP0 segment");
    if (n.frames != 1)
        p.push_back(std::to_string(n.frames) + " frame headers, not one baseline frame");
    if (n.scans != 1) p.push_back(std::to_string(n.scans) + " scans, not one");
    if (n.tablesAfterScan) p.push_back("tables defined after the scan");
}

void checkTables(const Tables& t, Problems& p) {
    if (t.quant.size() != 2 || !t.quant.count(0) || !t.quant.count(1))
        p.push_back("the quantisation tables are not exactly tables 0 and 1");
    for (const auto& [id, entries] : t.quant) {
        // Extra ids were already reported above and have no standard table to compare with.
        if (id > 1) continue;
        const auto want = scaledStandardTable(id, 96);
        for (std::size_t k = 0; k < 64; ++k)
            if (entries[k] != want[std::size_t(kZigzag[k])]) {
                p.push_back("quantisation table " + std::to_string(id) +
                            " is not the standard table at quality 96");
                break;
            }
    }
    // Four tables could still include a wrong one; the loop below names each standard table that
    // is missing or differs.
    if (t.huffman.size() != 4)
        p.push_back(std::to_string(t.huffman.size()) +
                    " Huffman tables, not the four standard ones");
    for (const auto& [key, table] : standardHuffmanTables()) {
        const std::string name = std::string(key.first ? "AC" : "DC") + std::to_string(key.second);
        const auto it = t.huffman.find(key);
        if (it == t.huffman.end())
            p.push_back("Huffman table " + name + " is missing");
        else if (!(it->second == table))
            p.push_back("Huffman table " + name + " is not the standard one");
    }
}

// Runs on every file, whatever was found before: TurboJPEG must read the header as 600 x 700, see
// YCbCr 4:2:0 and decode the whole image, into 600 × 700 × 3 = 1,260,000 bytes, with no error.
void checkDecode(const Bytes& b, Problems& p) {
    tjhandle tj = tjInitDecompress();
    int width = 0, height = 0, subsamp = -1, colorspace = -1;
    const auto size = static_cast<unsigned long>(b.size());
    if (tjDecompressHeader3(tj, b.data(), size, &width, &height, &subsamp, &colorspace) != 0) {
        p.push_back(std::string("TurboJPEG cannot read the header: ") + tjGetErrorStr2(tj));
    } else if (width != 600 || height != 700) {
        p.push_back("decodes to " + std::to_string(width) + " x " + std::to_string(height) +
                    ", not 600 x 700");
    } else {
        if (subsamp != TJSAMP_420 || colorspace != TJCS_YCbCr)
            p.push_back("TurboJPEG does not see YCbCr 4:2:0");
        std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
        if (tjDecompress2(tj, b.data(), size, rgb.data(), width, 0, height, TJPF_RGB,
                          TJFLAG_ACCURATEDCT) != 0)
            p.push_back(std::string("TurboJPEG does not decode it cleanly: ") + tjGetErrorStr2(tj));
    }
    tjDestroy(tj);
}

}  // namespace

// Every stage runs even after readMarkers stops early, so a cut file reports the cut and whatever
// the later checks then miss.
std::vector<std::string> checkFrameFile(const std::vector<std::uint8_t>& bytes) {
    Problems problems;
    const auto segs = readMarkers(bytes, problems);
    Tables tables;
    Counts counts;
    for (std::size_t i = 0; i < segs.size(); ++i)
        checkSegment(bytes, segs[i], i, tables, counts, problems);
    checkCounts(segs, counts, problems);
    checkTables(tables, problems);
    checkDecode(bytes, problems);
    return problems;
}

// Every entry not among Image1.jpg to Image36.jpg is reported, as is each wanted name that is not
// a regular file or is absent; if the folder cannot be listed, the loop sees nothing and all 36
// are reported missing besides.
std::vector<std::string> checkFrameFolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> p;
    std::set<std::string> want;
    for (int k = 1; k <= 36; ++k) want.insert("Image" + std::to_string(k) + ".jpg");
    std::set<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!want.count(name))
            p.push_back("unexpected entry " + name);
        else if (!entry.is_regular_file())
            p.push_back(name + " is not a regular file");
        found.insert(name);
    }
    if (ec) p.push_back("cannot list " + folder.string() + ": " + ec.message());
    for (const auto& name : want)
        if (!found.count(name)) p.push_back("missing " + name);
    return p;
}

}  // namespace frames_check
