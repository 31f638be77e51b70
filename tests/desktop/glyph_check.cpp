// glyph_check: every character of every language file lies in the desktop
// fonts' glyph ranges and is drawn by DejaVu Sans (no boxes, no question marks).
#include <stb/stb_truetype.h>

#include <cstdio>
#include <set>
#include <string>

#include "frontends/desktop/fonts.h"
#include "frontends/desktop/glyph_ranges.h"
#include "platform/fs.h"
#include "platform/resources.h"

int main() {
    std::string path = desk::font_file(false);
    if (path.empty()) {
        std::fprintf(stderr, "glyph_check: DejaVu Sans is not installed (fonts-dejavu-core)\n");
        return 1;
    }
    auto data = ne::read_file(path);
    stbtt_fontinfo font;
    // The font info keeps a pointer into `data` and copies nothing, so `data` must stay alive for
    // all the glyph lookups below.
    if (!data || !stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(data->data()), 0)) {
        std::fprintf(stderr, "glyph_check: cannot read %s\n", path.c_str());
        return 1;
    }
    int bad = 0, checked = 0;
    for (auto name : ne::resource_names()) {
        auto text = ne::text_resource(name);
        // A new set for each file, so a missing character is reported once in every file that has
        // it.
        std::set<uint32_t> seen;
        desk::for_each_code_point(text->data(), text->data() + text->size(), [&](uint32_t cp) {
            // Control characters such as line breaks need no glyph, and insert reports repeats.
            // The return leaves only the lambda, and the walk goes on with the next character.
            if (cp < 0x20 || !seen.insert(cp).second) return;
            ++checked;
            bool ranged = desk::in_glyph_ranges(cp);
            // Index 0 is the font's glyph for missing characters.
            bool drawn = stbtt_FindGlyphIndex(&font, static_cast<int>(cp)) != 0;
            // A character that fails both tests counts once and is reported as outside the ranges.
            if (!ranged || !drawn) {
                std::printf("%.*s: U+%04X %s\n", static_cast<int>(name.size()), name.data(), static_cast<unsigned>(cp),
                            !ranged ? "is outside the glyph ranges" : "is not in the font");
                ++bad;
            }
        });
    }
    // The symbols the renderer itself draws.
    for (uint32_t cp : {0x2605u, 0x2197u, 0x25B6u})
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(cp)) == 0) {
            // These add to `bad` but not to `checked`, and one missing symbol is enough for exit
            // code 1.
            std::printf("renderer: U+%04X is not in the font\n", static_cast<unsigned>(cp));
            ++bad;
        }
    std::printf("glyph_check: %d distinct characters per file checked, %d missing\n", checked, bad);
    return bad == 0 ? 0 : 1;
}
