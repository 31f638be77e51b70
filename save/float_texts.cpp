#include "save/float_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

namespace save_text {
namespace {

#if defined(__cpp_lib_to_chars)
// printf("%.*g" or "%.*G", precision, v) into buf; returns the text's end.
char* put_general(char* buf, size_t room, double v, int precision, bool upper) {
    char* end = std::to_chars(buf, buf + room, v, std::chars_format::general, precision).ptr;
    if (upper)
        for (char* c = buf; c < end; ++c)
            if (*c == 'e') *c = 'E';
    return end;
}
// strtof / strtod of a text put_general wrote (the C library's where
// from_chars reports a range error, as both read such texts alike).
template <class T>
T read_back(const char* begin, const char* end) {
    T v{};
    if (std::from_chars(begin, end, v).ec == std::errc{}) return v;
    const std::string text(begin, end);
    if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), nullptr);
    else return std::strtod(text.c_str(), nullptr);
}
#else
char* put_general(char* buf, size_t room, double v, int precision, bool upper) {
    const int n = std::snprintf(buf, room, upper ? "%.*G" : "%.*g", precision, v);
    // A process locale with another decimal mark must not show through.
    for (int i = 0; i < n; ++i)
        if (buf[i] == ',') buf[i] = '.';
    return buf + n;
}
template <class T>
T read_back(const char* begin, const char* end) {
    const std::string text(begin, end);
    if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), nullptr);
    else return std::strtod(text.c_str(), nullptr);
}
#endif

}  // namespace

std::string file_float_text(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    return std::string(buf, put_general(buf, sizeof buf, static_cast<double>(v), 7, true));
}

std::string record_float_text(float v) {
    if (!std::isfinite(v)) return "null";  // JSON has no infinity or NaN
    // The shortest of six to nine digits that reads back to the same float,
    // as a double, so the text holds 0.1 and not 0.10000000149011612.
    char buf[64];
    char* end = buf;
    for (int prec = 6; prec <= 9; ++prec) {
        end = put_general(buf, sizeof buf, static_cast<double>(v), prec, false);
        if (read_back<float>(buf, end) == v) break;
    }
    const double d = read_back<double>(buf, end);
    // Reading the double back as a float must give v again, not a neighbour
    // through double rounding. Written as the JSON library writes a number.
    char out[64];
    return std::string(out, nlohmann::detail::to_chars(out, out + sizeof out, static_cast<float>(d) == v ? d : static_cast<double>(v)));
}

}  // namespace save_text
