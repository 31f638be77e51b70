// The balance lab: reproducible runs, policies that never press a control that
// refuses, wins that are real, and the report's percentiles.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "screens/app_setup.h"
#include "platform/log.h"
#include "screens/gameplay.h"
#include "tests/fuzz/game_session.h"
#include "headless/lab_game.h"
#include "tools/lab/report.h"
#include "tools/lab/runner.h"
#include "headless/strategies.h"
#include "tools/lab/svg_plot.h"

namespace {

int limit_months(lab::Difficulty d) {
    switch (d) {
        case lab::Difficulty::easy: return 528;
        case lab::Difficulty::normal: return 348;
        case lab::Difficulty::hard: return 228;
    }
    return 0;
}

// The game screen's widgets as a renderer receives them, without the ids,
// which differ between two screens.
std::string widgets(lab::GameRun& run) { return fuzz::without_ids(ui::tree_json(run.app().screen()->root())); }

class LabTest : public ::testing::Test {
protected:
    void SetUp() override { ne::set_log_quiet(true); }
};

TEST_F(LabTest, SameResultsWhateverTheThreads) {
    for (const char* strategy : {"random", "trader"}) {
        lab::RunPlan plan;
        plan.strategy = strategy;
        plan.seed = 42;
        plan.games = 8;
        plan.keep_worth = true;
        plan.threads = 1;
        auto one = lab::run_games(plan);
        plan.threads = 8;
        auto eight = lab::run_games(plan);
        ASSERT_EQ(one.size(), eight.size());
        for (size_t n = 0; n < one.size(); ++n) {
            SCOPED_TRACE(std::string(strategy) + " game " + std::to_string(n));
            EXPECT_EQ(one[n].end, eight[n].end);
            EXPECT_EQ(one[n].months, eight[n].months);
            EXPECT_EQ(one[n].cash, eight[n].cash);
            EXPECT_EQ(one[n].worth_by_month, eight[n].worth_by_month);
        }
        EXPECT_EQ(lab::json_text(42, 8, {lab::summarize(plan, one)}), lab::json_text(42, 8, {lab::summarize(plan, eight)}));
        // Different games of one run are different games.
        EXPECT_NE(one[0].worth_by_month, one[1].worth_by_month) << strategy;
    }
}

// Games played one after another on one reused game screen start and end as
// each does on a newly built title and game screen: the same objects, widgets
// (ids aside), preferences and results. A screen not put back completely would carry
// one game into the next.
TEST_F(LabTest, AReusedScreenPlaysLikeNewOnes) {
    lab::GameTable table;
    for (const char* strategy : {"idle", "saver", "trader", "gambler", "tycoon", "random"})
        for (lab::Difficulty d : {lab::Difficulty::easy, lab::Difficulty::hard})
            for (uint64_t n = 0; n < 2; ++n) {
                SCOPED_TRACE(std::string(strategy) + " " + lab::difficulty_name(d) + " game " + std::to_string(n));
                lab::GamePlan plan;
                plan.seed = lab::game_seed(17, n);
                plan.difficulty = d;
                plan.keep_worth = true;
                lab::GameRun fresh(plan, strategy);
                lab::GameRun reused(plan, strategy, &table);
                EXPECT_EQ(fresh.app().services().prefs->all(), reused.app().services().prefs->all());
                EXPECT_EQ(fresh.record(), reused.record());
                EXPECT_EQ(widgets(fresh), widgets(reused));
                while (fresh.step(1 << 20)) {
                }
                while (reused.step(1 << 20)) {
                }
                const lab::GameResult& a = fresh.result();
                const lab::GameResult& b = reused.result();
                EXPECT_EQ(a.end, b.end);
                EXPECT_EQ(a.months, b.months);
                EXPECT_EQ(a.cash, b.cash);
                EXPECT_EQ(a.net_worth, b.net_worth);
                EXPECT_EQ(a.bankruptcies, b.bankruptcies);
                EXPECT_EQ(a.refusals, b.refusals);
                EXPECT_EQ(a.worth_by_month, b.worth_by_month);
                EXPECT_EQ(fresh.record(), reused.record());
                EXPECT_EQ(widgets(fresh), widgets(reused));
                EXPECT_EQ(fresh.app().services().prefs->all(), reused.app().services().prefs->all());
            }
}

// The saves go into the game's own store and nothing reads them back, so how
// often they are made changes no result.
TEST_F(LabTest, SameResultsWhateverTheSaveCadence) {
    for (const char* strategy : {"tycoon", "random"}) {
        std::vector<std::string> texts;
        for (int every : {1, 0, 7}) {
            lab::RunPlan plan;
            plan.strategy = strategy;
            plan.seed = 11;
            plan.games = 3;
            plan.threads = 1;
            plan.keep_worth = true;
            plan.save_every = every;
            texts.push_back(lab::json_text(11, 3, {lab::summarize(plan, lab::run_games(plan))}));
        }
        EXPECT_EQ(texts[0], texts[1]) << strategy;
        EXPECT_EQ(texts[0], texts[2]) << strategy;
    }
}

// Every policy at every difficulty plays whole games to an end without once
// pressing a control that refuses.
TEST_F(LabTest, EveryPolicyPlaysToAnEndWithoutARefusal) {
    for (const std::string& strategy : lab::strategy_names())
        for (lab::Difficulty d : {lab::Difficulty::easy, lab::Difficulty::normal, lab::Difficulty::hard}) {
            SCOPED_TRACE(strategy + " " + lab::difficulty_name(d));
            lab::RunPlan plan;
            plan.strategy = strategy;
            plan.difficulty = d;
            plan.seed = 7;
            plan.games = 2;
            plan.threads = 2;
            for (const lab::GameResult& r : lab::run_games(plan)) {
                EXPECT_NE(r.end, lab::End::Playing);
                EXPECT_EQ(r.refusals, 0u);
                EXPECT_GE(r.months, 1);
                EXPECT_LE(r.months, limit_months(d));
                // The age limit comes at the end of the month of the birthday.
                if (r.end == lab::End::AgeLimit) {
                    EXPECT_EQ(r.months, limit_months(d));
                }
                if (r.end == lab::End::Won) {
                    EXPECT_GT(r.cash, 999999999);
                }
            }
        }
}

TEST_F(LabTest, AWonGameEndsWithCashOverTheLine) {
    // The trader wins easy games; take the first won one of a short run.
    lab::RunPlan plan;
    plan.strategy = "trader";
    plan.seed = 3;
    plan.games = 4;
    auto results = lab::run_games(plan);
    lab::RunSummary s = lab::summarize(plan, results);
    ASSERT_FALSE(s.won_games.empty());
    int n = s.won_games.front();
    lab::GamePlan g;
    g.seed = lab::game_seed(plan.seed, static_cast<uint64_t>(n));
    std::string record;
    lab::GameResult r = lab::play_game(g, "trader", &record);
    ASSERT_EQ(r.end, lab::End::Won);
    EXPECT_EQ(r.months, results[static_cast<size_t>(n)].months);
    auto j = nlohmann::json::parse(record);
    EXPECT_GT(j.at("gold").get<int64_t>(), 999999999);
    EXPECT_EQ(j.at("gold").get<int64_t>(), r.cash);
}

// The refusal count the policy test relies on does see a refusal.
TEST_F(LabTest, APlayerCountsWhatAControlRefuses) {
    ne::App app;
    ne::AppOptions opt;
    opt.platform = "web";
    opt.memory_prefs = true;
    opt.data_dir = "/";
    ASSERT_EQ(ne::setup_app(app, opt), "");
    app.start("title");
    app.frame();
    app.screen()->registry().find_op("Start_scene_contoler.Hard")->none();
    app.frame();
    app.frame();
    auto* g = dynamic_cast<GameplayScreen*>(app.screen());
    ASSERT_NE(g, nullptr);
    lab::Player p(*g);
    ASSERT_EQ(p.cash(), 0);
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"a purchase without cash", [&] { p.buy(2, 1); }},
        {"a deposit without cash", [&] { p.lend(100); }},
        {"a repayment without a loan", [&] { p.repay(100); }},
        {"a business without cash", [&] { p.open_business(0, 0); }},
    };
    uint32_t expected = 0;
    for (const Case& c : cases) {
        c.press();
        EXPECT_EQ(p.refusals(), ++expected) << c.what;
    }
    // Granted operations are no refusals: a loan, then a purchase with it.
    p.take_loan(60000);
    EXPECT_EQ(p.loaned(), 60000);
    EXPECT_EQ(p.buy(2, 10), 10);
    EXPECT_EQ(p.refusals(), expected);
    // A second loan while one is open is refused.
    p.take_loan(100);
    EXPECT_EQ(p.refusals(), expected + 1);
    EXPECT_EQ(p.loaned(), 60000);
}

TEST_F(LabTest, NearestRankPercentiles) {
    struct Case {
        std::vector<int64_t> values;
        lab::Percentiles want;
    };
    const Case cases[] = {
        {{}, {0, 0, 0}},
        {{5}, {5, 5, 5}},
        {{3, 1, 2}, {1, 2, 3}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 5, 9}},
        {{-7, 100, 0, 0}, {-7, 0, 100}},
    };
    for (const Case& c : cases) {
        lab::Percentiles p = lab::percentiles(c.values);
        EXPECT_EQ(p.p10, c.want.p10);
        EXPECT_EQ(p.p50, c.want.p50);
        EXPECT_EQ(p.p90, c.want.p90);
    }
}

// The figure stays a well-formed drawing with finite coordinates whatever the
// money: extremes both ways, a run with no months, several difficulties.
TEST_F(LabTest, TheFigureIsWellFormedForAnyMoney) {
    auto run = [](const char* strategy, lab::Difficulty d, std::vector<lab::WorthBand> band) {
        lab::RunSummary r;
        r.strategy = strategy;
        r.difficulty = d;
        r.games = 10;
        r.won = 3;
        r.band = std::move(band);
        return r;
    };
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    std::vector<lab::RunSummary> runs = {
        run("trader", lab::Difficulty::easy, {{0, 30000, 30000, 30000}, {1, lo, 0, hi}, {2, -5, 1, 2000000000}}),
        run("tycoon", lab::Difficulty::hard, {{0, 0, 0, 0}}),
        run("idle", lab::Difficulty::normal, {}),
    };
    std::string svg = lab::worth_svg(runs);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.c_str())) << svg.substr(0, 200);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    size_t lines = 0;
    for (pugi::xml_node n = doc.child("svg").child("polyline"); n; n = n.next_sibling("polyline")) ++lines;
    EXPECT_EQ(lines, 2u);  // the run without months draws no line
}

}  // namespace
