#pragma once
// DejaVu Sans for every language, baked at the size the window needs.
#include <string>

struct ImFont;

namespace desk {

// The font file, found among the usual system places ($NESTEGG_FONT first).
std::string font_file(bool bold);

struct Fonts {
    ImFont* normal = nullptr;
    ImFont* heading = nullptr;
    float baked_px = 0;  // pixel size the atlas holds
};

// Rebuilds the atlas of the current ImGui context at `px` pixels. Falls back to
// ImGui's own font (Latin only) with one warning when DejaVu is missing.
Fonts build_fonts(float px);

}  // namespace desk
