#pragma once
// The one entry point for every change to the game on the game screen: the
// controls, the console, the lab's policies, the day's bots and a link's
// replay all hand it a command (play/command.h).
//
// `check_command` changes nothing and answers whether the command may run, or
// the refusal in the player's words (the message panel the game shows for it).
// `issue_command` checks, shows that panel when refused, else runs the command
// through the game's own operations (Logic::Buy, Banking::Take_Loan, ...) and
// notes it in the move log when it changed the game.
#include <cstdint>
#include <string>
#include <string_view>

#include "play/command.h"

class GameplayScreen;
class Person;
class business_table_open;
namespace ui {
class Widget;
}

struct CommandAnswer {
    // Empty when the command ran. Else: "out_of_range" (a parameter or a
    // command the game screen cannot give now), "nothing" (it would change
    // nothing: a quantity of 0, the level already chosen), "game_over", or
    // "message" (the game's own refusal, shown in `panel`). One of these
    // words, never made: every command is answered, the lab's by the thousand.
    std::string_view code;
    ui::Widget* panel = nullptr;
    bool ran() const { return code.empty(); }
};

// Whether the game has ended (won, the age limit, illness, despair): no
// command runs any more.
bool game_over(GameplayScreen& s);

CommandAnswer check_command(GameplayScreen& s, const ne::Command& c);
CommandAnswer issue_command(GameplayScreen& s, const ne::Command& c);

// A refusal in the player's words: the message panel's text, or the game's
// line for a command out of range or after the end; empty for "nothing".
std::string refusal_text(GameplayScreen& s, const CommandAnswer& a);

// A spending category's level 0..4 (0 food, 1 healthcare, 2 housing, 3 leisure).
int32_t spending_level(const Person& p, int64_t category);
// The business window's opener: without a business its start panel comes up
// at the first type and size, chosen as commands, as the drop-downs choose them.
void open_business_window(GameplayScreen& s, business_table_open& t);
