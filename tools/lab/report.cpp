/*
 * Boils the results of a run down to counts, percentiles and a month-by-month band of net worth,
 * then prints such summaries as a table or as JSON. summarize() comes first and is the only step
 * that reads single games; table_text() and json_text() work from its RunSummary alone. Both take
 * a negative first_win to mean that no game was won.
 */
#include "tools/lab/report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace lab {

// Takes its own copy because it sorts. No values give the Percentiles as constructed.
Percentiles percentiles(std::vector<int64_t> v) {
    Percentiles p;
    if (v.empty()) return p;
    std::sort(v.begin(), v.end());
    auto rank = [&](int pct) {
        size_t n = v.size();
        // Nearest rank, so the answer is one of the values and not a mean of two. For 7 values,
        // p10 is (70 + 99) / 100 = 1, the smallest, p50 is 449 / 100 = 4, the middle one, and p90
        // is 729 / 100 = 7, the largest.
        size_t k = (static_cast<size_t>(pct) * n + 99) / 100;  // ceil(pct * n / 100)
        return v[std::clamp<size_t>(k, 1, n) - 1];
    };
    p.p10 = rank(10);
    p.p50 = rank(50);
    p.p90 = rank(90);
    return p;
}

// The place of a result in the list is taken as its game number, so the list must be in game order
// for won_games to be right.
RunSummary summarize(const RunPlan& plan, const std::vector<GameResult>& results) {
    RunSummary s;
    s.strategy = plan.strategy;
    s.difficulty = plan.difficulty;
    s.games = static_cast<int>(results.size());
    std::vector<int64_t> months, cash, worth, wins;
    size_t longest = 0;
    for (size_t n = 0; n < results.size(); ++n) {
        const GameResult& r = results[n];
        switch (r.end) {
            case End::Won: ++s.won; break;
            case End::AgeLimit: ++s.age_limit; break;
            case End::Illness: ++s.illness; break;
            case End::Depression: ++s.depression; break;
            // Counted in games but under no end, so the shares of the ends need not add up to
            // 100%.
            case End::Playing: break;
        }
        s.bankruptcies += r.bankruptcies;
        if (r.bankruptcies > 0) ++s.bankrupt_games;
        s.months_total += r.months;
        s.months_max = std::max(s.months_max, r.months);
        s.refusals += r.refusals;
        months.push_back(r.months);
        cash.push_back(r.cash);
        worth.push_back(r.net_worth);
        if (r.end == End::Won) {
            // Taken from won games only, as the -1 of a game without a win month would become the
            // earliest win.
            wins.push_back(r.win_month);
            // Keeps the numbers of the first 20 won games, so the list stays short however many
            // are won.
            if (s.won_games.size() < 20) s.won_games.push_back(static_cast<int>(n));
        }
        longest = std::max(longest, r.worth_by_month.size());
    }
    s.months = percentiles(months);
    s.cash = percentiles(cash);
    s.net_worth = percentiles(worth);
    if (!wins.empty()) {
        s.first_win = static_cast<int32_t>(*std::min_element(wins.begin(), wins.end()));
        s.median_win = static_cast<int32_t>(percentiles(wins).p50);
    }
    // A twentieth of the games, at least one: 50 of 1000, and 1 of 19. Past the month that fewer
    // games reach, percentiles would rest on a few long lives.
    const size_t enough = std::max<size_t>(1, results.size() / 20);
    std::vector<int64_t> at;
    for (size_t m = 0; m < longest; ++m) {
        at.clear();
        for (const GameResult& r : results)
            if (m < r.worth_by_month.size()) at.push_back(r.worth_by_month[m]);
        // Stopping is enough: the number of games that reach month m can only fall as m grows, so
        // no later month would qualify.
        if (at.size() < enough) break;
        Percentiles p = percentiles(at);
        s.band.push_back({static_cast<int32_t>(m), p.p10, p.p50, p.p90});
    }
    return s;
}

// 999 stays "999", -2500 gives "-2.5k" and 1234567 gives "1.2M". The sign is turned after the
// conversion to double because the smallest int64_t has no positive counterpart.
std::string short_money(int64_t v) {
    const char* sign = v < 0 ? "-" : "";
    // Magnitude as a double: only for the text, exactness is not needed here.
    double a = v < 0 ? -static_cast<double>(v) : static_cast<double>(v);
    char buf[32];
    if (a < 1000) std::snprintf(buf, sizeof buf, "%s%.0f", sign, a);
    else if (a < 1e6) std::snprintf(buf, sizeof buf, "%s%.1fk", sign, a / 1e3);
    else if (a < 1e9) std::snprintf(buf, sizeof buf, "%s%.1fM", sign, a / 1e6);
    else std::snprintf(buf, sizeof buf, "%s%.2fB", sign, a / 1e9);
    return buf;
}

namespace {
// A run of no games shows 0.0% instead of dividing by zero.
std::string pct_text(int n, int total) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", total > 0 ? 100.0 * n / total : 0.0);
    return buf;
}
}  // namespace

std::string table_text(const std::vector<RunSummary>& runs) {
    std::string out;
    char line[512];
    // The widths here and in the row format below must be changed together, or the headings no
    // longer stand over their columns.
    std::snprintf(line, sizeof line, "%-8s %-6s %6s %7s %7s %7s %7s %7s %6s %22s %22s %9s\n", "strategy", "level",
                  "games", "won", "age", "ill", "sad", "bankr.", "months", "cash p10/p50/p90",
                  "net worth p10/p50/p90", "win 1st/50");
    out += line;
    for (const RunSummary& s : runs) {
        std::string cash = short_money(s.cash.p10) + "/" + short_money(s.cash.p50) + "/" + short_money(s.cash.p90);
        std::string worth =
            short_money(s.net_worth.p10) + "/" + short_money(s.net_worth.p50) + "/" + short_money(s.net_worth.p90);
        std::string win = s.first_win < 0 ? "-" : std::to_string(s.first_win) + "/" + std::to_string(s.median_win);
        double mean = s.games > 0 ? static_cast<double>(s.months_total) / s.games : 0.0;
        std::snprintf(line, sizeof line, "%-8s %-6s %6d %7s %7s %7s %7s %7s %6.1f %22s %22s %9s\n", s.strategy.c_str(),
                      difficulty_name(s.difficulty), s.games, pct_text(s.won, s.games).c_str(),
                      pct_text(s.age_limit, s.games).c_str(), pct_text(s.illness, s.games).c_str(),
                      pct_text(s.depression, s.games).c_str(), pct_text(s.bankrupt_games, s.games).c_str(), mean,
                      cash.c_str(), worth.c_str(), win.c_str());
        out += line;
    }
    return out;
}

// ordered_json keeps the keys in the order they are set. The games at the top is the number asked
// for; the one in each run is the number of results summarized.
std::string json_text(uint64_t seed, int games, const std::vector<RunSummary>& runs) {
    using nlohmann::ordered_json;
    auto pct = [](const Percentiles& p) { return ordered_json{{"p10", p.p10}, {"p50", p.p50}, {"p90", p.p90}}; };
    ordered_json j;
    j["seed"] = seed;
    j["games"] = games;
    ordered_json list = ordered_json::array();
    for (const RunSummary& s : runs) {
        ordered_json r;
        r["strategy"] = s.strategy;
        r["difficulty"] = difficulty_name(s.difficulty);
        r["games"] = s.games;
        r["won"] = s.won;
        r["lost_age_limit"] = s.age_limit;
        r["lost_illness"] = s.illness;
        r["lost_depression"] = s.depression;
        r["bankruptcies"] = s.bankruptcies;
        r["bankrupt_games"] = s.bankrupt_games;
        r["months"] = {{"total", s.months_total}, {"max", s.months_max}, {"p10", s.months.p10},
                       {"p50", s.months.p50}, {"p90", s.months.p90}};
        r["final_cash"] = pct(s.cash);
        r["final_net_worth"] = pct(s.net_worth);
        // null and not -1, so that a reader cannot take "no win" for a month.
        r["first_win_month"] = s.first_win < 0 ? ordered_json(nullptr) : ordered_json(s.first_win);
        r["median_win_month"] = s.median_win < 0 ? ordered_json(nullptr) : ordered_json(s.median_win);
        r["refused_operations"] = s.refusals;
        r["won_games"] = s.won_games;
        list.push_back(std::move(r));
    }
    j["runs"] = std::move(list);
    return j.dump(2) + "\n";
}

}  // namespace lab
