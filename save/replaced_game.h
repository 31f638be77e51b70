#pragma once
// A saved game that another one replaces (an import, a game link or a day
// opened over it) is kept aside, with the record of its day and its picture,
// under names no later replacement takes: "Save.txt.replaced", then
// "Save.txt.replaced-2", "-3"... beside the save (in the browser's store the
// keys "Save_string.replaced", "Save_string.replaced-2"...).
#include <string>

#include "platform/player_texts.h"

namespace ne {
struct Services;
class Prefs;
}  // namespace ne

// A saved game is there: the save file, or in the web build the record.
bool saved_game_present(const ne::Services& sv);
// Where the next replaced save goes: its path, or its key in the store.
std::string replaced_place(const ne::Services& sv);
// Moves the saved game aside (nothing to do is done); `place` says where the
// save went. False, with the reason, when the save could not be kept: then
// nothing was moved and it must not be replaced.
bool keep_replaced_game(ne::Services& sv, std::string& place, ne::Wording& why);
// The store's first free key for a replaced record (the page's Import).
std::string free_replaced_key(const ne::Prefs& prefs);
