#pragma once
// The random streams of one game. An ordinary game draws everything from the
// one source, in the order it always had. A daily or seeded game splits it:
// the market (prices, economy, news, the invented histories) draws from a
// stream seeded afresh each month from the game's origin and the month, the
// player's own chances (job search, business result) from another, so that
// whatever a player does, every player of that game sees the same market.
#include <cstdint>

#include "play/game_origin.h"
#include "platform/random.h"

namespace ne {

class GameStreams {
public:
    GameStreams(Random& single, const GameOrigin& origin) : single_(single), origin_(origin) {}

    Random* market() { return origin_.shared_market() ? &market_ : &single_; }
    Random* player() { return origin_.shared_market() ? &player_ : &single_; }

    // A new game, before its histories are invented.
    void new_game();
    // Before the market of the month that shows the calendar's month `month`
    // (months since January 2018) moves on.
    void market_month(int32_t month);
    // The player's stream for the months between `month` and the next one:
    // at the start, after a load and after each month, so a continued game
    // draws what the uninterrupted one would have.
    void player_month(int32_t month);

private:
    Random& single_;
    const GameOrigin& origin_;
    Random market_, player_;
};

}  // namespace ne
