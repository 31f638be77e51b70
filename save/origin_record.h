#pragma once
// Which day (or seed) and difficulty the saved game belongs to, with its moves,
// kept beside the save: its own small file beside the save file, its own key
// beside the web record. The save's formats know nothing of it.
#include <string>

namespace ne {
struct Services;
}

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

// Before a game is continued: sets the services' origin and moves from the
// record. No record is an ordinary game; a damaged one also (with the
// project-text key of the message in `why_key`, else empty), which the
// next save keeps aside before it replaces or removes it.
void read(ne::Services& sv, bool web, std::string& why_key);

}  // namespace origin_record
