/*
 * Walks a font held in memory and returns the first problem it meets as English text, or an empty
 * string. font_problem picks the font, maps its table directory to offsets and sizes and tests the
 * header tables, then hands the character maps to check_cmap and TrueType outlines to
 * check_glyphs, which sends each non-empty glyph to the simple or the composite check. The Bytes
 * readers test no range themselves, so a range has to be proved before it is read.
 */
#include "frontends/desktop/font_check.h"

#include <cstdint>
#include <map>

namespace desk {
namespace {

struct Bytes {
    std::string_view d;
    // Compares n with the bytes left rather than adding at and n, so a huge value cannot wrap
    // round and pass. In 100 bytes, 4 bytes at 96 fit and 5 do not.
    bool has(uint64_t at, uint64_t n) const { return at <= d.size() && n <= d.size() - at; }
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
    uint32_t u8(uint64_t at) const { return static_cast<unsigned char>(d[at]); }
    uint32_t u16(uint64_t at) const { return u8(at) << 8 | u8(at + 1); }
    int32_t s16(uint64_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }
};

struct Table {
    uint64_t at = 0, size = 0;
};

// A simple glyph: contour ends, instructions, then flags and coordinates
// whose sizes the flags decide.
bool simple_glyph_fits(const Bytes& b, uint64_t at, uint64_t end, int32_t contours) {
    uint64_t p = at + 10;
    if (p + 2ull * static_cast<uint64_t>(contours) + 2 > end) return false;
    // Contour ends are point indices, so the last one plus 1 is the point count: an end of 11
    // means 12 points.
    uint32_t points = contours == 0 ? 0 : b.u16(p + 2ull * static_cast<uint64_t>(contours - 1)) + 1;
    p += 2ull * static_cast<uint64_t>(contours);
    p += 2 + b.u16(p);  // the instructions
    uint64_t xs = 0, ys = 0;
    for (uint32_t i = 0; i < points;) {
        if (p >= end) return false;
        uint32_t flag = b.u8(p++);
        uint32_t times = 1;
        // The next byte tells how many more points share this flag: a 4 there makes 5 points.
        if (flag & 8) {
            if (p >= end) return false;
            times += b.u8(p++);
        }
        // A short coordinate takes 1 byte; otherwise it takes 2, or none when the flag says it
        // equals the one before.
        uint32_t x = (flag & 2) ? 1 : ((flag & 16) ? 0 : 2);
        uint32_t y = (flag & 4) ? 1 : ((flag & 32) ? 0 : 2);
        xs += static_cast<uint64_t>(x) * times;
        ys += static_cast<uint64_t>(y) * times;
        i += times;
    }
    return p + xs + ys <= end;
}

// A composite glyph: parts of other glyphs, each with its arguments and scale.
bool composite_fits(const Bytes& b, uint64_t at, uint64_t end, uint32_t glyphs) {
    uint64_t p = at + 10;
    for (;;) {
        if (p + 4 > end) return false;
        uint32_t flags = b.u16(p), part = b.u16(p + 2);
        if (part >= glyphs) return false;
        p += 4 + ((flags & 1) ? 4 : 2);
        if (flags & 8) p += 2;
        else if (flags & 0x40) p += 4;
        else if (flags & 0x80) p += 8;
        if (p > end) return false;
        // Bit 0x20 announces another part. Each round moves p on by at least 6 bytes, so even a
        // chain that never clears the bit stops at end.
        if (!(flags & 0x20)) return true;
    }
}

std::string check_glyphs(const Bytes& b, const Table& loca, const Table& glyf, uint32_t glyphs, bool long_offsets) {
    uint64_t entry = long_offsets ? 4 : 2;
    // One entry more than there are glyphs, since glyph g ends where entry g + 1 begins.
    if (loca.size < (static_cast<uint64_t>(glyphs) + 1) * entry) return "its glyph index (loca) is too short";
    auto offset = [&](uint32_t g) -> uint64_t {
        uint64_t at = loca.at + g * entry;
        // The short form stores half the offset: 150 means byte 300.
        return long_offsets ? b.u32(at) : 2ull * b.u16(at);
    };
    for (uint32_t g = 0; g < glyphs; ++g) {
        uint64_t from = offset(g), to = offset(g + 1);
        if (from > to || to > glyf.size) return "glyph " + std::to_string(g) + " lies outside the glyph table";
        // Equal offsets mean a glyph without an outline, such as a space.
        if (from == to) continue;
        if (to - from < 10) return "glyph " + std::to_string(g) + " is cut short";
        uint64_t at = glyf.at + from, end = glyf.at + to;
        int32_t contours = b.s16(at);
        bool fits = contours >= 0 ? simple_glyph_fits(b, at, end, contours) : composite_fits(b, at, end, glyphs);
        if (!fits) return "glyph " + std::to_string(g) + " holds less than it claims";
    }
    return {};
}

// The character maps the rasteriser may choose, with the sizes their formats need.
std::string check_cmap(const Bytes& b, const Table& cmap) {
    if (cmap.size < 4) return "its character map is cut short";
    uint32_t n = b.u16(cmap.at + 2);
    if (4 + 8ull * n > cmap.size) return "its character map lists more maps than it holds";
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t sub = b.u32(cmap.at + 4 + 8ull * i + 4);
        if (sub + 2 > cmap.size) return "a character map lies outside its table";
        uint64_t at = cmap.at + sub, room = cmap.size - sub;
        uint32_t format = b.u16(at);
        // When not even the fixed header fits, need becomes that header's size, which exceeds room
        // and fails below. Formats not listed keep 0 and pass.
        uint64_t need = 0;
        if (format == 0) need = 262;
        else if (format == 4) need = room >= 14 ? 16 + 8ull * (b.u16(at + 6) / 2) : 14;
        else if (format == 6) need = room >= 10 ? 10 + 2ull * b.u16(at + 8) : 10;
        else if (format == 12 || format == 13) need = room >= 16 ? 16 + 12ull * b.u32(at + 12) : 16;
        if (need > room) return "a character map is cut short";
    }
    return {};
}

}  // namespace

std::string font_problem(std::string_view data) {
    Bytes b{data};
    if (data.empty()) return "the file is empty";
    if (!b.has(0, 12)) return "the file is too short for a font";
    uint64_t base = 0;
    if (data.substr(0, 4) == "ttcf") {
        if (!b.has(0, 16)) return "the collection is cut short";
        base = b.u32(12);
        if (!b.has(base, 12)) return "the collection's first font lies outside it";
    }
    uint32_t version = b.u32(base);
    bool cff = data.substr(base, 4) == "OTTO";
    if (version != 0x00010000 && data.substr(base, 4) != "true" && !cff) return "it is not a TrueType font";
    uint32_t count = b.u16(base + 4);
    if (!b.has(base + 12, 16ull * count)) return "its table directory is cut short";
    std::map<std::string, Table, std::less<>> tables;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t rec = base + 12 + 16ull * i;
        // Offsets count from the start of the data, in a collection too, so base is not added.
        Table t{b.u32(rec + 8), b.u32(rec + 12)};
        if (!b.has(t.at, t.size)) return "its table " + std::string(data.substr(rec, 4)) + " lies outside the file";
        tables[std::string(data.substr(rec, 4))] = t;
    }
    for (const char* need : {"cmap", "head", "hhea", "hmtx", "maxp", cff ? "CFF " : "loca", cff ? "CFF " : "glyf"})
        if (tables.find(need) == tables.end()) return std::string("it has no ") + need + " table";
    // The loop above has shown these tags present; otherwise operator[] would quietly add empty
    // tables.
    const Table &head = tables["head"], &hhea = tables["hhea"], &hmtx = tables["hmtx"], &maxp = tables["maxp"];
    if (head.size < 54 || hhea.size < 36 || maxp.size < 6) return "a header table is cut short";
    uint32_t glyphs = b.u16(maxp.at + 4);
    uint32_t metrics = b.u16(hhea.at + 34);
    // Also refuses a font with no glyphs, and keeps glyphs - metrics below from wrapping.
    if (metrics == 0 || metrics > glyphs) return "its metrics do not match its glyphs";
    // Full entries take 4 bytes, the remaining glyphs 2 each: 10 metrics for 100 glyphs need 40 +
    // 180 = 220.
    if (hmtx.size < 4ull * metrics + 2ull * (glyphs - metrics)) return "its metrics table is cut short";
    int32_t loca_format = b.s16(head.at + 50);
    if (loca_format != 0 && loca_format != 1) return "its glyph index has an unknown format";
    if (std::string why = check_cmap(b, tables["cmap"]); !why.empty()) return why;
    // CFF outlines are read with checks of their own; TrueType glyphs are not.
    if (cff) return {};
    return check_glyphs(b, tables["loca"], tables["glyf"], glyphs, loca_format == 1);
}

}  // namespace desk
