#pragma once
// Texts the game adds to its text catalogue (notices, load messages, the
// desktop's lines), read from the chosen language file under keys that start
// with "ne_". A file that lacks a key gives the English text, so an older or
// a damaged language file never leaves a notice blank.
#include <cstdint>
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
// A count said in the language the preferences choose: the text of `base`
// followed by the plural form that language gives `n` ("_one", "_few",
// "_many" or "_other"), with "{0}" replaced by the number.
std::string project_count(const Prefs* prefs, std::string_view base, int64_t n);
// The plural form of `n` in the language of `index`: "one", "few", "many" or "other".
const char* plural_form(int index, int64_t n);
// The text of `key` in the language file of `index`, or the English fallback.
std::string project_text_in(int index, std::string_view key);
// Every project key, for the language files' tests.
const std::vector<std::string_view>& project_keys();

// A project text that a refresh writes every frame: read once per language,
// split where its "{0}" goes, and put together in a room of its own, so that
// writing it again makes no new text. The same as project_text_in(index, key)
// with "{0}" replaced by `arg`.
class ProjectLine {
public:
    explicit ProjectLine(std::string_view key) : key_(key) {}
    // Good until the next call.
    const std::string& in(int index, std::string_view arg = {});

private:
    std::string_view key_;
    int index_ = -1;
    std::string text_;
    size_t arg_at_ = std::string::npos;
    std::string out_;
};

}  // namespace ne
