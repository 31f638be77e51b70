#pragma once
// The two texts a saved float has: the save file's line (ne::fmt_float's
// form, "%.7G") and the web record's JSON number (the shortest decimal of
// six to nine digits that reads back to the float, as the JSON library writes
// it; null where JSON has no number). Made without the C library's printf
// where the standard library has std::to_chars for floats, which by its
// definition writes what printf does; the same texts either way.
#include <string>

namespace save_text {

std::string file_float_text(float v);
std::string record_float_text(float v);

}  // namespace save_text
