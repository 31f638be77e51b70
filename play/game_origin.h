#pragma once
// Which game is being played: an ordinary one, the day's shared market, or a
// game started from a number or word. A daily or seeded game draws its market
// from its own stream, the same for every player of that day (or seed) and
// difficulty; an ordinary game keeps the one random source.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/difficulty.h"

namespace ne {

enum class GameKind { plain, daily, seeded };

struct GameOrigin {
    GameKind kind = GameKind::plain;
    std::string day;   // daily: the UTC date, "YYYY-MM-DD"
    std::string seed;  // seeded: the number or word, as typed (1..24 of [0-9A-Za-z_-])
    Difficulty difficulty = Difficulty::normal;

    bool shared_market() const { return kind != GameKind::plain; }
    bool is_daily() const { return kind == GameKind::daily; }
    bool is_seeded() const { return kind == GameKind::seeded; }
    // The day or the seed; empty for an ordinary game.
    const std::string& key() const { return kind == GameKind::daily ? day : seed; }
    bool operator==(const GameOrigin&) const = default;
};

// The day's bots' net worths at the end of their games of one origin, in the
// lab's order of policies, when they have been played.
struct DayPar {
    GameOrigin origin;
    std::vector<std::pair<std::string, int64_t>> bots;  // policy name, net worth
    // Each bot's net worth month by month from the start (month 0), in the
    // order of `bots`; empty when it was not kept.
    std::vector<std::vector<int64_t>> worths;
    bool of(const GameOrigin& o) const { return o.shared_market() && origin == o && !bots.empty(); }
};

// A shared link raced from its first month: the sharer's net worth month by
// month, from replaying the link's moves beside the player's game (nothing of
// the sharer's game is shown but this line).
struct LinkRace {
    std::string game_id;  // the player's game that races it
    std::string link;     // the sharer's game, with its moves
    // Month 0 onwards, as the sharer's own "Your life" had it; empty until replayed.
    std::vector<int64_t> worths;
    bool of(const std::string& id) const { return !id.empty() && id == game_id; }
    bool ready() const { return !worths.empty(); }
};

// A real calendar date in the form YYYY-MM-DD (years 2000..9999).
bool valid_day(const std::string& day);
// A seed as a game link carries it.
bool valid_seed(const std::string& seed);

// The seed of one stream of a shared-market game for one month: the market's
// (prices, economy, news, the new game's histories) or the player's (job
// search, business result). Nothing of it needs saving.
enum class Stream : uint32_t { market = 1, player = 2, history = 3 };
uint64_t stream_seed(const GameOrigin& origin, Stream stream, int32_t month);

}  // namespace ne
