#pragma once
// Starting a daily or seeded game, and opening a game link: the game starts
// as New game would start it and the link's moves are made on the real
// screens, month by month, to where the sharer stopped.
#include <string>

#include "play/game_origin.h"

namespace ne {
class App;
}

// What the game screen built next starts: a new game of that origin.
void prepare_game_of(ne::App& app, const ne::GameOrigin& origin);
// A new game of that origin (an ordinary one for a plain origin), as New game starts it.
void start_game_of(ne::App& app, const ne::GameOrigin& origin);

// Opens a link from the title screen. A link that cannot be read changes
// nothing (no save, no record) and returns the project-text key of why; the
// title screen shows that message. Moves that no longer fit the game stop the
// replay where they fail (warned on standard error).
std::string open_game_link(ne::App& app, const std::string& link);

// The link of the game on the screen, with its moves; empty for an ordinary game.
std::string current_game_link(ne::App& app);
