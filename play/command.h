#pragma once
// Every change a player can make to a game, as a value: a kind and up to two
// whole-number parameters. The game screen's controls, the console, the lab's
// policies, the day's bots and a link's replay all build one and hand it to the
// game screen's one entry point (screens/gameplay_commands.h), which checks it
// and runs it through the game's own operations.
//
// Each kind has a stable number and name: links and logs carry the number, the
// console the name. A number is never reused; a changed command gets a new one
// and the old one's reader stays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ne {

enum class CommandKind : uint8_t {
    next_month = 1,     // the next-month control
    buy = 2,            // asset 1..N, quantity
    sell = 3,           // asset 1..N, quantity
    forecast = 4,       // the coin's forecast
    loan = 5,           // amount
    repay = 6,          // amount
    deposit = 7,        // amount
    business_type = 8,  // type 0..4 (the start panel's drop-down)
    business_size = 9,  // size 0..4 (the start panel's drop-down)
    open_business = 10, // type 0..4, size 0..4
    upgrade = 11,       // quality: 0 stability, 1 profit, 2 loss
    sell_business = 12,
    spending = 13,      // category (0 food, 1 healthcare, 2 housing, 3 leisure), level 0..4
    find_job = 14,
    quit_job = 15,
    resume = 16,        // the game was left for the title and continued from its save
};

struct Command {
    CommandKind kind = CommandKind::next_month;
    int64_t a = 0;
    int64_t b = 0;
    bool operator==(const Command&) const = default;
};

struct CommandInfo {
    CommandKind kind;
    const char* name;    // the console's word
    int params;          // 0, 1 or 2
    const char* usage;   // what the parameters are, for the console's help
};

// Every command, in the order of their numbers.
const std::vector<CommandInfo>& command_list();
const CommandInfo* command_info(CommandKind kind);
const CommandInfo* command_named(std::string_view name);

// "buy 3 120": the console's form.
std::string command_text(const Command& c);

// Commands as URL-safe text ([A-Za-z0-9_-]) and back. Reading stops at the
// first thing that is not a command of this set: nothing is returned, and
// `bad_at` (when given) tells which command it was. Parameters are read as
// they are written; whether they fit the game is the entry point's question.
std::string encode_commands(const std::vector<Command>& commands);
std::optional<std::vector<Command>> decode_commands(std::string_view text, size_t* bad_at = nullptr);

}  // namespace ne
