#pragma once
// Texts the game adds to its text catalogue (notices, load messages, the
// desktop's lines), read from the chosen language file under keys that start
// with "ne_". A file that lacks a key gives the English text, so an older or
// a damaged language file never leaves a notice blank.
#include <string>
#include <string_view>
#include <vector>

#include "platform/player_texts.h"

namespace ne {
class Prefs;

// The text of `key` in the language the preferences choose (English without
// preferences), with "{0}" replaced by `arg`.
std::string project_text(const Prefs* prefs, std::string_view key, std::string_view arg = {});
// A message put into words in the language the preferences choose (English
// without preferences); marks that name other keys are said in that language
// too.
std::string project_text(const Prefs* prefs, const Wording& w);
// The text of `key` in the language file of `index`, or the English fallback.
std::string project_text_in(int index, std::string_view key);
// Every project key, for the language files' tests.
const std::vector<std::string_view>& project_keys();

}  // namespace ne
