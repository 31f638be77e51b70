#pragma once
// DejaVu Sans for every language, baked at the size the window needs.
#include <string>

struct ImFont;

namespace ne {
class Prefs;
}

namespace desk {

// The font file, found among the usual system places ($NESTEGG_FONT first).
std::string font_file(bool bold);

struct Fonts {
    ImFont* normal = nullptr;
    ImFont* heading = nullptr;
    float baked_px = 0;  // pixel size the atlas holds
};

// Rebuilds the atlas of the current ImGui context at `px` pixels. A font file
// that is damaged is left out with one warning (in the language of `lang`)
// and the next one found is used; without any, ImGui's own font (Latin only),
// with one warning too.
Fonts build_fonts(float px, const ne::Prefs* lang = nullptr);

}  // namespace desk
