#include "save/float_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace save_text {
namespace {

// printf("%.*g" or "%.*G", precision, v) into buf; returns the text's end.
char* put_general(char* buf, size_t room, double v, int precision, bool upper) {
#if defined(__cpp_lib_to_chars)
    char* end = std::to_chars(buf, buf + room, v, std::chars_format::general, precision).ptr;
    if (upper)
        for (char* c = buf; c < end; ++c)
            if (*c == 'e') *c = 'E';
    return end;
#else
    const int n = std::snprintf(buf, room, upper ? "%.*G" : "%.*g", precision, v);
    // A process locale with another decimal mark must not show through.
    for (int i = 0; i < n; ++i)
        if (buf[i] == ',') buf[i] = '.';
    return buf + n;
#endif
}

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
    for (int prec = 6; prec <= 9; ++prec) {
        *put_general(buf, sizeof buf - 1, static_cast<double>(v), prec, false) = '\0';
        if (std::strtof(buf, nullptr) == v) break;
    }
    const double d = std::strtod(buf, nullptr);
    // Reading the double back as a float must give v again, not a neighbour
    // through double rounding.
    return nlohmann::json(static_cast<float>(d) == v ? d : static_cast<double>(v)).dump();
}

}  // namespace save_text
