#include "platform/numfmt.h"

#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ne {

namespace {

// "00".."99": two digits a step, where one division by ten a digit is slow.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The 1..3 digits of r < 1000 without leading zeros, backwards from p.
char* write_head(uint64_t r, char* p) {
    if (r >= 100) {
        p -= 3;
        p[0] = static_cast<char>('0' + r / 100);
        std::memcpy(p + 1, kPairs + 2 * (r % 100), 2);
    } else if (r >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * r, 2);
    } else {
        *--p = static_cast<char>('0' + r);
    }
    return p;
}

// Writes v's digits, groups of three apart by `sep` (0: none), backwards from
// `end`; returns where the text starts. Built in a fixed buffer: one string
// made at the end, no appends.
char* write_digits(int64_t v, char sep, char* end) {
    // Work on the magnitude as unsigned so INT64_MIN has no overflow.
    uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char* p = end;
    while (m >= 1000) {
        const uint64_t r = m % 1000;
        m /= 1000;
        p -= 3;
        p[0] = static_cast<char>('0' + r / 100);
        std::memcpy(p + 1, kPairs + 2 * (r % 100), 2);
        if (sep != 0) *--p = sep;
    }
    p = write_head(m, p);
    if (v < 0) *--p = '-';
    return p;
}

}  // namespace

std::string fmt_plain(int64_t v) {
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = write_digits(v, 0, end);
    return std::string(p, static_cast<size_t>(end - p));
}

std::string fmt_group(int64_t v) {
    if (v == 0) return "";
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = write_digits(v, ',', end);
    return std::string(p, static_cast<size_t>(end - p));
}

std::string fmt_group0(int64_t v) { return v == 0 ? std::string("0") : fmt_group(v); }

namespace {

std::string fmt_float_made(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    std::string out(buf);
    // Guard against a process locale with another decimal mark.
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

}  // namespace

std::string fmt_float(float v) {
    // The same few rates are written every frame, and the C library's
    // formatting is slow: the last texts made on this thread are kept, by the
    // float's exact bits.
    struct Entry {
        uint32_t bits = 0;
        bool used = false;
        uint8_t size = 0;
        char text[22] = {};
    };
    thread_local std::array<Entry, 64> made{};
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Entry& e = made[(bits * 2654435761u) >> 26];
    if (e.used && e.bits == bits) return std::string(e.text, e.size);
    std::string out = fmt_float_made(v);
    if (out.size() <= sizeof e.text) {
        e.bits = bits;
        e.used = true;
        e.size = static_cast<uint8_t>(out.size());
        std::memcpy(e.text, out.data(), out.size());
    }
    return out;
}

namespace {
namespace {
// The white space of the "C" locale, the only one the program runs in, without
// a call into the C library for every byte of every number read.
bool c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && c_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && c_space(s.back())) s.remove_suffix(1);
    return s;
}
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<int64_t> parse_int(std::string_view s) {
    s = trim(s);
    bool neg = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    uint64_t m = 0;
    const uint64_t limit = neg ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                               : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // m * 10 + d stays within the limit while m is below limit / 10, or at it
    // with d no more than the limit's last digit.
    const uint64_t most = limit / 10, last = limit % 10;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t d = static_cast<uint64_t>(c - '0');
        if (m > most || (m == most && d > last)) return std::nullopt;
        m = m * 10 + d;
    }
    if (neg) return m == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(m);
    return static_cast<int64_t>(m);
}

std::optional<int32_t> parse_i32(std::string_view s) {
    auto v = parse_int(s);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<float> parse_float(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    std::string_view body = s;
    bool neg = false;
    if (body.front() == '-' || body.front() == '+') {
        neg = body.front() == '-';
        body.remove_prefix(1);
    }
    if (iequals(body, "Infinity") || body == "\xE2\x88\x9E")
        return neg ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (iequals(s, "NaN")) return std::numeric_limits<float>::quiet_NaN();
    // Rebuild a plain C number: digits and group separators before the point,
    // digits after, optional exponent.
    std::string clean;
    if (neg) clean.push_back('-');
    size_t i = 0;
    bool any_digit = false;
    while (i < body.size() && (std::isdigit(static_cast<unsigned char>(body[i])) || body[i] == ',')) {
        if (body[i] != ',') {
            clean.push_back(body[i]);
            any_digit = true;
        } else if (!any_digit) {
            return std::nullopt;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        clean.push_back('.');
        ++i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) {
            clean.push_back(body[i++]);
            any_digit = true;
        }
    }
    if (!any_digit) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean.push_back(body[i++]);
        size_t start = i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) clean.push_back(body[i++]);
        if (i == start) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;
    // strtod honours the C locale; the game never changes LC_NUMERIC.
    char* end = nullptr;
    double d = std::strtod(clean.c_str(), &end);
    if (end == nullptr || *end != '\0') return std::nullopt;
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::optional<bool> parse_bool(std::string_view s) {
    s = trim(s);
    if (iequals(s, "true")) return true;
    if (iequals(s, "false")) return false;
    return std::nullopt;
}

std::string fmt_g9(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    // printf follows the process locale; the game's texts never do.
    const char* dp = std::localeconv()->decimal_point;
    if (dp != nullptr && dp[0] != '\0' && dp[0] != '.')
        for (char* c = buf; *c != '\0'; ++c)
            if (*c == dp[0]) *c = '.';
    return buf;
}

}  // namespace ne
