#pragma once
// Number texts in the game's one invariant locale: "." decimal point, "," group
// separator, "-" minus. Nothing here reads the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ne {

// The "#,#" pattern: thousands separators, no decimals, zero as an empty text.
std::string fmt_group(int64_t v);
// "#,#" but zero written as "0" (the labels that must show a zero).
std::string fmt_group0(int64_t v);
// Plain decimal digits with a leading "-" when negative.
std::string fmt_plain(int64_t v);
// General float form with at most 7 significant digits (1.5, 25, 1.234568E+07, 1E-05).
std::string fmt_float(float v);
// A float with all nine significant digits it needs to read back exactly
// (the console's and the tests' form: 0.100000001, 25, 1e-05).
std::string fmt_g9(float v);

// Lenient integer parse: white space around, one leading sign, digits only.
std::optional<int64_t> parse_int(std::string_view s);
std::optional<int32_t> parse_i32(std::string_view s);
// Float parse: white space, sign, digits with "," group separators, ".", exponent,
// and the texts Infinity, -Infinity and NaN.
std::optional<float> parse_float(std::string_view s);
// "True"/"False" in any letter case with white space around.
std::optional<bool> parse_bool(std::string_view s);

}  // namespace ne
