/*
 * Reads the system clock and entropy for dates, stamps and names; nothing is kept between calls.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace ne {

int64_t unix_time() { return static_cast<int64_t>(std::time(nullptr)); }

std::string utc_today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    gmtime_s(&tm, &now);
#else
    gmtime_r(&now, &tm);
#endif
    // Room for any three ints: 11 characters each, two dashes and the terminator make 36.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

uint64_t unpredictable_bits() {
    std::random_device rd;
    const uint64_t t = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The shift puts one draw in the upper half and the other in the lower.
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd() ^ t);
    return gen();
}

}  // namespace ne
