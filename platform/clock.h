#pragma once
// The system's clock and its entropy. The game's own random source never draws
// from them (its draws must replay); names, dates and stamps do.
#include <cstdint>
#include <string>

namespace ne {

// Seconds since 1970-01-01 UTC by the system clock.
int64_t unix_time();
// Today's date in UTC, "YYYY-MM-DD".
std::string utc_today();
// 64 bits no one can foresee, from the system's entropy and the clock: for
// names that must differ between games, never for the game's draws.
uint64_t unpredictable_bits();

}  // namespace ne
