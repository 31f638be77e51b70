#include "platform/log.h"

#include <cstdint>
#include <cstdio>

namespace ne {
namespace {
bool g_quiet = false;

void hex_byte(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
}

// Characters that move or hide text on a terminal: C1 controls, the
// direction marks, embeddings, overrides and isolates, zero-width ones, the
// line and paragraph separators, the byte-order mark.
bool hidden(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x61c || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xfeff;
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when it is not one.
size_t utf8_at(std::string_view s, size_t i, uint32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
    if (n == 0 || c >= 0xf5 || i + n > s.size()) return 0;
    cp = n == 2 ? (c & 0x1fu) : n == 3 ? (c & 0x0fu) : (c & 0x07u);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3fu);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return n;
}

void write_line(const char* prefix, std::string_view line) {
    if (g_quiet) return;
    std::string s = log_escaped(line);
    std::fprintf(stderr, "%s%s\n", prefix, s.c_str());
}
}  // namespace

std::string log_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\\') out += "\\\\";
            else if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else if (c < 0x20 || c == 0x7f) hex_byte(out, c);
            else out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        uint32_t cp = 0;
        size_t n = utf8_at(text, i, cp);
        if (n == 0) {
            hex_byte(out, c);
            ++i;
            continue;
        }
        if (hidden(cp)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
            out += buf;
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

void set_log_quiet(bool quiet) { g_quiet = quiet; }
void debug_log(std::string_view line) { write_line("", line); }
void warn(std::string_view line) { write_line("warning: ", line); }
}  // namespace ne
