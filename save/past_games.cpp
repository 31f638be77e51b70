// The past games: their order, their cap and their JSON and CSV forms.
#include "save/past_games.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <nlohmann/json.hpp>

#include "core/assets.h"
#include "core/difficulty.h"
#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"

const SideFile kPastGamesFile = {"PastGames.json", "Past_games", 4u << 20};

namespace {

const char* const kFormat = "nestegg-past-games";
// The words accepted as a result. past_games_from_json() refuses a whole list for one unknown
// word, so taking a word out makes lists that hold it unreadable.
const char* const kResults[] = {"win", "age", "illness", "depression"};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so that a leap day falls at its end; January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, year 369 of the era, day 306
    // of the year, and 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division rounds towards zero, so a negative year is shifted first to land in the era below.
    // An era is 400 years, or 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3 - 0) / 365 gives year 369 of the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 0 to 9 are March to December, and 10 and 11 are January
    // and February, which fall in the next calendar year.
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

// Years 1970..9999: anything else is not a time the game wrote.
constexpr int64_t kLatest = 253402300799;  // 9999-12-31T23:59:59Z

}  // namespace

std::string time_text(int64_t t) {
    // Keeps the year at four digits and the remainder below from being negative, so what is
    // written can be read back by parse_time(). 90061 gives day 1 and 3661 seconds:
    // 1970-01-02T01:01:01Z.
    t = std::clamp<int64_t>(t, 0, kLatest);
    int64_t y, m, d;
    civil_from_days(t / 86400, y, m, d);
    const int64_t s = t % 86400;
    char buf[64];  // room for any int, so the compiler sees nothing cut
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d), static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return buf;
}

namespace {

// Reads exactly n digits from `at`, with no sign or space allowed. On false, `out` may hold part
// of the number. Callers ask for at most 4 digits, so it cannot overflow.
bool digits(const std::string& s, size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool parse_day(const std::string& s, int64_t& days) {
    int y, m, d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(s, 0, 4, y) || !digits(s, 5, 2, m) ||
        !digits(s, 8, 2, d))
        return false;
    // The range of m matters before the conversion, whose formula expects a real month; a day too
    // large for its month is caught by the round trip below.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    days = days_from_civil(y, m, d);
    int64_t yy, mm, dd;
    civil_from_days(days, yy, mm, dd);
    // An impossible day rolls over when converted: 2026-02-30 comes back as 2026-03-02, so the
    // month no longer agrees.
    return yy == y && mm == m && dd == d;  // 2026-02-30 is no day
}

bool parse_time(const std::string& s, int64_t& t) {
    int64_t days;
    int h, mi, se;
    // The length and the separators are fixed, so fractions of a second and offsets other than Z
    // are refused; parse_day() checks the two dashes.
    if (s.size() != 20 || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != 'Z') return false;
    if (!parse_day(s.substr(0, 10), days) || !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se))
        return false;
    if (h > 23 || mi > 59 || se > 59) return false;
    t = days * 86400 + h * 3600 + mi * 60 + se;
    return true;
}

// The size is taken from the array, so a word added to kResults is accepted without a change here.
template <size_t N>
bool one_of(const std::string& s, const char* const (&list)[N]) {
    for (const char* c : list)
        if (s == c) return true;
    return false;
}

// The same characters and length as usable_id() in save/origin_record.cpp.
bool plain_id(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')) return false;
    return true;
}

// The higher net worth wins, then the fewer months, then the later end. Full ties are false both
// ways, as sorting requires, and leave the order to the caller.
bool better(const PastGame& a, const PastGame& b) {
    if (a.net_worth != b.net_worth) return a.net_worth > b.net_worth;
    if (a.months != b.months) return a.months < b.months;
    return a.played > b.played;
}

// A text cell as spreadsheets read it safely: one that a spreadsheet would
// run as a formula (it begins with = + - @, a tab or a carriage return) gets
// a single quote before it, and such a cell, like one holding a comma, a
// quote or a line end, is quoted.
std::string csv_field(const std::string& s) {
    const bool formula = !s.empty() && std::string_view("=+-@\t\r").find(s[0]) != std::string_view::npos;
    if (!formula && s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = formula ? "\"'" : "\"";
    // A quote inside the cell is doubled. For example, =1+2 becomes "'=1+2" with its quotes, and
    // a,b becomes "a,b".
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool is_past_result(const std::string& r) { return one_of(r, kResults); }

// An age limit that matches no difficulty gets kOtherDifficulty, which the reader accepts beside
// the known names.
std::string difficulty_of(int32_t age_limit) {
    const auto d = ne::difficulty_of_age_limit(age_limit);
    return d ? ne::difficulty_name(*d) : kOtherDifficulty;
}

// An asset is named in the record by its holding's name.
std::string asset_key(int32_t asset) {
    // An unknown number gives an empty key, which the JSON reader accepts as a game without a best
    // asset.
    const AssetRow* a = asset_row(asset);
    return a ? a->holding_name : "";
}

int32_t asset_of_key(const std::string& key) {
    for (const AssetRow& a : kAssetTable)
        if (key == a.holding_name) return a.number;
    // 0 means no asset has this name; past_games_from_json() relies on it to refuse the game.
    return 0;
}

bool PastGames::has(const std::string& id) const {
    return std::any_of(games.begin(), games.end(), [&](const PastGame& g) { return g.id == id; });
}

// Refuses an id already held and leaves the list as it was. Over the cap, games go from the front,
// whatever their time, so the list should stay in the order the games ended.
bool PastGames::add(PastGame g) {
    if (has(g.id)) return false;
    games.push_back(std::move(g));
    if (games.size() > kPastGamesCap) games.erase(games.begin(), games.end() - kPastGamesCap);
    return true;
}

PastGames::Merged PastGames::merge(const PastGames& other) {
    Merged m;
    std::vector<const PastGame*> fresh;
    for (const PastGame& g : other.games) {
        // Also looks among the new ones, so a game that `other` holds twice is added once and
        // counted as held the second time. Held, added and left out together make up the size of
        // `other`.
        if (has(g.id) || std::any_of(fresh.begin(), fresh.end(), [&](const PastGame* f) { return f->id == g.id; }))
            ++m.held;
        else
            fresh.push_back(&g);
    }
    // The player's own games all stay; the room left goes to the newest of
    // the others.
    const size_t room = games.size() >= kPastGamesCap ? 0 : kPastGamesCap - games.size();
    // Newest first, so that the cut below drops the oldest. With room for 2 and 5 new games, the 2
    // latest are added and 3 are left out.
    std::stable_sort(fresh.begin(), fresh.end(), [](const PastGame* a, const PastGame* b) { return a->played > b->played; });
    m.added = std::min(room, fresh.size());
    m.left_out = fresh.size() - m.added;
    // The pointers lead into other.games, not into the list that grows here, so push_back cannot
    // leave them dangling. If `other` is this very list, every game is held and nothing is added.
    for (size_t i = 0; i < m.added; ++i) games.push_back(*fresh[i]);
    // The order they ended in, whichever list they came from.
    std::stable_sort(games.begin(), games.end(), [](const PastGame& a, const PastGame& b) { return a.played < b.played; });
    return m;
}

std::string merged_text(const ne::Prefs* prefs, const PastGames::Merged& m) {
    std::string out = ne::project_text(prefs, "ne_past_imported", std::to_string(m.added));
    if (m.left_out > 0)
        out += " " + ne::project_text(prefs, ne::Wording::of("ne_past_left_out", {{"count", std::to_string(m.left_out)},
                                                                                 {"cap", std::to_string(kPastGamesCap)}}));
    return out;
}

std::vector<const PastGame*> best_first(const PastGames& p) {
    // The pointers lead into `p`, which must outlive the result and not change while it is used;
    // the same goes for days_best().
    std::vector<const PastGame*> out;
    for (const PastGame& g : p.games) out.push_back(&g);
    std::stable_sort(out.begin(), out.end(), [](const PastGame* a, const PastGame* b) { return better(*a, *b); });
    return out;
}

std::vector<const PastGame*> days_best(const PastGames& p) {
    std::map<std::string, const PastGame*> best;
    for (const PastGame& g : p.games) {
        if (g.day.empty()) continue;
        auto it = best.find(g.day);
        // better() is strict, so of two games equal in everything it compares, the one earlier in
        // the list stays the day's best.
        if (it == best.end() || better(g, *it->second)) best[g.day] = &g;
    }
    std::vector<const PastGame*> out;
    // Days are written year first, so the map's text order is their date order, and walking it
    // backwards puts the latest day first.
    for (auto it = best.rbegin(); it != best.rend(); ++it) out.push_back(it->second);
    return out;
}

std::string past_games_json(const PastGames& p) {
    using Json = nlohmann::ordered_json;
    Json games = Json::array();
    for (const PastGame& g : p.games) {
        Json j;
        j["id"] = g.id;
        j["played"] = time_text(g.played);
        j["difficulty"] = g.difficulty;
        // Day and seed are left out when empty; the reader takes a missing one as empty.
        if (!g.day.empty()) j["day"] = g.day;
        if (!g.seed.empty()) j["seed"] = g.seed;
        j["result"] = g.result;
        j["months"] = g.months;
        j["age"] = g.age;
        j["cash"] = g.cash;
        j["net_worth"] = g.net_worth;
        j["best_asset"] = g.best_asset;
        j["best_gain"] = g.best_gain;
        // A place below 1 means the game has none. Both keys are left out then, as the reader
        // refuses a place below 1.
        if (g.par_place > 0) {
            j["par_place"] = g.par_place;
            j["par_count"] = g.par_count;
        }
        // Negative months mean there is no later state to store; the reader likewise accepts no
        // months below 0.
        if (g.later.months >= 0) j["later"] = {{"months", g.later.months}, {"cash", g.later.cash}, {"net_worth", g.later.net_worth}};
        games.push_back(std::move(j));
    }
    Json out;
    out["format"] = kFormat;
    out["version"] = 1;
    out["games"] = std::move(games);
    // Bytes that are not valid UTF-8 are replaced; with the library's default handling dump()
    // would throw and the list could not be written.
    return out.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string past_games_csv(const PastGames& p) {
    // The columns must keep the order of the row built below. The id, the place among the bots and
    // the later state are not exported.
    std::string out = "played,difficulty,day,seed,result,months,age,cash,net_worth,best_asset,best_gain\r\n";
    for (const PastGame* g : best_first(p)) {
        // Figures skip csv_field(), because a negative one such as -500 starts with a sign that
        // would get a quote and turn it into text.
        out += time_text(g->played) + "," + g->difficulty + "," + csv_field(g->day) + "," +
               csv_field(g->seed) + "," + g->result + "," +
               std::to_string(g->months) + "," + std::to_string(g->age) + "," + std::to_string(g->cash) + "," +
               std::to_string(g->net_worth) + "," + csv_field(g->best_asset) + "," + std::to_string(g->best_gain) +
               "\r\n";
    }
    return out;
}

// All or nothing: the first unsound game refuses the whole list, with the reason in `why`, and no
// games are returned.
std::optional<PastGames> past_games_from_json(const std::string& text, ne::Wording& why) {
    auto fail = [&](std::string reason) {
        why = ne::Wording::as_is(std::move(reason));
        return std::nullopt;
    };
    nlohmann::json j;
    if (!side_json(text, kFormat, "it is not a list of past games", j, why)) return std::nullopt;
    if (!j.contains("games") || !j["games"].is_array()) return fail("it holds no games");
    PastGames out;
    size_t n = 0;
    for (const auto& e : j["games"]) {
        // Counted from 1, so a fault in the first entry is told as "game 1".
        ++n;
        const std::string at = "game " + std::to_string(n);
        if (!e.is_object()) return fail(at + " is not a record");
        // A missing key is an error only when `need` is set, and then `v` keeps its value. A key
        // that is there must be a string of at most 64 bytes, needed or not.
        auto str = [&](const char* k, std::string& v, bool need) {
            auto it = e.find(k);
            if (it == e.end()) return !need;
            if (!it->is_string() || it->get_ref<const std::string&>().size() > 64) return false;
            v = it->get<std::string>();
            return true;
        };
        auto int_in = [&](const char* k, auto& v, int64_t lo, int64_t hi) {
            auto it = e.find(k);
            if (it == e.end() || !it->is_number_integer()) return false;
            // Must come before the signed read: 9223372036854775808 would turn into the lowest
            // int64_t and pass a check whose range is the full one. A number with a fraction part,
            // even 12.0, was refused above.
            if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
            int64_t x = it->get<int64_t>();
            if (x < lo || x > hi) return false;
            // The range was checked against the bounds given, so narrowing to the field's type
            // loses nothing as long as those bounds fit it.
            v = static_cast<std::remove_reference_t<decltype(v)>>(x);
            return true;
        };
        PastGame g;
        std::string played;
        if (!str("id", g.id, true) || !plain_id(g.id)) return fail(at + " has no sound id");
        if (!str("played", played, true) || !parse_time(played, g.played)) return fail(at + " has no sound time");
        if (!str("difficulty", g.difficulty, true) || !(ne::difficulty_from_name(g.difficulty) || g.difficulty == kOtherDifficulty))
            return fail(at + " has an unknown difficulty");
        // Only takes the converted day, which is not used; the text itself is what the game keeps.
        int64_t dd;
        if (!str("day", g.day, false) || (!g.day.empty() && !parse_day(g.day, dd))) return fail(at + " has no sound day");
        if (!str("seed", g.seed, false) || g.seed.size() > 24 || (!g.seed.empty() && !plain_id(g.seed)))
            return fail(at + " has no sound seed");
        if (!str("result", g.result, true) || !is_past_result(g.result)) return fail(at + " has an unknown result");
        if (!int_in("months", g.months, 0, INT32_MAX) || !int_in("age", g.age, 0, INT32_MAX) ||
            !int_in("cash", g.cash, INT64_MIN, INT64_MAX) || !int_in("net_worth", g.net_worth, INT64_MIN, INT64_MAX) ||
            !int_in("best_gain", g.best_gain, INT64_MIN, INT64_MAX))
            return fail(at + " has a figure out of range");
        if (!str("best_asset", g.best_asset, true) || (!g.best_asset.empty() && asset_of_key(g.best_asset) == 0))
            return fail(at + " has an unknown asset");
        // Lists written before the day's bots were placed have no place.
        if (e.contains("par_place") &&
            (!int_in("par_count", g.par_count, 1, 100) || !int_in("par_place", g.par_place, 1, g.par_count)))
            return fail(at + " has a place out of range");
        // An optional part, but once the key is there all three figures are needed; a value that
        // is not an object fails at the first of them.
        if (auto it = e.find("later"); it != e.end()) {
            const auto& l = *it;
            auto int_of = [&](const char* k, auto& v, int64_t lo, int64_t hi) {
                auto f = l.is_object() ? l.find(k) : l.end();
                if (f == l.end() || !f->is_number_integer()) return false;
                if (f->is_number_unsigned() && f->template get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
                const int64_t x = f->template get<int64_t>();
                if (x < lo || x > hi) return false;
                v = static_cast<std::remove_reference_t<decltype(v)>>(x);
                return true;
            };
            if (!int_of("months", g.later.months, 0, INT32_MAX) || !int_of("cash", g.later.cash, INT64_MIN, INT64_MAX) ||
                !int_of("net_worth", g.later.net_worth, INT64_MIN, INT64_MAX))
                return fail(at + " has a figure out of range");
        }
        // add() refuses an id already held, which here makes the list unsound. It also applies the
        // cap, so a longer list keeps its last games.
        if (!out.add(std::move(g))) return fail(at + " is there twice");
    }
    return out;
}

PastGames read_past_games(ne::Services& sv, std::string& problem, PastUse use) {
    problem.clear();
    SideRead r = side_read(sv, kPastGamesFile);
    // Starts as the reason of a failed read; when there is a text that does not parse,
    // past_games_from_json() puts its own reason here.
    ne::Wording why = r.why;
    if (r.text) {
        if (auto p = past_games_from_json(*r.text, why)) return std::move(*p);
    } else if (!r.failed()) {
        // Nothing is stored yet: an empty list with `problem` empty, which is how a caller tells
        // it from a list that could not be read.
        return {};
    }
    const ne::Prefs* prefs = sv.prefs.get();
    const std::string reason = ne::project_text(prefs, why);
    if (use == PastUse::list) {
        // A listing leaves the file where it is: only what writes a new list
        // keeps the old one aside.
        problem = ne::project_text(prefs, ne::Wording::of("ne_past_unreadable_left",
                                                          {{"reason", reason}, {"file", side_place(sv, kPastGamesFile)}}));
        return {};
    }
    // Kept aside, so the next game that ends starts a new list without losing it.
    ne::Wording kept_why;
    std::string kept;
    problem = ne::project_text(prefs, "ne_past_unreadable", reason) + " ";
    if (side_keep_bad(sv, kPastGamesFile, kept, kept_why))
        problem += ne::project_text(prefs, ne::Wording::of("ne_side_kept", {{"file", kept}}));
    else
        problem += ne::project_text(prefs, kept_why);
    // The list is empty whether or not the old one could be kept aside; `problem` tells which it
    // was.
    return {};
}
