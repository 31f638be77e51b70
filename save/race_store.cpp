/*
 * Keeps a short list of raced links in one side file, as JSON with the newest race last. Writing
 * goes through keep_race, which reads the list, changes it and writes it back whole;
 * read_kept_race reads the same list and picks one game's race. Both rely on races_from_json,
 * which takes the list entirely or not at all.
 */
#include "save/race_store.h"

#include <nlohmann/json.hpp>

#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/log.h"
#include "play/game_link.h"

const SideFile kRaceFile = {"Race.json", "Race", 1u << 20};

namespace {

const char* const kFormat = "nestegg-race";
// A life of the easiest difficulty is far shorter.
constexpr size_t kMonthsCap = 2400;

// Kinds are checked before any get, because the JSON library throws when a value is read as
// another type. An empty `worths` list passes.
std::optional<ne::LinkRace> race_from(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto game = j.find("game");
    const auto link = j.find("link");
    const auto worths = j.find("worths");
    if (game == j.end() || link == j.end() || worths == j.end() || !game->is_string() || !link->is_string() ||
        !worths->is_array() || worths->size() > kMonthsCap || game->get<std::string>().empty())
        return std::nullopt;
    std::string why;
    // Parsed only as a check: the link is kept as its text, and the caller gives its own reason
    // for a refusal.
    if (!ne::parse_link(link->get<std::string>(), why)) return std::nullopt;
    ne::LinkRace r;
    r.game_id = game->get<std::string>();
    r.link = link->get<std::string>();
    for (const auto& v : *worths) {
        // A number with a fraction part, even 5.0, refuses the whole race.
        if (!v.is_number_integer()) return std::nullopt;
        r.worths.push_back(v.get<int64_t>());
    }
    return r;
}

}  // namespace

std::string races_json(const std::vector<ne::LinkRace>& races) {
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const ne::LinkRace& r : races) list.push_back({{"game", r.game_id}, {"link", r.link}, {"worths", r.worths}});
    Json j = {{"format", kFormat}, {"version", 1}, {"races", list}};
    // With `replace`, bytes that are not valid UTF-8 become a replacement character; the default
    // handler would throw here.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<ne::LinkRace>> races_from_json(const std::string& text, ne::Wording& why) {
    nlohmann::json j;
    if (!side_json(text, kFormat, "it is not a list of raced links", j, why)) return std::nullopt;
    const auto races = j.find("races");
    if (races == j.end() || !races->is_array()) {
        why = ne::Wording::as_is("it has no list");
        return std::nullopt;
    }
    std::vector<ne::LinkRace> out;
    for (const auto& e : *races) {
        auto r = race_from(e);
        if (!r) {
            why = ne::Wording::as_is("one of its races is damaged");
            return std::nullopt;
        }
        out.push_back(std::move(*r));
    }
    return out;
}

std::optional<ne::LinkRace> read_kept_race(const ne::Services& sv, const std::string& game_id) {
    if (game_id.empty()) return std::nullopt;
    SideRead r = side_read(sv, kRaceFile);
    if (!r.text) return std::nullopt;
    ne::Wording why;
    auto races = races_from_json(*r.text, why);
    if (!races) {
        // Only a store of what can be replayed again: a damaged one is replaced.
        ne::warn("the raced links kept beside the save could not be read: " + ne::english(why));
        return std::nullopt;
    }
    // The list is local to this call, so the match can be moved out of it.
    for (ne::LinkRace& race : *races)
        if (race.of(game_id)) return std::move(race);
    return std::nullopt;
}

void keep_race(ne::Services& sv, const ne::LinkRace& race) {
    // A race without a game id must not be written: race_from refuses one, and that would make the
    // whole list unreadable.
    if (race.game_id.empty() || !sv.keep_records) return;
    std::vector<ne::LinkRace> races;
    SideRead r = side_read(sv, kRaceFile);
    ne::Wording why;
    // When the old list is absent or damaged, `races` stays empty and the write below starts a new
    // list.
    if (r.text)
        if (auto old = races_from_json(*r.text, why)) races = std::move(*old);
    // Erased before the append, so a game appears once and moves to the end: with A B C D kept,
    // keeping B gives A C D B, and keeping E gives B C D E.
    std::erase_if(races, [&](const ne::LinkRace& x) { return x.game_id == race.game_id; });
    races.push_back(race);
    while (races.size() > kRacesKept) races.erase(races.begin());
    if (!side_write(sv, kRaceFile, races_json(races), why))
        ne::warn("the raced link could not be kept beside the save: " + ne::english(why));
}
