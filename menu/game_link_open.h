#pragma once
// Starting a daily or seeded game, and opening a game link: the game starts
// as New game would start it and the link's moves are made on the real
// screens, month by month, to where the sharer stopped.
#include <string>

#include "play/game_origin.h"
#include "play/replay.h"

namespace ne {
class App;
}

// What the game screen built next starts: a new game of that origin.
void prepare_game_of(ne::App& app, const ne::GameOrigin& origin);
// A new game of that origin (an ordinary one for a plain origin), as New game starts it.
void start_game_of(ne::App& app, const ne::GameOrigin& origin);

// What opening a link over a saved game answers until the player said yes:
// the key of the question (which names where the saved game will be kept).
constexpr const char* kLinkAsksFirst = "ne_link_replace_ask";

// What opening a link does over a saved game: the title screen asks (its
// control opens the link, replacing the game); the caller asks (the page,
// with its own question) or cannot (the console) and nothing is started; or
// the saved game is kept aside (save/replaced_game.h) and replaced.
enum class OverASave { title_asks, caller_asks, replace };

// What is done with a link's moves: they are replayed to where the sharer
// stopped, or the link's game is raced from its first month with the sharer's
// net worth beside the player's (the moves replayed away from the screen:
// lab::DayBots); or the player is asked first which, as over a saved game.
enum class LinkPlay { replay, race, ask };
// What opening a link with moves answers with LinkPlay::ask.
constexpr const char* kLinkChoiceFirst = "ne_link_choice_ask";

// Opens a link from the title screen (the page also from the game screen). A
// link that cannot be read changes nothing (no save, no record) and returns the
// project-text key of why; the screen on show says it. Over a saved game
// nothing is started unless `over` is replace: kLinkAsksFirst is returned. A
// saved game that cannot be kept is not replaced. `said`, when given, gets the
// player's words of the answer. A command the game refuses, or the game's end,
// stops the replay there: the game screen says where and why, and `outcome`,
// when given, gets it (play/replay.h). A link without moves is never asked
// about and never raced: it starts the market.
std::string open_game_link(ne::App& app, const std::string& link, OverASave over = OverASave::title_asks,
                           std::string* said = nullptr, ne::ReplayOutcome* outcome = nullptr,
                           LinkPlay play = LinkPlay::replay);

// The link of the game on the screen, with its moves; empty for an ordinary game.
std::string current_game_link(ne::App& app);
