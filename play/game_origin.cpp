/*
 * Checks the day and seed texts that name a game, and turns an origin, a stream and a month into a
 * 64-bit seed. The result depends on these inputs alone, so a replay gets the same numbers.
 */
#include "play/game_origin.h"

namespace ne {

namespace {
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// FNV-1a, then a final mix so that neighbouring months give unrelated seeds.
uint64_t fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}
uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

bool valid_day(const std::string& day) {
    // The shape and digits are checked first, so the substrings exist and stoi cannot throw.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (day[i] < '0' || day[i] > '9') return false;
    int y = std::stoi(day.substr(0, 4)), m = std::stoi(day.substr(5, 2)), d = std::stoi(day.substr(8, 2));
    if (y < 2000 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2100-02-29 is refused: 2100 divides by 100 but not by 400.
    int days = kDays[m - 1] + (m == 2 && leap(y) ? 1 : 0);
    return d <= days;
}

bool valid_seed(const std::string& seed) {
    if (seed.empty() || seed.size() > 24) return false;
    for (char c : seed) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

uint64_t stream_seed(const GameOrigin& origin, Stream stream, int32_t month) {
    uint64_t h = 0xCBF29CE484222325ull;
    h = fnv(h, origin.is_daily() ? "day:" : "seed:");
    h = fnv(h, origin.key());
    h = fnv(h, std::string("|") + difficulty_name(origin.difficulty) + "|");
    // Mixing between stream and month keeps them from simply cancelling: with one XOR, 1 and 2
    // would equal 2 and 1.
    h = mix(h ^ static_cast<uint64_t>(stream));
    return mix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(month)));
}

}  // namespace ne
