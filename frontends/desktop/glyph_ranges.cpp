#include "frontends/desktop/glyph_ranges.h"

namespace desk {

const uint16_t kGlyphRanges[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1 (degree and ordinal marks, guillemets)
    0x0100, 0x024F,  // Latin Extended-A and -B: Turkish, Polish, Uzbek
    0x02B0, 0x02FF,  // spacing modifier letters: the Uzbek okina
    0x0400, 0x052F,  // Cyrillic and its supplement
    0x10A0, 0x10FF,  // Georgian
    0x2000, 0x206F,  // General Punctuation: dashes, curly quotes
    0x20A0, 0x20CF,  // currency signs
    0x2116, 0x2116,  // numero sign
    0x2190, 0x2199,  // arrows (the link icon)
    0x25B2, 0x25BC,  // triangles (the game icon)
    0x2605, 0x2606,  // stars
    0,
};

bool in_glyph_ranges(uint32_t cp) {
    for (const uint16_t* r = kGlyphRanges; r[0] != 0; r += 2)
        if (cp >= r[0] && cp <= r[1]) return true;
    return false;
}

}  // namespace desk
