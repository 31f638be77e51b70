#pragma once
// Writing the month's save texts straight into memory: a room sized once for
// the longest text the values can make, numbers written digit pair by digit
// pair, and float texts kept by their bits. The save file and the web record
// are written every month, so none of this may allocate once warmed up.
#include <algorithm>
#include <array>
#include <iterator>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace save_text {

// "00" "01" ... "99".
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The digits after the leading ones: `pairs` pairs from the fraction below
// bit `shift` of y, each step moving the next two digits above it.
template <int shift, int pairs>
inline char* put_fraction_pairs(char* p, uint64_t y) {
    constexpr uint64_t mask = (uint64_t{1} << shift) - 1;
    for (int i = 0; i < pairs; ++i) {
        y = (y & mask) * 100u;
        std::memcpy(p, &kDigitPairs[static_cast<size_t>(2 * (y >> shift))], 2);
        p += 2;
    }
    return p;
}
template <int shift, int pairs>
inline char* put_scaled(char* p, uint64_t y) {
    const auto lead = static_cast<size_t>(y >> shift);  // one or two digits
    if (lead < 10) {
        *p++ = static_cast<char>('0' + lead);
    } else {
        std::memcpy(p, &kDigitPairs[2 * lead], 2);
        p += 2;
    }
    return put_fraction_pairs<shift, pairs>(p, y);
}

// The decimal digits of v (what std::to_chars writes) at p; returns their end.
// Room: 10 characters. A number of 3 to 10 digits is multiplied once by a
// fixed point 1 / 10^(2 * pairs), rounded up so that the error stays below the
// last digit's place for every 32-bit number (the tests compare with
// std::to_chars across all sizes); each pair of digits then costs a multiply.
inline char* put_u32(char* p, uint32_t v) {
    const uint64_t n = v;
    if (n < 100u) {
        if (n < 10u) {
            *p = static_cast<char>('0' + n);
            return p + 1;
        }
        std::memcpy(p, &kDigitPairs[2 * n], 2);
        return p + 2;
    }
    if (n < 10000u) return put_scaled<32, 1>(p, n * 42949673u);                // 2^32 / 10^2
    if (n < 1000000u) return put_scaled<32, 2>(p, n * 429497u);                // 2^32 / 10^4
    if (n < 100000000u) return put_scaled<48, 3>(p, n * 281474977u);           // 2^48 / 10^6
    return put_scaled<57, 4>(p, n * 1441151881u);                              // 2^57 / 10^8
}

// Room: 20 characters.
inline char* put_u64(char* p, uint64_t v) {
    if (v <= UINT32_MAX) return put_u32(p, static_cast<uint32_t>(v));
    size_t n = 10;
    for (uint64_t rest = v / 10000000000u; rest != 0; rest /= 10) ++n;
    char* const end = p + n;
    char* q = end;
    while (v >= 100u) {
        const uint64_t pair = v % 100u;
        v /= 100u;
        q -= 2;
        std::memcpy(q, &kDigitPairs[static_cast<size_t>(2 * pair)], 2);
    }
    if (v >= 10u) std::memcpy(q - 2, &kDigitPairs[static_cast<size_t>(2 * v)], 2);
    else q[-1] = static_cast<char>('0' + v);
    return end;
}

// The magnitude of a negative number without negating the most negative one.
inline uint64_t magnitude(int64_t v) { return static_cast<uint64_t>(-(v + 1)) + 1u; }

// Room: 11 characters.
inline char* put_i32(char* p, int32_t v) {
    if (v >= 0) return put_u32(p, static_cast<uint32_t>(v));
    *p++ = '-';
    return put_u32(p, static_cast<uint32_t>(magnitude(v)));
}

// Room: 20 characters.
inline char* put_i64(char* p, int64_t v) {
    if (v >= 0) return put_u64(p, static_cast<uint64_t>(v));
    *p++ = '-';
    return put_u64(p, magnitude(v));
}

inline char* put_text(char* p, std::string_view t) {
    std::memcpy(p, t.data(), t.size());
    return p + t.size();
}

// The texts of lists written every month, kept with the lists' values (per
// writer and thread), so that a list that did not change is copied rather
// than written again, and a price history that moved on by one month (its
// oldest entry gone, a new one at the end) keeps the text of the entries it
// kept. What is kept is only ever the text of the values kept with it, so
// any list written into any slot gets its own text.
class List_texts {
public:
    explicit List_texts(size_t slots) : slots_(slots) {}

    // Each entry of l followed by `after`, through slot k. The write position
    // stays in a local: a store through a char pointer could otherwise be the
    // position itself, which the compiler would have to reload every time.
    template <class List>
    char* put(char* p, size_t k, const List& l, char after) {
        Slot& s = slots_[k];
        const size_t n = l.size();
        if (s.kept && n == s.values.size() && n != 0) {
            if (std::equal(l.begin(), l.end(), s.values.begin())) return put_text(p, s.text);
            auto last = l.begin();
            std::advance(last, static_cast<std::ptrdiff_t>(n - 1));
            if (std::equal(l.begin(), last, s.values.begin() + 1)) return moved_on(p, s, *last, after);
        }
        char* const begin = p;
        for (int32_t v : l) {
            p = put_i32(p, v);
            *p++ = after;
        }
        s.values.assign(l.begin(), l.end());
        s.text.assign(begin, static_cast<size_t>(p - begin));
        s.kept = true;
        return p;
    }

private:
    struct Slot {
        bool kept = false;
        std::vector<int32_t> values;
        std::string text;
    };
    static char* moved_on(char* p, Slot& s, int32_t newest, char after) {
        // The oldest entry's text ends at the first separator.
        const size_t gone = s.text.find(after) + 1;
        const size_t kept = s.text.size() - gone;
        std::memcpy(p, s.text.data() + gone, kept);
        char* const end = put_i32(p + kept, newest);
        *end = after;
        s.text.erase(0, gone);
        s.text.append(p + kept, static_cast<size_t>(end + 1 - (p + kept)));
        std::copy(s.values.begin() + 1, s.values.end(), s.values.begin());
        s.values.back() = newest;
        return end + 1;
    }
    std::vector<Slot> slots_;
};

// The longest float text a cache below keeps; longer ones are made each time.
inline constexpr size_t kFloatTextRoom = 31;

// A float's text as `make` writes it, the recent ones kept by the float's
// exact bits (per thread: games may be saved on several threads at once). The
// saved floats mostly keep their values from month to month, and making a
// float's text takes the C library a few thousand instructions.
template <std::string (*make)(float)>
std::string_view cached_float_text(float v) {
    struct Entry {
        uint32_t bits = 0;
        bool used = false;
        uint8_t size = 0;
        char text[kFloatTextRoom] = {};
    };
    thread_local std::array<Entry, 256> recent{};
    thread_local std::string longer;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Entry& e = recent[(bits * 2654435761u) >> 24];
    if (e.used && e.bits == bits) return {e.text, e.size};
    std::string made = make(v);
    if (made.size() > sizeof e.text) {
        longer = std::move(made);
        return longer;
    }
    e.bits = bits;
    e.used = true;
    e.size = static_cast<uint8_t>(made.size());
    std::memcpy(e.text, made.data(), made.size());
    return {e.text, e.size};
}

// This thread's scratch room of at least `bound` characters. It only ever
// grows, so it is not cleared every month as resizing a string would.
inline char* room(size_t bound) {
    thread_local std::vector<char> r;
    if (r.size() < bound) r.resize(bound);
    return r.data();
}

}  // namespace save_text
