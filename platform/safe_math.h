#pragma once
// Conversions with the game's C#-like meaning but without C++ undefined behaviour:
// float -> int truncates toward zero and saturates; NaN becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace ne {

constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();

inline int32_t trunc_i32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return kI32Max;
    if (v <= -2147483648.0) return kI32Min;
    return static_cast<int32_t>(v);
}

inline int64_t trunc_i64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return kI64Max;
    if (v <= -9223372036854775808.0) return kI64Min;
    return static_cast<int64_t>(v);
}

inline int32_t sat_i32(int64_t v) {
    if (v > kI32Max) return kI32Max;
    if (v < kI32Min) return kI32Min;
    return static_cast<int32_t>(v);
}

inline int64_t sat_add(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kI64Max : kI64Min;
    return r;
}

inline int64_t sat_sub(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kI64Max : kI64Min;
    return r;
}

inline int64_t sat_mul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? kI64Min : kI64Max;
    return r;
}

inline int32_t sat_add32(int32_t a, int64_t b) { return sat_i32(sat_add(a, b)); }

// One more, stopping at the top: the month's counters (years, months of a
// phase) may start from any value a saved game held.
inline void sat_inc(int32_t& v) {
    if (v < kI32Max) ++v;
}
inline void sat_inc(int64_t& v) {
    if (v < kI64Max) ++v;
}

// Division truncating toward zero; 0 for a zero divisor instead of a trap.
inline int64_t div_i64(int64_t a, int64_t b) {
    if (b == 0) return 0;
    if (a == kI64Min && b == -1) return kI64Max;
    return a / b;
}

}  // namespace ne
