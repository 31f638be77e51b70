/*
 * Turns two embedded JSON texts into the licence list and words each part as one line for the
 * player. carried_licences fetches the texts and licences_from_json checks and filters them; both
 * give nothing when a required piece is missing. The language is chosen only in licence_part_line,
 * so the parsed list holds English words and keys side by side and does not depend on the
 * preferences.
 */
#include "menu/licences.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lang/project_texts.h"
#include "platform/resources.h"

namespace {

// A missing member and one that is not a string both read as empty, so a wrong type never throws
// here.
std::string field(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool known_key(const std::string& key) {
    if (key.empty()) return false;
    const auto& keys = ne::project_keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The words in the player's language when the list names them, else the list's English.
std::string said(const ne::Prefs* prefs, const std::string& key, const std::string& english, const std::string& package) {
    if (!known_key(key)) return english;
    return ne::project_text(prefs, ne::Wording::of(key, {{"package", package}}));
}

}  // namespace

std::optional<Release_licences> licences_from_json(std::string_view release, std::string_view credits) {
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // object and so fails the check below.
    const auto r = nlohmann::json::parse(release, nullptr, false);
    const auto c = nlohmann::json::parse(credits, nullptr, false);
    if (!r.is_object() || !c.is_object()) return std::nullopt;
    auto parts = c.find("parts");
    if (parts == c.end() || !parts->is_array()) return std::nullopt;
    Release_licences out;
    out.version = field(r, "version");
    out.homepage = field(r, "homepage");
    out.license = field(r, "license");
    for (const auto& p : *parts) {
        if (!p.is_object()) continue;
        auto builds = p.find("builds");
        if (builds == p.end() || !builds->is_array()) continue;
        // One matching build is enough: a part for web and console is kept, one for web alone is
        // skipped.
        const bool native = std::any_of(builds->begin(), builds->end(), [](const nlohmann::json& b) {
            return b.is_string() && (b.get<std::string>() == "desktop" || b.get<std::string>() == "console");
        });
        if (!native) continue;
        // The braces fill Licence_part in its declared order. Every member is a string, so a
        // swapped pair would still compile.
        out.parts.push_back({field(p, "name"), field(p, "how"), field(p, "copyright"), field(p, "license"),
                             field(p, "note"), field(p, "how_key"), field(p, "note_key"), field(p, "package")});
    }
    // A version and at least one native part are required; homepage and license may stay empty.
    if (out.version.empty() || out.parts.empty()) return std::nullopt;
    return out;
}

std::optional<Release_licences> carried_licences() {
    auto release = ne::text_resource("credits/release.json");
    auto credits = ne::text_resource("credits/credits.json");
    if (!release || !credits) return std::nullopt;
    return licences_from_json(*release, *credits);
}

// The year stays with the copyright sign on its line.
std::string licence_part_line(const ne::Prefs* prefs, const Licence_part& part) {
    std::string line = part.name + " (" + said(prefs, part.how_key, part.how, part.package) + "): \u00a9\u00a0" +
                       part.copyright + ". " + part.license + ".";
    if (!part.note.empty()) line += " " + said(prefs, part.note_key, part.note, part.package);
    return line;
}
