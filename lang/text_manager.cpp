#include "lang/text_manager.h"

#include <map>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/xml.h"

thread_local std::string Text_manager::filename;

namespace {

// Where a key's text goes: a field, or an entry of positions.
struct Slot {
    std::string Text_manager::*field = nullptr;
    int position = -1;
};

const std::map<std::string_view, Slot>& slots() {
    static const std::map<std::string_view, Slot> table = [] {
        std::map<std::string_view, Slot> t;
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
    if (!prefs.HasKey("Language")) return 0;
    return prefs.GetInt("Language", 0);
}

std::string language_resource(int index) {
    const auto& codes = Text_manager::Lang();
    if (index < 0 || index >= static_cast<int>(codes.size())) index = 0;
    return "Lang/" + codes[static_cast<size_t>(index)];
}

void Text_manager::LoadText(const ne::Prefs& prefs) {
    filename = language_resource(language_index(prefs));
    auto res = ne::text_resource(filename);
    if (!res) {
        positions = {};
        ne::warn("language file " + filename + " is missing; texts stay empty");
        return;
    }
    ReadText(*res);
}

bool Text_manager::ReadText(std::string_view xml) {
    positions = {};
    const auto& table = slots();
    std::string err;
    bool ok = ne::xml_visit(
        xml,
        [&](std::string_view element, std::optional<std::string_view> name) {
            auto it = table.find(element);
            if (it == table.end()) return;
            std::string value = name ? std::string(*name) : std::string();
            if (it->second.field) this->*(it->second.field) = std::move(value);
            else positions[static_cast<size_t>(it->second.position)] = std::move(value);
        },
        &err);
    if (!ok) ne::warn("language file " + filename + " is not well-formed (" + err + "); texts stay empty");
    return ok;
}

const std::string* Text_manager::find(std::string_view key) const {
    const auto& table = slots();
    auto it = table.find(key);
    if (it == table.end()) return nullptr;
    if (it->second.field) return &(this->*(it->second.field));
    return &positions[static_cast<size_t>(it->second.position)];
}
