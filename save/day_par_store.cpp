/*
 * Keeps the bots' results of recent shared markets in one JSON side file, oldest first. keep_par
 * reads the list, replaces or adds one market and writes the whole list back; read_kept_par looks
 * one up by its origin. Reading is all or nothing: a single bad entry discards the list, which
 * costs only playing the bots again.
 */
#include "save/day_par_store.h"

#include <nlohmann/json.hpp>

#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/log.h"

const SideFile kDayParFile = {"DayPar.json", "Day_par", 1u << 20};

namespace {

const char* const kFormat = "nestegg-day-par";
// Indexed by GameKind, so the order must follow the enum. par_from accepts only the last two.
const char* const kKinds[] = {"plain", "daily", "seeded"};
// A life of the easiest difficulty is far shorter.
constexpr size_t kMonthsCap = 2400;

std::optional<ne::DayPar> par_from(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    ne::DayPar p;
    const auto kind = j.find("kind");
    const auto key = j.find("key");
    const auto diff = j.find("difficulty");
    const auto bots = j.find("bots");
    // The missing members are tested first, because an end iterator must not be dereferenced for
    // the type checks.
    if (kind == j.end() || key == j.end() || diff == j.end() || bots == j.end() || !kind->is_string() ||
        !key->is_string() || !diff->is_string() || !bots->is_array())
        return std::nullopt;
    // The key is checked by the rule of its kind, so a date that is not in the calendar or a
    // malformed seed refuses the entry.
    if (*kind == "daily" && ne::valid_day(key->get<std::string>())) {
        p.origin.kind = ne::GameKind::daily;
        p.origin.day = key->get<std::string>();
    } else if (*kind == "seeded" && ne::valid_seed(key->get<std::string>())) {
        p.origin.kind = ne::GameKind::seeded;
        p.origin.seed = key->get<std::string>();
    } else {
        return std::nullopt;
    }
    auto d = ne::difficulty_from_name(diff->get<std::string>());
    if (!d) return std::nullopt;
    p.origin.difficulty = *d;
    for (const auto& b : *bots) {
        if (!b.is_object()) return std::nullopt;
        const auto name = b.find("name");
        const auto worth = b.find("worth");
        const auto worths = b.find("worths");
        // The list of monthly worths must be present but may be empty, which means it was not
        // kept.
        if (name == b.end() || worth == b.end() || worths == b.end() || !name->is_string() ||
            !worth->is_number_integer() || !worths->is_array() || worths->size() > kMonthsCap)
            return std::nullopt;
        std::vector<int64_t> w;
        for (const auto& v : *worths) {
            if (!v.is_number_integer()) return std::nullopt;
            w.push_back(v.get<int64_t>());
        }
        // Both lists grow together, so worths[i] belongs to bots[i].
        p.bots.emplace_back(name->get<std::string>(), worth->get<int64_t>());
        p.worths.push_back(std::move(w));
    }
    if (p.bots.empty()) return std::nullopt;
    return p;
}

}  // namespace

std::string day_pars_json(const std::vector<ne::DayPar>& pars) {
    using Json = nlohmann::ordered_json;
    // Made an array explicitly, since a default JSON value would be written as null when there are
    // no markets, and reading demands an array.
    Json list = Json::array();
    for (const ne::DayPar& p : pars) {
        Json bots = Json::array();
        for (size_t i = 0; i < p.bots.size(); ++i) {
            // A par without monthly worths still gets an empty list for each bot, because par_from
            // requires the member.
            Json worths = i < p.worths.size() ? Json(p.worths[i]) : Json::array();
            bots.push_back({{"name", p.bots[i].first}, {"worth", p.bots[i].second}, {"worths", worths}});
        }
        list.push_back({{"kind", kKinds[static_cast<int>(p.origin.kind)]},
                        {"key", p.origin.key()},
                        {"difficulty", ne::difficulty_name(p.origin.difficulty)},
                        {"bots", bots}});
    }
    Json j = {{"format", kFormat}, {"version", 1}, {"pars", list}};
    // Compact, on one line. Bytes that are not valid UTF-8 are replaced, where the library's
    // default would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<ne::DayPar>> day_pars_from_json(const std::string& text, ne::Wording& why) {
    nlohmann::json j;
    if (!side_json(text, kFormat, "it is not a list of the day's bots", j, why)) return std::nullopt;
    const auto pars = j.find("pars");
    if (pars == j.end() || !pars->is_array()) {
        why = ne::Wording::as_is("it has no list");
        return std::nullopt;
    }
    std::vector<ne::DayPar> out;
    for (const auto& e : *pars) {
        auto p = par_from(e);
        if (!p) {
            why = ne::Wording::as_is("one of its markets is damaged");
            return std::nullopt;
        }
        out.push_back(std::move(*p));
    }
    return out;
}

std::optional<ne::DayPar> read_kept_par(const ne::Services& sv, const ne::GameOrigin& origin) {
    if (!origin.shared_market()) return std::nullopt;
    SideRead r = side_read(sv, kDayParFile);
    if (!r.text) return std::nullopt;
    ne::Wording why;
    auto pars = day_pars_from_json(*r.text, why);
    if (!pars) {
        // Only a store of what can be played again: a damaged one is replaced.
        ne::warn("the day's bots kept beside the save could not be read: " + ne::english(why));
        return std::nullopt;
    }
    // The match covers kind, day, seed and difficulty, so the same day at another difficulty is
    // another market.
    for (ne::DayPar& p : *pars)
        if (p.origin == origin) return std::move(p);
    return std::nullopt;
}

// The par needs at least one bot, as an entry without any would make the next read refuse the
// whole list.
void keep_par(ne::Services& sv, const ne::DayPar& par) {
    if (!par.origin.shared_market() || !sv.keep_records) return;
    std::vector<ne::DayPar> pars;
    SideRead r = side_read(sv, kDayParFile);
    ne::Wording why;
    // If the old text cannot be read, the list starts empty and the new text holds this par alone.
    if (r.text)
        if (auto old = day_pars_from_json(*r.text, why)) pars = std::move(*old);
    // Removing the old entry first keeps origins unique and makes this one the newest: with A B C
    // D kept, keeping B gives A C D B, and keeping E next drops A.
    std::erase_if(pars, [&](const ne::DayPar& p) { return p.origin == par.origin; });
    pars.push_back(par);
    while (pars.size() > kDayParsKept) pars.erase(pars.begin());
    if (!side_write(sv, kDayParFile, day_pars_json(pars), why))
        ne::warn("the day's bots could not be kept beside the save: " + ne::english(why));
}
