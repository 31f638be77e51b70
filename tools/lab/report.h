#pragma once
// What a run of games came to: counts of each end, percentiles of the final
// cash and net worth, the months of the wins, and the net worth band by month.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lab/runner.h"

namespace lab {

struct Percentiles {
    int64_t p10 = 0, p50 = 0, p90 = 0;
};

// Nearest-rank percentiles; all zero for no values.
Percentiles percentiles(std::vector<int64_t> values);

struct WorthBand {
    int32_t month = 0;
    int64_t p10 = 0, p50 = 0, p90 = 0;
};

struct RunSummary {
    std::string strategy;
    Difficulty difficulty = Difficulty::easy;
    int games = 0;
    int won = 0, age_limit = 0, illness = 0, depression = 0;
    int64_t bankruptcies = 0;
    int bankrupt_games = 0;  // games with at least one
    int64_t months_total = 0;
    int32_t months_max = 0;
    Percentiles months, cash, net_worth;
    int32_t first_win = -1;  // earliest month of a win in the run
    int32_t median_win = -1;
    uint64_t refusals = 0;
    std::vector<int> won_games;  // numbers of the first won games, for --dump
    // Net worth of the games still playing, month by month, while at least
    // one game in twenty still plays.
    std::vector<WorthBand> band;
};

RunSummary summarize(const RunPlan& plan, const std::vector<GameResult>& results);

// The table for standard output, one line per run.
std::string table_text(const std::vector<RunSummary>& runs);
// The JSON record of --out: the run settings and every run's figures (no
// timings, so equal runs give equal texts).
std::string json_text(uint64_t seed, int games, const std::vector<RunSummary>& runs);
// Money in a short form for the table: 950, 12.3k, 4.5M, 1.2B, with "-".
std::string short_money(int64_t v);

}  // namespace lab
