#pragma once
// A game link: the address part that starts a daily or seeded game in any
// build, with the moves made so far when it replays one:
//   day=2026-12-25&d=normal[&v=1&m=MOVES]   or   seed=WORD&d=hard[...]
// The page's address carries it after "#"; anything up to a "#" is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "play/game_origin.h"
#include "play/move_log.h"

namespace ne {

// The version of the moves' encoding and of the game they replay.
constexpr int kLinkVersion = 1;
// Longer links are refused unread (a phone's address bar and a chat message
// both carry this much).
constexpr size_t kLinkLimit = 16384;

struct GameLink {
    GameOrigin origin;
    std::vector<Move> moves;
};

std::string link_text(const GameOrigin& origin, const std::vector<Move>& moves = {});

// The link, or nothing with the project-text key of what is wrong with it:
// "ne_link_too_long", "ne_link_other_version" or "ne_link_damaged".
// `limit` is the longest text taken: a shared link's, or the larger one of
// the record kept beside a save, which holds every move of a long game.
std::optional<GameLink> parse_link(const std::string& text, std::string& why_key, size_t limit = kLinkLimit);
constexpr size_t kRecordLimit = 8u << 20;

}  // namespace ne
