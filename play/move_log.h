#pragma once
// A shared-market game's moves: every input the player made on the game
// screen, in order, so that a link can carry the game and any build replay
// it. A widget is named by its place in the screen's tree (child indices from
// the root), which is the same in every build for the same game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace ne {

class App;

enum class MoveOp : uint8_t { click = 0, slide = 1, toggle = 2, choose = 3, close = 4, enter = 5, escape = 6, reload = 7 };

struct Move {
    MoveOp op = MoveOp::click;
    std::vector<uint32_t> path;  // click, slide, toggle, choose, close
    float value = 0;             // slide: the value; toggle: 0/1; choose: the index
    bool operator==(const Move&) const = default;
};

class MoveLog {
public:
    // Recording runs while a shared-market game is on the game screen.
    bool recording = false;
    std::vector<Move> moves;

    void clear() {
        moves.clear();
        coalesced_from_.reset();
    }
    // Notes an input on widget `id` of the current screen before it is made;
    // returns whether something was noted (to take back if the input is refused).
    bool note(App& app, MoveOp op, uint64_t id = 0, float value = 0);
    void take_back(bool noted) {
        if (!noted || moves.empty()) return;
        if (coalesced_from_) moves.back().value = *coalesced_from_;  // a refused drag keeps the value before it
        else moves.pop_back();
        coalesced_from_.reset();
    }

private:
    std::optional<float> coalesced_from_;
};

// The moves as URL-safe text ([A-Za-z0-9_-]) and back; nothing on damage.
std::string encode_moves(const std::vector<Move>& moves);
std::optional<std::vector<Move>> decode_moves(const std::string& text);

std::vector<uint32_t> path_of(const ui::Widget& root, const ui::Widget& w);
ui::Widget* widget_at(ui::Widget& root, const std::vector<uint32_t>& path);

// Makes one move on the current screen as the player's input would, then runs
// the frames it needs. Empty when done, else why it could not be made.
std::string apply_move(App& app, const Move& m);

}  // namespace ne
