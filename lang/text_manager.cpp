/*
 * Fills a catalogue object with the texts of the chosen language and finds them again by key.
 * LoadText picks the file from the preferences and takes its parsed entries, ReadText parses a
 * text it is given, and both hand over to Apply, which sends each known element to a field or to
 * an entry of `positions`. Apply and place() use the same key table, so reading and looking up
 * agree on where a text lies.
 */
#include "lang/text_manager.h"

#include <unordered_map>

#include "lang/lang_entries.h"
#include "platform/log.h"
#include "platform/prefs.h"

thread_local std::string Text_manager::filename;

namespace {

using Slot = Text_manager::Place;

// Hashed: every new game looks up each element of its language file here.
const std::unordered_map<std::string_view, Slot>& slots() {
    static const std::unordered_map<std::string_view, Slot> table = [] {
        std::unordered_map<std::string_view, Slot> t;
// A TEXT_KEY leads to the member of its own name, a POSITION_KEY to an index; the null field tells
// the second kind from the first.
#define TEXT_KEY(k) t[#k] = Slot{&Text_manager::k, -1};
#define POSITION_KEY(k, i) t[#k] = Slot{nullptr, i};
#include "lang/text_keys.def"
#undef POSITION_KEY
#undef TEXT_KEY
        return t;
    }();
    return table;
}

}  // namespace

Text_manager::Text_manager() = default;

const std::vector<std::string>& Text_manager::Lang() {
    static const std::vector<std::string> codes = {"EN", "rus", "ukr", "DE", "GE", "TU", "PL",
                                                   "FR", "ES", "PT", "ID", "IT", "UZ"};
    return codes;
}

int language_index(const ne::Prefs& prefs) {
    // Asked several times a frame; read again only when the store changed.
    thread_local uint64_t stamp = 0;
    thread_local int index = 0;
    if (prefs.stamp() != stamp) {
        // One look-up: a missing key and one of another type both read as 0.
        static const std::string key = "Language";
        index = prefs.GetInt(key, 0);
        stamp = prefs.stamp();
    }
    return index;
}

std::string language_resource(int index) {
    const auto& codes = Text_manager::Lang();
    // Index 3 gives "Lang/DE", while -1 and 13 both fall back to "Lang/EN".
    if (index < 0 || index >= static_cast<int>(codes.size())) index = 0;
    return "Lang/" + codes[static_cast<size_t>(index)];
}

void Text_manager::LoadText(const ne::Prefs& prefs) {
    filename = language_resource(language_index(prefs));
    const ne::LangEntries* entries = ne::lang_entries(filename);
    if (!entries) {
        positions = {};
        ne::warn("language file " + filename + " is missing; texts stay empty");
        return;
    }
    Apply(*entries);
}

bool Text_manager::ReadText(std::string_view xml) { return Apply(ne::lang_entries_of(xml)); }

bool Text_manager::Apply(const ne::LangEntries& entries) {
    // Cleared before the check, so a failed read leaves six empty job texts.
    positions = {};
    if (!entries.ok) {
        ne::warn("language file " + filename + " is not well-formed (" + entries.error + "); texts stay empty");
        return false;
    }
    const auto& table = slots();
    for (const auto& [element, name] : entries.items) {
        auto it = table.find(element);
        if (it == table.end()) continue;
        std::string& to = it->second.field ? this->*(it->second.field) : positions[static_cast<size_t>(it->second.position)];
        // An element without the attribute empties its text, and of two elements with the same key
        // the later one stands.
        if (name) to = *name;
        else to.clear();
    }
    return true;
}

Text_manager::Place Text_manager::place(std::string_view key) {
    const auto& table = slots();
    auto it = table.find(key);
    // A default Place has no field and position -1, so its in() gives the nullptr that find()
    // returns for an unknown key.
    return it == table.end() ? Place{} : it->second;
}

const std::string* Text_manager::find(std::string_view key) const { return place(key).in(*this); }
