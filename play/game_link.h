#pragma once
// A game link: the address part that starts a daily or seeded game in any
// build, with the commands made so far when it replays one:
//   day=2026-12-25&d=normal[&v=2&m=COMMANDS]   or   seed=WORD&d=hard[...]
// The page's address carries it after "#"; anything up to a "#" is skipped.
// "v" names the command set the moves are written in (play/command.h); each
// version's reader is kept, so a link replays the same in every later release.
// Version 1 carried raw inputs on the screen's widgets and is no longer read.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "play/command.h"
#include "play/game_origin.h"

namespace ne {

// The version links are written in.
constexpr int kLinkVersion = 2;
// Longer links are refused unread (a phone's address bar and a chat message
// both carry this much).
constexpr size_t kLinkLimit = 16384;

struct GameLink {
    GameOrigin origin;
    std::vector<Command> commands;
    // A version 1 record's moves were skipped (see read_record).
    bool moves_skipped = false;
};

std::string link_text(const GameOrigin& origin, const std::vector<Command>& commands = {});

// The link, or nothing with the project-text key of what is wrong with it:
// "ne_link_too_long", "ne_link_old_version" (version 1), "ne_link_other_version"
// (a later one) or "ne_link_damaged". `limit` is the longest text taken: a
// shared link's, or the larger one of the record kept beside a save, which
// holds every move of a long game.
std::optional<GameLink> parse_link(const std::string& text, std::string& why_key, size_t limit = kLinkLimit);
constexpr size_t kRecordLimit = 8u << 20;

// The record kept beside a save: a link, read as parse_link reads it, except
// that one of version 1 keeps its game (day or seed and difficulty) with its
// moves skipped, so a game saved by an earlier release goes on as it was.
std::optional<GameLink> read_record(const std::string& text, std::string& why_key);

}  // namespace ne
