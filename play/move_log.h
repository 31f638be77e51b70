#pragma once
// A shared-market game's moves: the commands that changed the game, in order,
// so that a link can carry the game and any later release replay it. Opening
// and closing panels, help, scrolling and the settings change no game and add
// nothing.
#include <cstddef>
#include <vector>

#include "play/command.h"

namespace ne {

class MoveLog {
public:
    // Recording runs while a shared-market game is on the game screen.
    bool recording = false;
    std::vector<Command> commands;
    // False when the game's earlier moves are not known (a record written by
    // an earlier release in a form no longer replayed): its link then starts
    // the game afresh instead of replaying a part of it.
    bool complete = true;

    void clear() {
        commands.clear();
        complete = true;
    }
    void note(const Command& c) {
        if (recording) commands.push_back(c);
    }
};

}  // namespace ne
