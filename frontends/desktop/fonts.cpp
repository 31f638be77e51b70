#include "frontends/desktop/fonts.h"

#include <imgui.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <iostream>
#include <vector>

#include "frontends/desktop/font_check.h"
#include "frontends/desktop/glyph_ranges.h"
#include "lang/project_texts.h"
#include "platform/fs.h"

namespace desk {
namespace {

// Far beyond any font of the game's scripts.
constexpr size_t kLargestFont = 64u << 20;

// The bytes of a font file that passed the check; none (said once per file)
// for one that did not.
std::optional<std::string> checked_font(const std::string& path, const ne::Prefs* lang) {
    static std::set<std::string> told;
    std::string err;
    auto data = ne::read_file(path, &err, kLargestFont);
    std::string why = data ? font_problem(*data) : err;
    if (why.empty()) return data;
    if (told.insert(path).second)
        std::cerr << "nestegg: " << ne::project_text(lang, ne::Wording::of("ne_font_damaged", {{"file", path}}))
                  << " (" << why << ")\n";
    return std::nullopt;
}

ImFont* add_font(const std::string& data, float px, const ImFontConfig& cfg, const ImWchar* ranges) {
    // The atlas takes the copy and frees it.
    void* mem = IM_ALLOC(data.size());
    std::memcpy(mem, data.data(), data.size());
    ImFontConfig c = cfg;
    c.FontDataOwnedByAtlas = true;
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(mem, static_cast<int>(data.size()), px, &c, ranges);
}

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/share/fonts/dejavu/",
                                 "/usr/local/share/fonts/"};

// The first of $NESTEGG_FONT (regular only) and the system's DejaVu that is
// a sound font.
std::optional<std::string> usable_font(bool bold, const ne::Prefs* lang) {
    if (!bold)
        if (const char* env = std::getenv("NESTEGG_FONT"); env && *env && ne::file_exists(env))
            if (auto f = checked_font(env, lang)) return f;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* d : kFontDirs) {
        std::string p = std::string(d) + name;
        if (ne::file_exists(p))
            if (auto f = checked_font(p, lang)) return f;
    }
    return std::nullopt;
}

}  // namespace

static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are 16-bit code points");

std::string font_file(bool bold) {
    if (!bold)
        if (const char* env = std::getenv("NESTEGG_FONT"); env && *env && ne::file_exists(env)) return env;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* d : kFontDirs) {
        std::string p = std::string(d) + name;
        if (ne::file_exists(p)) return p;
    }
    return {};
}

Fonts build_fonts(float px, const ne::Prefs* lang) {
    static bool warned = false;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    io.Fonts->TexDesiredWidth = 2048;  // a few tall textures pack worse than one wide one
    Fonts f;
    f.baked_px = px;
    const auto* ranges = reinterpret_cast<const ImWchar*>(kGlyphRanges);
    auto regular = usable_font(false, lang), bold = usable_font(true, lang);
    ImFontConfig cfg;
    // Small text gains from sub-pixel oversampling; large text does not, and
    // its atlas would grow fourfold.
    cfg.OversampleH = px < 28 ? 2 : 1;
    cfg.OversampleV = 1;
    if (regular) f.normal = add_font(*regular, px, cfg, ranges);
    if (f.normal != nullptr) {
        float hpx = px * 1.25f;
        if (bold) f.heading = add_font(*bold, hpx, cfg, ranges);
        if (f.heading == nullptr) f.heading = add_font(*regular, hpx, cfg, ranges);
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
