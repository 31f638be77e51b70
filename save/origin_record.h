#pragma once
// Which day (or seed) and difficulty the saved game belongs to, with its moves,
// kept beside the save: its own small file beside the save file, its own key
// beside the web record. The save's formats know nothing of it.
#include <optional>
#include <string>

#include "play/game_origin.h"

namespace ne {
struct Services;
}
struct LifeHistory;

namespace origin_record {

constexpr const char* kKey = "Game_origin";
std::string file_path(const std::string& data_dir);

// After a month was saved: the record of a daily or seeded game is written
// (when it changed), an ordinary game's old record removed. A failure is
// warned about; the game goes on and the save stays as it is.
void write(ne::Services& sv, bool web);

// Where a damaged note is kept when the next save would replace it: the
// first free of Game_origin.txt.bad, .bad-2, ... (the store's key likewise).
std::string kept_place(const ne::Services& sv, bool web);

// Before a game is continued: sets the services' origin, moves and game id
// from the record. No record is an ordinary game; a damaged one also (with the
// project-text key of the message in `why_key`, else empty), which the next
// save keeps aside before it replaces or removes it.
void read(ne::Services& sv, bool web, std::string& why_key);

// The record's text: the id of the game it belongs to, then the game's link.
std::string text(const std::string& game_id, const std::string& link);

// Whether the origin read beside a continued save belongs to it: of the save's
// difficulty and of the same game, the record naming the id of the save's own
// picture (`own`: the life history whose last month is the save's month, none
// when there is no such picture). A record written before records named their
// game is taken only when all else agrees: the picture holds the record's day
// (or seed) and no other. Empty when it belongs, else the project-text key of
// what the player is told; the game then goes on as an ordinary one.
std::string mismatch(const ne::GameOrigin& origin, const std::string& record_id,
                     std::optional<ne::Difficulty> save_difficulty, const LifeHistory* own);

}  // namespace origin_record
