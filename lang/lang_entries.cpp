/*
 * Parses a language file's xml into a flat list of names and keeps it per thread and resource, so
 * that a call parses only when the fetched text differs from the text kept.
 */
#include "lang/lang_entries.h"

#include <map>

#include "platform/resources.h"
#include "platform/xml.h"

namespace ne {

LangEntries lang_entries_of(std::string_view xml) {
    LangEntries e;
    e.ok = xml_visit(
        xml,
        [&e](std::string_view element, std::optional<std::string_view> name) {
            e.items.emplace_back(std::string(element),
                                 name ? std::optional<std::string>(std::string(*name)) : std::nullopt);
        },
        &e.error);
    // Elements visited before the error are dropped, so a broken file never gives half a language.
    if (!e.ok) e.items.clear();
    return e;
}

const LangEntries* lang_entries(std::string_view resource) {
    auto text = text_resource(resource);
    if (!text) return nullptr;
    struct Read {
        std::string text;  // what was read: a resource handed over again may differ
        LangEntries entries;
    };
    thread_local std::map<std::string, Read, std::less<>> cache;
    auto it = cache.find(resource);
    if (it == cache.end()) it = cache.emplace(std::string(resource), Read{}).first;
    else if (it->second.text == *text) return &it->second.entries;
    it->second.text = std::string(*text);
    it->second.entries = lang_entries_of(*text);
    thread_local uint64_t readings = 0;
    // Numbers start at 1, so 0 marks entries that came straight from lang_entries_of.
    it->second.entries.reading = ++readings;
    return &it->second.entries;
}

}  // namespace ne
