#pragma once
// The font rasteriser trusts its font file: an offset past the end or a
// glyph that claims more points than it holds makes it read out of bounds.
// A font is therefore walked here first, every table and glyph it will read.
#include <string>
#include <string_view>

namespace desk {

// Empty when `data` is a TrueType or OpenType font (or a collection's first)
// whose tables, glyphs and character maps all lie within it; else what is
// wrong, in English for the log.
std::string font_problem(std::string_view data);

}  // namespace desk
