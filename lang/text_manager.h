#pragma once
// The game screen's text catalogue: one text per key of the chosen language.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ne {
class Prefs;
struct LangEntries;
}

class Text_manager {
public:
    Text_manager();

    // One field per key; the same table drives the reading loop.
#define TEXT_KEY(k) std::string k;
#include "lang/text_keys.def"
#undef TEXT_KEY
    std::array<std::string, 6> positions{};

    // Per thread: each game running on its own thread reads its own language.
    static thread_local std::string filename;

    // Chooses the language from the preferences and fills the catalogue.
    void LoadText(const ne::Prefs& prefs);
    // The reading loop over one resource's text; false when it was not read
    // (nothing is set then, and positions holds six empty entries).
    bool ReadText(std::string_view xml);
    // The same over a file already read.
    bool Apply(const ne::LangEntries& entries);

    // Looks an entry up by key name, the six job keys included (nullptr for an
    // unknown key).
    const std::string* find(std::string_view key) const;

    static const std::vector<std::string>& Lang();
};

// The resource name "Lang/<code>" of a stored language index; indexes outside
// 0..12 read the English file.
std::string language_resource(int index);
// The stored "Language", or 0 when none is stored.
int language_index(const ne::Prefs& prefs);
