/*
 * Reseeds a shared-market game's streams from its origin, a purpose and the month; for an ordinary
 * game each call does nothing.
 */
#include "play/game_streams.h"

namespace ne {

void GameStreams::new_game() {
    if (!origin_.shared_market()) return;
    market_.reseed(stream_seed(origin_, Stream::history, 0));
    player_month(0);
}

void GameStreams::market_month(int32_t month) {
    if (origin_.shared_market()) market_.reseed(stream_seed(origin_, Stream::market, month));
}

void GameStreams::player_month(int32_t month) {
    if (origin_.shared_market()) player_.reseed(stream_seed(origin_, Stream::player, month));
}

}  // namespace ne
