/*
 * Walks a TrueType file in memory with bounds-checked reads and returns a one-line reason for the
 * first problem found, or an empty string. Font::Load runs it before stb_truetype parses the same
 * bytes. The table directory is read first, then the metrics, whose glyph count and location
 * format the outline, character map and kerning checks depend on. A read outside the file gives 0
 * and sets a flag that stays set, so checks can read on and test it later.
 */
#include "platform/render/FontCheck.hpp"

#include <algorithm>
#include <vector>

namespace sk {
namespace {

// Reads big-endian values and remembers whether any read fell outside the file.
class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> data) : data_(data) {}

    // The count is compared with what is left after the offset, so no sum can wrap around. With
    // 100 bytes, offset 98 and count 4, only 2 are left and the answer is false; a count of 0 at
    // offset 100 passes.
    bool Has(uint64_t offset, uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    uint32_t U8(uint64_t at) { return Has(at, 1) ? data_[at] : Bad(); }
    uint32_t U16(uint64_t at) { return Has(at, 2) ? (data_[at] << 8) | data_[at + 1] : Bad(); }
    // Reinterprets the 16 bits as two's complement: 0xFFFE becomes -2.
    int32_t S16(uint64_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) {
        return Has(at, 4) ? (uint32_t{data_[at]} << 24) | (uint32_t{data_[at + 1]} << 16) |
                                (uint32_t{data_[at + 2]} << 8) | data_[at + 3]
                          : Bad();
    }
    bool outside() const { return outside_; }
    uint64_t size() const { return data_.size(); }

  private:
    // The 0 looks like a real value to the caller, so a result built from reads counts only once
    // outside() has been tested.
    uint32_t Bad() {
        outside_ = true;
        return 0;
    }
    std::span<const uint8_t> data_;
    bool outside_ = false;
};

// Packs four letters in the byte order U32 reads them, so "cmap" is 0x636D6170 and compares
// directly with a directory record.
constexpr uint32_t Tag(const char* name) {
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint8_t(name[3]);
}

// Offsets from the start of the file, not of the face; 0 means the table has not been found.
struct Tables {
    uint64_t cmap = 0, head = 0, hhea = 0, hmtx = 0, maxp = 0, loca = 0, glyf = 0, kern = 0,
             gpos = 0;
};

// Serves one file: the table offsets, the glyph count and the flag in in_ build up during Run and
// are not reset.
class Checker {
  public:
    explicit Checker(std::span<const uint8_t> data) : in_(data) {}

    std::string Run();

  private:
    std::string Directory(uint64_t start);
    std::string Metrics();
    std::string Glyphs();
    std::string Glyph(uint32_t index, std::vector<uint8_t>& state);
    std::string CharacterMap();
    std::string Format4(uint64_t map);
    std::string Kerning();
    std::string PairAdjustment(uint64_t table);
    // The highest coverage index a coverage table yields, or -1 for a format it skips.
    int64_t MaxCoverageIndex(uint64_t coverage);
    bool ClassDefinition(uint64_t table);
    bool GlyphRange(uint32_t index, uint64_t& begin, uint64_t& end);

    Bytes in_;
    Tables t_;
    uint32_t numGlyphs_ = 0;
    uint32_t locFormat_ = 0;
};

// Metrics has to come first in the list, since the three checks after it use numGlyphs_ and
// locFormat_. The last test catches outside reads that no step reported itself.
std::string Checker::Run() {
    if (!in_.Has(0, 12)) return "too short to be a font";
    uint64_t start = 0;
    if (in_.U32(0) == 0x74746366) start = in_.U32(12);  // 'ttcf': the first face
    if (std::string e = Directory(start); !e.empty()) return e;
    for (auto check :
         {&Checker::Metrics, &Checker::Glyphs, &Checker::CharacterMap, &Checker::Kerning})
        if (std::string e = (this->*check)(); !e.empty()) return e;
    return in_.outside() ? "an offset points outside the file" : "";
}

// Fills t_ from the 16-byte records (tag, checksum, offset, length) that follow a 12-byte header.
// Every record's extent is checked, even for tags that are not wanted.
std::string Checker::Directory(uint64_t start) {
    const uint32_t version = in_.U32(start);
    if (version != 0x00010000 && version != 0x74727565)  // 1.0 or 'true': TrueType outlines
        return "not a TrueType font";
    const uint32_t count = in_.U16(start + 4);
    if (!in_.Has(start + 12, uint64_t{count} * 16)) return "table directory outside the file";
    struct Wanted {
        const char* tag;
        uint64_t Tables::*at;
        uint32_t minLength;
        bool required;
    };
    // The minimum lengths of head, hhea and maxp reach to the end of the last fixed field Metrics
    // reads, such as the 2 bytes at hhea + 34. glyf may be empty, as a font can have glyphs
    // without outlines.
    const Wanted wanted[] = {
        {"cmap", &Tables::cmap, 4, true},   {"head", &Tables::head, 54, true},
        {"hhea", &Tables::hhea, 36, true},  {"hmtx", &Tables::hmtx, 4, true},
        {"maxp", &Tables::maxp, 6, true},   {"loca", &Tables::loca, 2, true},
        {"glyf", &Tables::glyf, 0, true},   {"kern", &Tables::kern, 4, false},
        {"GPOS", &Tables::gpos, 10, false},
    };
    std::vector<uint32_t> lengths(std::size(wanted), 0);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = start + 12 + uint64_t{i} * 16;
        const uint64_t offset = in_.U32(record + 8), length = in_.U32(record + 12);
        if (!in_.Has(offset, length)) return "a table lies outside the file";
        const uint32_t tag = in_.U32(record);
        for (size_t w = 0; w < std::size(wanted); ++w)
            // The rasterizer takes the first table of each tag.
            if (tag == Tag(wanted[w].tag) && t_.*wanted[w].at == 0) {
                // The rasterizer takes a table's offset 0 as "absent".
                if (offset == 0) return std::string("table ") + wanted[w].tag + " at offset 0";
                t_.*wanted[w].at = offset;
                lengths[w] = static_cast<uint32_t>(length);
            }
    }
    for (size_t w = 0; w < std::size(wanted); ++w) {
        // The length is judged only for tables that were found, so an absent kern or GPOS passes
        // while a short one is refused.
        if (t_.*wanted[w].at == 0) {
            if (wanted[w].required) return std::string("no ") + wanted[w].tag + " table";
        } else if (lengths[w] < wanted[w].minLength) {
            return std::string("table ") + wanted[w].tag + " too short";
        }
    }
    return {};
}

// Checks the values the later steps multiply and index by, then that the per-glyph arrays they
// size lie in the file.
std::string Checker::Metrics() {
    const uint32_t unitsPerEm = in_.U16(t_.head + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "units per em out of range";
    locFormat_ = in_.U16(t_.head + 50);
    if (locFormat_ > 1) return "unknown glyph location format";
    numGlyphs_ = in_.U16(t_.maxp + 4);
    if (numGlyphs_ == 0) return "no glyphs";
    // Text is scaled by ascent minus descent: it has to be a sane, positive height.
    const int32_t height = in_.S16(t_.hhea + 4) - in_.S16(t_.hhea + 6);
    if (height < 16 || height > 4 * 16384) return "ascent and descent out of range";
    const uint32_t longMetrics = in_.U16(t_.hhea + 34);
    if (longMetrics == 0 || longMetrics > numGlyphs_) return "bad count of horizontal metrics";
    // The first longMetrics glyphs have 4 bytes each, advance and bearing; the rest share the last
    // advance and have a 2-byte bearing. 100 glyphs with 40 long metrics need 160 + 120 = 280
    // bytes.
    if (!in_.Has(t_.hmtx, uint64_t{longMetrics} * 4 + uint64_t{numGlyphs_ - longMetrics} * 2))
        return "horizontal metrics outside the file";
    // One entry more than there are glyphs, because a glyph ends where the next entry begins;
    // GlyphRange reads index + 1 even for the last glyph.
    if (!in_.Has(t_.loca, (uint64_t{numGlyphs_} + 1) * (locFormat_ == 0 ? 2 : 4)))
        return "glyph locations outside the file";
    return {};
}

// Gives the glyph's bytes as file offsets. The short format stores half offsets: entries 50 and 80
// mean bytes 100 to 160 of glyf. Equal ends are valid and mean a glyph without an outline.
bool Checker::GlyphRange(uint32_t index, uint64_t& begin, uint64_t& end) {
    if (locFormat_ == 0) {
        begin = t_.glyf + uint64_t{in_.U16(t_.loca + index * 2)} * 2;
        end = t_.glyf + uint64_t{in_.U16(t_.loca + index * 2 + 2)} * 2;
    } else {
        begin = t_.glyf + in_.U32(t_.loca + uint64_t{index} * 4);
        end = t_.glyf + in_.U32(t_.loca + uint64_t{index} * 4 + 4);
    }
    return begin <= end && end <= in_.size();
}

// The states are shared by all the calls, so a glyph used as a component by many others is walked
// only once.
std::string Checker::Glyphs() {
    // 0 unvisited, 1 on the current composite path, 2 checked.
    std::vector<uint8_t> state(numGlyphs_, 0);
    for (uint32_t i = 0; i < numGlyphs_; ++i)
        if (std::string e = Glyph(i, state); !e.empty()) return e;
    return {};
}

// Checks one glyph and, for a composite, its components by recursion. Meeting a glyph in state 1
// means the path has come back to it, as when A contains B and B contains A; state 2 lets two
// composites share a part.
std::string Checker::Glyph(uint32_t index, std::vector<uint8_t>& state) {
    if (index >= numGlyphs_ || state[index] == 2) return {};
    if (state[index] == 1) return "a composite glyph contains itself";
    uint64_t g = 0, end = 0;
    if (!GlyphRange(index, g, end)) return "glyph " + std::to_string(index) + " outside the file";
    if (g == end) {
        state[index] = 2;
        return {};
    }
    const std::string where = "glyph " + std::to_string(index);
    // The header takes 10 bytes: the contour count and the four box coordinates.
    if (end - g < 10) return where + " too short";
    const int32_t contours = in_.S16(g);
    // The bitmap box comes from here: an inverted or giant one has no sensible bitmap.
    const int32_t height = in_.S16(t_.hhea + 4) - in_.S16(t_.hhea + 6);
    const int32_t width = in_.S16(g + 6) - in_.S16(g + 2), tall = in_.S16(g + 8) - in_.S16(g + 4);
    if (width < 0 || tall < 0 || width > 16 * height || tall > 16 * height)
        return where + ": bounding box out of range";
    uint64_t p = g + 10;
    if (contours > 0) {
        // Contour ends must not decrease, so the last one is the highest point index and gives the
        // point count: ends 3 and 7 make 8 points.
        uint32_t last = 0;
        for (int32_t c = 0; c < contours; ++c) {
            const uint32_t endPoint = in_.U16(p + uint64_t(c) * 2);
            if (c > 0 && endPoint < last) return where + ": contour ends out of order";
            last = endPoint;
        }
        p += uint64_t(contours) * 2;
        p += 2 + in_.U16(p);  // instructions
        const uint32_t points = last + 1;
        std::vector<uint8_t> flags(points);
        for (uint32_t i = 0; i < points;) {
            const uint8_t flag = static_cast<uint8_t>(in_.U8(p++));
            uint32_t repeat = 1;
            // Bit 8 says that the next byte counts further points with the same flag, so a count
            // of 3 covers 4 points. The fill loop also stops at the point count, as a repeat can
            // claim more points than remain.
            if (flag & 8) repeat += in_.U8(p++);
            for (; repeat > 0 && i < points; --repeat) flags[i++] = flag;
            if (p > end) return where + ": outline outside the glyph";
        }
        // Adds up the coordinate bytes, all x values before all y values. A short coordinate takes
        // 1 byte, one that repeats the previous value none, and others 2. Flag 0x12 needs 1 byte
        // for x and 2 for y.
        for (const uint8_t flag : flags) p += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
        for (const uint8_t flag : flags) p += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
        if (p > end) return where + ": outline outside the glyph";
    } else if (contours < 0) {
        // Marked before the components are visited, so that a reference back to this glyph is
        // noticed instead of recursing without end.
        state[index] = 1;
        for (bool more = true; more;) {
            const uint32_t flags = in_.U16(p);
            const uint32_t component = in_.U16(p + 2);
            p += 4;
            // The rasterizer reads the index as signed and checks only its upper end.
            if (component >= numGlyphs_) return where + ": component names a missing glyph";
            // Components placed by matching points are not supported by the rasterizer.
            if (!(flags & 2)) return where + ": component placed by points";
            // The placement takes two words or two bytes, then comes an optional transform of one,
            // two or four 2-byte numbers. Flags 0x23 give 4 + 4 = 8 bytes for the component, with
            // another one to follow.
            p += (flags & 1) ? 4 : 2;
            p += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (p > end) return where + ": components outside the glyph";
            if (std::string e = Glyph(component, state); !e.empty()) return e;
            more = flags & 32;
        }
    }
    state[index] = 2;
    return in_.outside() ? where + " outside the file" : "";
}

// Picks one map and checks that no glyph index it yields reaches numGlyphs_. Formats 0 and 6
// collect their highest index for the test at the end; the others return from their own case.
std::string Checker::CharacterMap() {
    const uint32_t count = in_.U16(t_.cmap + 2);
    if (!in_.Has(t_.cmap + 4, uint64_t{count} * 8)) return "character map outside the file";
    // The rasterizer's choice: the last Microsoft Unicode map, or a Unicode one.
    uint64_t map = 0;
    // A later match replaces an earlier one. 0 can stand for "none" because Directory refuses a
    // cmap table at offset 0.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = t_.cmap + 4 + uint64_t{i} * 8;
        const uint32_t platform = in_.U16(record), encoding = in_.U16(record + 2);
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0)
            map = t_.cmap + in_.U32(record + 4);
    }
    if (map == 0) return "no Unicode character map";
    // Its offsets are 32-bit in the rasterizer.
    if (map > 0x7fffffff) return "character map outside the file";
    uint32_t maxGlyph = 0;
    switch (in_.U16(map)) {
        case 0:
            if (!in_.Has(map, 6 + 256)) return "character map outside the file";
            for (uint32_t c = 0; c < 256; ++c) maxGlyph = std::max(maxGlyph, in_.U8(map + 6 + c));
            break;
        case 6: {
            const uint32_t entries = in_.U16(map + 8);
            if (!in_.Has(map + 10, uint64_t{entries} * 2)) return "character map outside the file";
            for (uint32_t c = 0; c < entries; ++c)
                maxGlyph = std::max(maxGlyph, in_.U16(map + 10 + uint64_t{c} * 2));
            break;
        }
        case 4:
            return Format4(map);
        case 12:
        case 13: {
            const uint32_t groups = in_.U32(map + 12);
            if (!in_.Has(map + 16, uint64_t{groups} * 12)) return "character map outside the file";
            for (uint32_t i = 0; i < groups; ++i) {
                const uint64_t group = map + 16 + uint64_t{i} * 12;
                const uint32_t first = in_.U32(group), last = in_.U32(group + 4);
                const uint32_t glyph = in_.U32(group + 8);
                if (last < first) return "character map group out of order";
                // Format 12 numbers its glyphs on from the first, format 13 gives the whole group
                // one glyph. Codes 65 to 90 with glyph 10 reach 35 in format 12 and stay at 10 in
                // format 13. The sum is 64-bit so that a huge start index cannot wrap to a small
                // one.
                const uint64_t top = in_.U16(map) == 12 ? uint64_t{glyph} + (last - first) : glyph;
                if (top >= numGlyphs_) return "character map names a missing glyph";
            }
            return {};
        }
        default:
            return "unsupported character map format";
    }
    return maxGlyph < numGlyphs_ ? "" : "character map names a missing glyph";
}

// Runs the rasterizer's lookup for every code point of the basic plane, with each read checked.
std::string Checker::Format4(uint64_t map) {
    // The header stores these sizes in bytes; halved, they count 2-byte entries.
    const uint32_t segments = in_.U16(map + 6) >> 1;
    uint32_t searchRange = in_.U16(map + 8) >> 1;
    const uint32_t selector = in_.U16(map + 10);
    const uint32_t rangeShift = in_.U16(map + 12) >> 1;
    // After the 14-byte header come four arrays of one word per segment (end codes, start codes,
    // deltas, range offsets) with a 2-byte gap after the first: 16 + 8 * segments bytes in all.
    if (segments == 0 || !in_.Has(map + 16, uint64_t{segments} * 8))
        return "character map outside the file";
    const uint64_t endCount = map + 14;
    for (uint32_t code = 0; code <= 0xffff; ++code) {
        uint64_t search = endCount;
        uint32_t range = searchRange;
        // A binary search for the first end code not below the code. With ends 90, 122 and 65535,
        // range 2, selector 1 and shift 1, code 100 does not skip ahead; it then passes 90 in the
        // one halving step and lands on item 1.
        if (code >= in_.U16(search + uint64_t{rangeShift} * 2)) search += uint64_t{rangeShift} * 2;
        search -= 2;
        // Once the range is 0 further steps would move nothing, so stopping there keeps the result
        // and limits the work for a large selector.
        for (uint32_t s = selector; s > 0 && range > 0; --s) {
            range >>= 1;
            if (code > in_.U16(search + uint64_t{range} * 2)) search += uint64_t{range} * 2;
        }
        const uint64_t item = (search + 2 - endCount) >> 1;
        // The range, selector and shift come from the file and need not agree with the segment
        // count, so the result can lie past the arrays.
        if (item >= segments) return "character map search leaves its table";
        const uint32_t first = in_.U16(map + 14 + uint64_t{segments} * 2 + 2 + 2 * item);
        const uint32_t last = in_.U16(endCount + 2 * item);
        // The code falls in a gap between segments and has no glyph to check.
        if (code < first || code > last) continue;
        const uint64_t rangeAt = map + 14 + uint64_t{segments} * 6 + 2 + 2 * item;
        const uint32_t offset = in_.U16(rangeAt);
        uint32_t glyph = 0;
        if (offset == 0) {
            // The delta is added modulo 65536: code 65 with delta 65507 gives glyph 36.
            glyph = (code + in_.U16(map + 14 + uint64_t{segments} * 4 + 2 + 2 * item)) & 0xffff;
        } else {
            // The offset counts from its own field, not from the start of the map: a field at 1000
            // with offset 40 puts the segment's fourth code at 1046.
            glyph = in_.U16(offset + uint64_t{code - first} * 2 + rangeAt);
        }
        // Tested before the glyph, because an outside read gives glyph 0, which would pass.
        if (in_.outside()) return "character map outside the file";
        if (glyph >= numGlyphs_) return "character map names a missing glyph";
    }
    return {};
}

// Returns -2 when the table runs outside the file, which the caller refuses; -1 means that it
// covers no glyph and the subtable can be passed over.
int64_t Checker::MaxCoverageIndex(uint64_t coverage) {
    switch (in_.U16(coverage)) {
        case 1: {
            const uint32_t count = in_.U16(coverage + 2);
            if (!in_.Has(coverage + 4, uint64_t{count} * 2)) return -2;
            return int64_t{count} - 1;
        }
        case 2: {
            const uint32_t count = in_.U16(coverage + 2);
            if (!in_.Has(coverage + 4, uint64_t{count} * 6)) return -2;
            int64_t top = -1;
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t range = coverage + 4 + uint64_t{i} * 6;
                const int64_t first = in_.U16(range), last = in_.U16(range + 2);
                // Indices run on through a range: glyphs 10 to 19 starting at index 5 end at 14.
                // An inverted range contains no glyph and is left out.
                if (last >= first) top = std::max(top, int64_t{in_.U16(range + 4)} + last - first);
            }
            return top;
        }
        default:
            return -1;
    }
}

bool Checker::ClassDefinition(uint64_t table) {
    switch (in_.U16(table)) {
        case 1:
            return in_.Has(table + 6, uint64_t{in_.U16(table + 4)} * 2);
        case 2:
            return in_.Has(table + 4, uint64_t{in_.U16(table + 2)} * 6);
        default:
            // A failed read of the format gives 0 and ends up here too, so the flag tells it from
            // a format that is merely unknown.
            return !in_.outside();
    }
}

// A pair-adjustment subtable, read the way the rasterizer's kerning lookup reads it.
std::string Checker::PairAdjustment(uint64_t table) {
    const std::string bad = "kerning outside the file";
    const uint32_t format = in_.U16(table);
    const int64_t topIndex = MaxCoverageIndex(table + in_.U16(table + 2));
    if (topIndex == -2) return bad;
    if (topIndex < 0 || (format != 1 && format != 2)) return {};
    // Only subtables that adjust the first glyph's advance and nothing else are checked further.
    // This fixes the record sizes below: 4 bytes for a glyph pair, 2 for a class pair.
    if (in_.U16(table + 4) != 4 || in_.U16(table + 6) != 0) return {};
    if (format == 1) {
        const uint32_t pairSets = in_.U16(table + 8);
        // The set's offset and count are read before its index is checked against the count.
        if (!in_.Has(table + 10, uint64_t(topIndex + 1) * 2)) return bad;
        for (int64_t i = 0; i <= topIndex; ++i) {
            const uint64_t set = table + in_.U16(table + 10 + uint64_t(i) * 2);
            const uint32_t pairs = in_.U16(set);
            if (i < pairSets && !in_.Has(set + 2, uint64_t{pairs} * 4)) return bad;
        }
        return in_.outside() ? bad : "";
    }
    if (!ClassDefinition(table + in_.U16(table + 8)) ||
        !ClassDefinition(table + in_.U16(table + 10)))
        return bad;
    // One value for each combination of first and second class: 3 by 4 classes take 24 bytes from
    // table + 16.
    const uint64_t classes = uint64_t{in_.U16(table + 12)} * in_.U16(table + 14);
    return in_.Has(table + 16, classes * 2) ? "" : bad;
}

// Follows GPOS from its lookup list to each pair-adjustment lookup (type 2) and its subtables,
// each offset counting from the structure that holds it. Lookups of other types are passed over.
std::string Checker::Kerning() {
    const std::string bad = "kerning outside the file";
    if (t_.gpos) {
        // The rasterizer uses the positioning table when there is one and ignores 'kern'.
        if (in_.U16(t_.gpos) != 1 || in_.U16(t_.gpos + 2) != 0) return {};
        const uint64_t list = t_.gpos + in_.U16(t_.gpos + 8);
        const uint32_t lookups = in_.U16(list);
        if (!in_.Has(list + 2, uint64_t{lookups} * 2)) return bad;
        for (uint32_t i = 0; i < lookups; ++i) {
            const uint64_t lookup = list + in_.U16(list + 2 + uint64_t{i} * 2);
            const uint32_t type = in_.U16(lookup);
            const uint32_t subtables = in_.U16(lookup + 4);
            if (in_.outside()) return bad;
            if (type != 2) continue;
            if (!in_.Has(lookup + 6, uint64_t{subtables} * 2)) return bad;
            for (uint32_t s = 0; s < subtables; ++s)
                if (std::string e = PairAdjustment(lookup + in_.U16(lookup + 6 + uint64_t{s} * 2));
                    !e.empty())
                    return e;
        }
        return in_.outside() ? bad : "";
    }
    // The test for 0 comes first so that an absent table causes no reads near the start of the
    // file. Only a first subtable with coverage 1 is checked further, as 6-byte pairs from kern +
    // 18.
    if (t_.kern == 0 || in_.U16(t_.kern + 2) < 1 || in_.U16(t_.kern + 8) != 1)
        return in_.outside() ? bad : "";
    return in_.Has(t_.kern + 18, uint64_t{in_.U16(t_.kern + 10)} * 6) ? "" : bad;
}

}  // namespace

// A new Checker for each call, so an outside read in one file cannot affect the verdict on the
// next.
std::string CheckFontFile(std::span<const uint8_t> data) {
    return Checker(data).Run();
}

}  // namespace sk
