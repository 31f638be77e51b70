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

// Opens a link from the title screen. A link that cannot be read changes
// nothing (no save, no record) and returns the project-text key of why; the
// title screen shows that message. A command the game refuses, or the game's
// end, stops the replay there (warned on standard error); `outcome`, when
// given, says where and why.
std::string open_game_link(ne::App& app, const std::string& link, ne::ReplayOutcome* outcome = nullptr);

// The link of the game on the screen, with its moves; empty for an ordinary game.
std::string current_game_link(ne::App& app);
