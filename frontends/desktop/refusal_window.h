#pragma once
// A game started from the menu has no terminal to read its standard error:
// when it cannot start (another copy holds the data folder, the folder cannot
// be used), it says why in a small window of its own and waits for OK.
#include <string>

namespace ne {
class Prefs;
}

namespace desk {

// Shows `message` with an OK button, both in the language of `lang`, until
// the player closes it. False when no window could be opened.
bool show_refusal(const std::string& message, const ne::Prefs* lang);

}  // namespace desk
