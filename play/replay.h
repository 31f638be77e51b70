#pragma once
// Replaying a game's commands on the game screen, as a link does. Defined by
// the game screen (screens/gameplay_commands.cpp), which alone runs commands.
#include <cstddef>
#include <string>
#include <vector>

#include "play/command.h"

namespace ne {

class App;

// Where and why a replay stopped. `done` commands of `total` were made; when
// they were not all made, `stopped_at` is the index of the one that was not
// (done == stopped_at), `code` says why in a word and `why_key` is the
// project-text key of the player's message ("ne_link_replay_stopped", with
// {done} and {all} the counts and {reason} the refusal's own text in
// `refusal`, the game's own words).
//   code: "refused"    the game refused the command (out of range, no cash, ...)
//         "game_over"  the game had ended before the commands did
//         "no_game"    the game screen was not there to play on
struct ReplayOutcome {
    size_t done = 0;
    size_t total = 0;
    size_t stopped_at = 0;
    std::string code;
    std::string why_key;
    std::string refusal;
    bool complete() const { return code.empty(); }
};

// Makes the commands on the game screen in order, each as its control would,
// running the frames it needs; stops at the first that the game refuses and
// at the game's end. It never leaves the game screen except to continue the
// game from its save when a "resume" says the player did.
ReplayOutcome replay_commands(App& app, const std::vector<Command>& commands);

}  // namespace ne
