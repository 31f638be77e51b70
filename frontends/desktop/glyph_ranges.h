#pragma once
// The characters the desktop fonts carry: every script of the thirteen
// languages plus the few symbols the renderer draws. Pairs of first/last code
// point, ended by 0 (the form Dear ImGui takes).
#include <cstdint>

namespace desk {

extern const uint16_t kGlyphRanges[];

bool in_glyph_ranges(uint32_t cp);

// Decodes UTF-8; malformed bytes come out as U+FFFD.
template <class Fn>
void for_each_code_point(const char* s, const char* end, Fn fn) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    while (p < e) {
        uint32_t c = *p++;
        int more = 0;
        if (c >= 0xF0 && c < 0xF8) { c &= 0x07; more = 3; }
        else if (c >= 0xE0) { c &= 0x0F; more = 2; }
        else if (c >= 0xC0) { c &= 0x1F; more = 1; }
        else if (c >= 0x80) { fn(0xFFFDu); continue; }
        bool ok = true;
        for (int i = 0; i < more; ++i) {
            if (p >= e || (*p & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (*p++ & 0x3F);
        }
        fn(ok ? c : 0xFFFDu);
    }
}

}  // namespace desk
