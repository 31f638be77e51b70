/*
 * Sums up a game's final state and ranks a net worth against the day's bots. The summary walks the
 * asset table once, reading holdings through Logic::asset, and gathers the worth and the best and
 * worst gains in the same pass. The two ranking functions take the net worth as a plain number, so
 * they need only the bots and not the game objects.
 */
#include "core/end_result.h"

#include <vector>

#include "lang/project_texts.h"
#include "play/game_origin.h"

#include "bank/banking.h"
#include "business/business.h"
#include "core/date.h"
#include "core/assets.h"
#include "core/logic.h"
#include "person/person.h"
#include "platform/safe_math.h"

EndResult end_result(Logic& log, const Date& date, const Banking& bank, const Business& bus, const Person& pers) {
    EndResult r;
    r.age = pers.age;
    // Year 2020 with mon 3 gives 27; a date before 2018 counts as 0 months.
    int64_t months = (static_cast<int64_t>(date.year) - 2018) * 12 + date.mon;
    r.months_played = ne::sat_i32(months < 0 ? 0 : months);
    r.cash = log.gold;
    int64_t worth = log.gold;
    for (const AssetRow& entry : kAssetTable) {
        const int32_t n = entry.number;
        Logic::AssetRef a = log.asset(n);
        // Skipping empty holdings here keeps them out of the best and worst choice as well as the
        // count.
        if (a.holding == nullptr || *a.holding < 1) continue;
        worth = ne::sat_add(worth, ne::sat_mul(*a.holding, *a.price));
        int64_t gain = ne::sat_mul(*a.holding, static_cast<int64_t>(*a.price) - *a.average);
        // The first held asset is taken whatever its gain. Without that, a player with only losses
        // would never beat the initial 0 and would have no best asset. On a tie the earlier table
        // row stays.
        if (r.assets_held == 0 || gain > r.best_earned) {
            r.best_asset = n;
            r.best_earned = gain;
        }
        if (r.assets_held == 0 || gain < r.worst_earned) {
            r.worst_asset = n;
            r.worst_earned = gain;
        }
        // Must come after both tests, which read 0 as "nothing held so far".
        ++r.assets_held;
    }
    if (bus.business_open) worth = ne::sat_add(worth, bus.sell_price);
    worth = ne::sat_add(worth, bank.lended);
    worth = ne::sat_sub(worth, bank.loaned);
    r.net_worth = worth;
    return r;
}

// With bots at 100, 200 and 300, a worth of 250 is ahead of the 200 bot and behind the 300 one. A
// worth of 200 is level with the second, which replaces the "ahead" part, and still behind the
// third.
std::string standing_text(const ne::DayPar& par, int64_t net_worth, const ne::Prefs* prefs) {
    // The nearest bot below the player, the nearest above, and any level with.
    using Bot = std::pair<std::string, int64_t>;
    const Bot *below = nullptr, *above = nullptr, *level = nullptr;
    for (const Bot& b : par.bots) {
        if (b.second < net_worth && (below == nullptr || b.second > below->second)) below = &b;
        if (b.second > net_worth && (above == nullptr || b.second < above->second)) above = &b;
        if (b.second == net_worth && level == nullptr) level = &b;
    }
    auto name = [&](const Bot& b) { return ne::project_text(prefs, "ne_bot_" + b.first); };
    std::vector<std::string> parts;
    if (level) parts.push_back(ne::project_text(prefs, "ne_par_level", name(*level)));
    else if (below) parts.push_back(ne::project_text(prefs, "ne_par_ahead", name(*below)));
    if (above) parts.push_back(ne::project_text(prefs, "ne_par_behind", name(*above)));
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}

// Only strictly richer bots push the place down: among 300, 200, 200 and 100, a worth of 200 is
// second.
int32_t par_place(const ne::DayPar& par, int64_t net_worth) {
    if (par.bots.empty()) return 0;
    int32_t place = 1;
    for (const auto& b : par.bots)
        if (b.second > net_worth) ++place;
    return place;
}
