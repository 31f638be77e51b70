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

    // Where a key's text lies in every catalogue, so that a caller asking for
    // the same keys again and again looks each up once.
    struct Place {
        std::string Text_manager::*field = nullptr;
        int position = -1;  // an entry of positions, when not a field
        bool found() const { return field != nullptr || position >= 0; }
        const std::string* in(const Text_manager& t) const {
            if (field) return &(t.*field);
            return position >= 0 ? &t.positions[static_cast<size_t>(position)] : nullptr;
        }
    };
    static Place place(std::string_view key);

    static const std::vector<std::string>& Lang();
};

// The resource name "Lang/<code>" of a stored language index; indexes outside
// 0..12 read the English file.
std::string language_resource(int index);
// The stored "Language", or 0 when none is stored.
int language_index(const ne::Prefs& prefs);
