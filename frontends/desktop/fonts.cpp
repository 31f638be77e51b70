#include "frontends/desktop/fonts.h"

#include <imgui.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "frontends/desktop/glyph_ranges.h"
#include "platform/fs.h"

namespace desk {

static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are 16-bit code points");

std::string font_file(bool bold) {
    if (!bold)
        if (const char* env = std::getenv("NESTEGG_FONT"); env && *env && ne::file_exists(env)) return env;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/share/fonts/dejavu/",
                          "/usr/local/share/fonts/"};
    for (const char* d : dirs) {
        std::string p = std::string(d) + name;
        if (ne::file_exists(p)) return p;
    }
    return {};
}

Fonts build_fonts(float px) {
    static bool warned = false;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    io.Fonts->TexDesiredWidth = 2048;  // a few tall textures pack worse than one wide one
    Fonts f;
    f.baked_px = px;
    const auto* ranges = reinterpret_cast<const ImWchar*>(kGlyphRanges);
    std::string regular = font_file(false), bold = font_file(true);
    ImFontConfig cfg;
    // Small text gains from sub-pixel oversampling; large text does not, and
    // its atlas would grow fourfold.
    cfg.OversampleH = px < 28 ? 2 : 1;
    cfg.OversampleV = 1;
    if (!regular.empty()) f.normal = io.Fonts->AddFontFromFileTTF(regular.c_str(), px, &cfg, ranges);
    if (f.normal != nullptr) {
        float hpx = px * 1.25f;
        if (!bold.empty()) f.heading = io.Fonts->AddFontFromFileTTF(bold.c_str(), hpx, &cfg, ranges);
        if (f.heading == nullptr) f.heading = io.Fonts->AddFontFromFileTTF(regular.c_str(), hpx, &cfg, ranges);
    }
    if (f.normal == nullptr) {
        if (!warned) {
            std::cerr << "nestegg: DejaVu Sans not found (package fonts-dejavu-core); only Latin letters will show\n";
            warned = true;
        }
        io.Fonts->Clear();
        ImFontConfig def;
        def.SizePixels = px;
        f.normal = io.Fonts->AddFontDefault(&def);
        f.heading = f.normal;
    }
    io.Fonts->Build();
    return f;
}

}  // namespace desk
