// Market news, the analysts' line and the news overview.
#include <gtest/gtest.h>

#include "tests/game_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/logic.h"
#include "frontends/console.h"
#include "lang/text_manager.h"
#include "news/closing_news.h"
#include "news/news_display.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/gameplay.h"

namespace {

// Drives news_display without a screen: SetUp wires it to a Logic, a text table, a label and a
// random source owned by the fixture. Tests queue the numbers to be drawn, call GenerateNews and
// read the effect (-1, 0 or 1) from log and the turns left from the counters in news.
class NewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both pointers lead to the same Logic, so the effects written and the economy index read
        // belong to one game state.
        news.Logic_ = &log;
        news.log = &log;
        news.text = &text;
        news.random = &rnd;
        news.eindex_display = &line;
    }
    // Eleven rolls (btc first), then the duration draws.
    void queue(std::initializer_list<float> rolls, std::initializer_list<float> durations = {}) {
        // The count must be exactly eleven: with fewer, a duration would be taken as a roll, and
        // with more, a roll as a duration. The assertion leaves only this helper, not the calling
        // test.
        ASSERT_EQ(rolls.size(), 11u);
        for (float v : rolls) rnd.queue(v);
        for (float v : durations) rnd.queue(v);
    }
    // Rolls of .5 lie between the thresholds and begin nothing, so no duration needs queuing.
    void quiet_turn() { queue({.5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f}); }

    Logic log;
    Text_manager text;
    ne::Random rnd;
    news_display news;
    ui::Label line{"eindex_display"};
};

// Good news needs a roll above 0.9f and bad news one below 0.1f; the thresholds themselves begin
// nothing. nextafter supplies the neighbouring float on the far side, the closest value that must
// already count.
TEST_F(NewsTest, BeginsOnlyStrictlyBeyondTheThresholds) {
    const float above = std::nextafter(0.9f, 1.0f);
    const float below = std::nextafter(0.1f, 0.0f);
    struct Case {
        float roll;
        int32_t effect;
    } cases[] = {{0.9f, 0}, {above, 1}, {1.0f, 1}, {0.1f, 0}, {below, -1}, {0.0f, -1}, {0.5f, 0}};
    for (const auto& c : cases) {
        // Effect and counter are cleared together, because an item left from the case before would
        // still be running and this case's roll would be ignored.
        log.btc_news = 0;
        news.btc_news_count = 0;
        queue({c.roll, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f}, {0.0f});
        news.GenerateNews();
        EXPECT_EQ(log.btc_news, c.effect) << c.roll;
        // A begun item takes exactly one duration draw.
        EXPECT_EQ(rnd.queued(), c.effect != 0 ? 0u : 1u) << c.roll;
        // A duration draw of 0.0 gives the shortest item, one turn. Where nothing began, the
        // counter keeps the 0 set above.
        EXPECT_EQ(news.btc_news_count, c.effect != 0 ? 1 : 0);
        while (rnd.queued() > 0) rnd.value();
    }
}

TEST_F(NewsTest, RollsComeFirstThenDurationsInProcessingOrder) {
    // Items begin for cotton (index 1), oil (index 3) and finance (index 10);
    // oil is processed before barley and sugar although its asset number is 6.
    queue({.5f, .95f, .5f, .05f, .5f, .5f, .5f, .5f, .5f, .5f, 1.0f}, {0.0f, 1.0f, 0.999f});
    news.GenerateNews();
    // chances keeps the turn's rolls by roll index, so these lines tell a misplaced roll from a
    // wrong decision about it.
    EXPECT_FLOAT_EQ(news.chances[1], .95f);
    EXPECT_FLOAT_EQ(news.chances[3], .05f);
    EXPECT_FLOAT_EQ(news.chances[10], 1.0f);
    EXPECT_EQ(log.cotton_news, 1);
    EXPECT_EQ(news.cotton_news_count, 1);
    EXPECT_EQ(log.oil_news, -1);
    EXPECT_EQ(news.oil_new_count, 3);  // only a duration draw of exactly 3
    EXPECT_EQ(log.finance_news, 1);
    EXPECT_EQ(news.fin_news_count, 2);
    EXPECT_EQ(log.btc_news + log.Gold_news + log.sugar_news + log.barley_news + log.steel_news + log.it_news +
                  log.logistics_news + log.production_news,
              0);
    EXPECT_EQ(rnd.queued(), 0u);
    // Eleven rolls plus one duration for each of the three items begun makes 14.
    EXPECT_EQ(rnd.draws(), 14u);
}

// Rolls alternate between 1 and 0, so even indexes expect good news and odd ones bad. Eleven
// durations are queued because eleven items begin.
TEST_F(NewsTest, AllElevenAssetsCanHaveNewsAtOnce) {
    queue({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    news.GenerateNews();
    // Listed in roll order, oil at index 3 and sugar at index 5, so that got[i] answers roll i.
    const int32_t got[] = {log.btc_news, log.cotton_news, log.Gold_news, log.oil_news,
                           log.barley_news, log.sugar_news, log.steel_news, log.it_news,
                           log.logistics_news, log.production_news, log.finance_news};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], i % 2 == 0 ? 1 : -1) << i;
}

// Traces one item through its life: the counter goes 2, 1, 0, and the effect is cleared in the
// turn that reaches 0. A new item can begin only in the turn after that.
TEST_F(NewsTest, AnItemRunsDownAndItsLastTurnBeginsNothing) {
    // Begins with a counter of 2.
    queue({.95f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f}, {0.75f});
    // The draw of 0.75 falls in the middle band of durations and gives two turns.
    news.GenerateNews();
    ASSERT_EQ(log.btc_news, 1);
    ASSERT_EQ(news.btc_news_count, 2);
    // Still running after one turn, whatever the roll.
    queue({.05f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f});
    news.GenerateNews();
    // The roll of .05 would have begun bad news for an idle asset; the running item keeps its +1
    // and only its counter drops.
    EXPECT_EQ(log.btc_news, 1);
    EXPECT_EQ(news.btc_news_count, 1);
    // Ends; a roll that would begin a new item is ignored and draws no duration.
    queue({.99f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f});
    news.GenerateNews();
    EXPECT_EQ(log.btc_news, 0);
    EXPECT_EQ(news.btc_news_count, 0);
    EXPECT_EQ(rnd.queued(), 0u);
    // The next turn may begin one again.
    queue({.99f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f, .5f}, {0.0f});
    news.GenerateNews();
    EXPECT_EQ(log.btc_news, 1);
}

// The effect, not the counter, marks an item as running. With -1 in steel_news and a counter of 0
// or -4, the next turn clears the effect without counting further down.
TEST_F(NewsTest, ALoadedItemWithoutTurnsLeftEndsAtTheNextStep) {
    struct Case {
        int32_t count;
    } cases[] = {{0}, {-4}};
    for (const auto& c : cases) {
        log.steel_news = -1;
        news.steel_news_count = c.count;
        quiet_turn();
        news.GenerateNews();
        EXPECT_EQ(log.steel_news, 0);
        EXPECT_EQ(news.steel_news_count, c.count);  // left as it was
    }
}

TEST_F(NewsTest, TheAnalystsLineNamesThePhase) {
    text.analyt_say = "Economy: ";
    text.news_sharp_cris = "sharp crisis";
    text.news_cris = "crisis";
    text.news_stagn = "stagnation";
    text.news_stable = "stable";
    text.news_growth = "growth";
    text.news_prosp = "prosperity";
    text.news_boom = "boom";
    // Start copies the phase texts and also writes the line for the current index, which is why
    // "stable" appears before any call to IndexChange.
    news.Start();
    EXPECT_EQ(line.text(), "Economy: stable");
    EXPECT_EQ(line.color(), ui::Color::Black);
    // The texts were copied at start.
    text.news_stagn = "changed";
    struct Case {
        int32_t index;
        const char* text;
        ui::Color color;
    } cases[] = {
        {-3, "Economy: sharp crisis", ui::Color::Red}, {-2, "Economy: crisis", ui::Color::Red},
        {-1, "Economy: stagnation", ui::Color::Red},   {0, "Economy: stable", ui::Color::Black},
        {1, "Economy: growth", ui::Color::Black},      {2, "Economy: prosperity", ui::Color::Black},
        {3, "Economy: boom", ui::Color::Black},
        // Only a damaged save gives these: the prefix alone.
        {4, "Economy: ", ui::Color::Black},            {-99, "Economy: ", ui::Color::Red},
    };
    // The case for -1 still expects "stagnation" although the source text now says "changed".
    // Colour follows the sign alone: below 0 is red, 0 and above black, even for an index that has
    // no phase text.
    for (const auto& c : cases) {
        log.e_index = c.index;
        news.IndexChange();
        EXPECT_EQ(line.text(), c.text) << c.index;
        EXPECT_EQ(line.color(), c.color) << c.index;
    }
}

TEST_F(NewsTest, TheTurnShowsThePhaseThenGeneratesNews) {
    text.analyt_say = "A: ";
    text.news_growth = "up";
    news.Start();
    // Set after Start, so the line can read "up" only if Next_Move writes it again.
    log.e_index = 1;
    quiet_turn();
    news.Next_Move();
    EXPECT_EQ(line.text(), "A: up");
    // Eleven draws are one pass of GenerateNews in which nothing began.
    EXPECT_EQ(rnd.draws(), 11u);
}

// Gives Closing_news a hand-built widget tree instead of the game screen. OnShow copies the hidden
// template into panel once per running item, and Rows reads the lines back as text, with " (red)"
// after the red ones.
class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmpl = root.add<ui::Widget>(ui::Kind::Node, "news_line");
        auto* l = tmpl->add<ui::Label>("news_line_text", "template");
        l->set_color(ui::Color::Red);  // the lines take their own colour
        tmpl->Hide();
        panel = root.add<ui::Widget>(ui::Kind::Node, "news_lines");
        cn.log = &log;
        cn.text = &text;
        cn.panel = panel;
        cn.line_template = tmpl;
        // Short texts that differ by asset and sign, so a row shows which text was picked.
        text.btc_news_pos = "btc+";
        text.btc_news_neg = "btc-";
        text.cotton_news_pos = "cotton+";
        text.cotton_news_neg = "cotton-";
        text.Gold_positive = "Gold+";
        text.Gold_negative = "Gold-";
        text.sugar_positive = "sugar+";
        text.sugar_negative = "sugar-";
        text.barley_positive = "barley+";
        text.barley_negative = "barley-";
        text.oil_positive = "oil+";
        text.oil_negative = "oil-";
        text.steel_positive = "steel+";
        text.steel_negative = "steel-";
        text.it_positive = "it+";
        text.it_negative = "it-";
        text.log_positive = "log+";
        text.log_negative = "log-";
        text.prod_positive = "prod+";
        text.prod_negative = "prod-";
        text.fin_positive = "fin+";
        text.fin_negative = "fin-";
    }
    // Declared before cn and therefore destroyed after it, so the widgets cn points to outlive it.
    // tmpl and panel are plain pointers into this tree.
    ui::Widget root{ui::Kind::Node, "root"};
    ui::Widget* tmpl = nullptr;
    ui::Widget* panel = nullptr;
    Logic log;
    Text_manager text;
    Closing_news cn;
};

TEST_F(OverviewTest, NoNewsOpensEmpty) {
    cn.OnShow();
    EXPECT_TRUE(panel->children().empty());
    EXPECT_TRUE(cn.Rows().empty());
}

// Signs alternate so that neighbouring rows differ in colour. The overview order is not the roll
// order: sugar and barley come before oil, and production before logistics.
TEST_F(OverviewTest, ListsEveryItemInOverviewOrderWithItsColour) {
    log.btc_news = 1;
    log.cotton_news = -1;
    log.Gold_news = 1;
    log.sugar_news = -1;
    log.barley_news = 1;
    log.oil_news = -1;
    log.steel_news = 1;
    log.it_news = -1;
    log.logistics_news = 1;
    log.production_news = -1;
    log.finance_news = 1;
    cn.OnShow();
    std::vector<std::string> want = {"btc+",   "cotton- (red)", "Gold+", "sugar- (red)",  "barley+", "oil- (red)",
                                     "steel+", "it- (red)",     "prod- (red)", "log+", "fin+"};
    EXPECT_EQ(cn.Rows(), want);
    ASSERT_EQ(panel->children().size(), 11u);
    for (auto& c : panel->children()) {
        EXPECT_TRUE(c->shown());  // copies of a hidden template are shown
        EXPECT_EQ(c->name(), "news_line");
    }
    // The template's label is red, so a black first line proves that good news sets its colour
    // instead of inheriting it.
    EXPECT_EQ(Closing_news::label_of(panel->children()[0].get())->color(), ui::Color::Black);
    EXPECT_EQ(Closing_news::label_of(panel->children()[1].get())->color(), ui::Color::Red);
    // The template itself is untouched.
    EXPECT_EQ(Closing_news::label_of(tmpl)->text(), "template");
    EXPECT_FALSE(tmpl->shown());
}

TEST_F(OverviewTest, ProductionComesBeforeLogistics) {
    log.logistics_news = -1;
    log.production_news = 1;
    cn.OnShow();
    EXPECT_EQ(cn.Rows(), (std::vector<std::string>{"prod+", "log- (red)"}));
}

// OnHide empties the panel and OnShow builds it anew from the Logic, so lines neither pile up nor
// outlive their news.
TEST_F(OverviewTest, ReopeningShowsEachLineOnce) {
    log.oil_news = 1;
    log.it_news = -1;
    cn.OnShow();
    cn.OnHide();
    EXPECT_TRUE(panel->children().empty());
    // The list reflects the news at the moment it opens.
    log.it_news = 0;
    cn.OnShow();
    EXPECT_EQ(cn.Rows(), (std::vector<std::string>{"oil+"}));
}

// The game screen's news window, driven through the console.
class NewsScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game starts through the console command, and the frame after it has to run before
        // app.screen() is the gameplay screen; otherwise the cast below gives null.
        ASSERT_EQ(run("call Start_scene_contoler.Easy_Start"), "ok");
        app.frame();
        g = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(g, nullptr);
    }
    GameplayScreen* g = nullptr;
};

TEST_F(NewsScreenTest, TheWindowBuildsItsLinesWhenShownAndDropsThemWhenClosed) {
    g->text.Gold_positive = "Gold rises";
    g->text.steel_negative = "Steel falls";
    run("frame");
    g->logic.Gold_news = 1;
    g->logic.steel_news = -1;
    // The news is already set, yet there are no rows: the list is built on showing, not when an
    // effect changes.
    EXPECT_EQ(run("rows Closing_news"), "0");
    EXPECT_EQ(run("show Closing_news"), "ok");
    EXPECT_EQ(run("rows Closing_news"), "2\nGold rises\nSteel falls (red)");
    // The window's close button tears the list down.
    auto* close = g->root().find_as<ui::Button>("Closing_news_close");
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_FALSE(g->root().find("Closing_news")->shown());
    EXPECT_EQ(run("rows Closing_news"), "0");
    // The main menu's news button opens it again, once.
    auto* open = g->main_menu->find_as<ui::Button>("news_btn");
    ASSERT_NE(open, nullptr);
    open->Click();
    // The second click meets an open window and must not add the two lines again.
    open->Click();
    EXPECT_EQ(run("rows Closing_news"), "2\nGold rises\nSteel falls (red)");
}

TEST_F(NewsScreenTest, TheAnalystsLineSitsInTheTopBarAndTheFieldsAreReachable) {
    g->text.analyt_say = "Analysts: ";
    g->text.news_stable = "calm";
    // The texts have to be set before this frame, since news_display works from copies: the line
    // and the copied prefix read below carry the new words.
    run("frame");
    ASSERT_NE(g->news.eindex_display, nullptr);
    EXPECT_EQ(g->news.eindex_display->parent(), g->top_bar);
    EXPECT_EQ(run("text news_display.eindex_display"), "Analysts: calm");
    EXPECT_EQ(run("color news_display.eindex_display"), "black");
    EXPECT_EQ(run("get news_display.analyt_say"), "Analysts: ");
    // Eleven rolls of 1 followed by eleven durations of 0: good news begins for each asset with
    // one turn to run, hence the counters of 1 below.
    EXPECT_EQ(run("draws 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0"), "ok");
    EXPECT_EQ(run("call news_display.GenerateNews"), "ok");
    EXPECT_EQ(run("get news_display.btc_news_count"), "1");
    EXPECT_EQ(run("get news_display.chances"), "[1,1,1,1,1,1,1,1,1,1,1]");
    // The remaining ten counters are read by name through the console, so a renamed or
    // unregistered field fails here.
    for (const char* f : {"cotton_news_count", "Gold_news_count", "oil_new_count", "sugar_news_count",
                          "barley_news_count", "steel_news_count", "it_news_count", "log_news_count",
                          "prod_news_count", "fin_news_count"})
        EXPECT_EQ(run(std::string("get news_display.") + f), "1") << f;
    // The labels the binder and the help fill.
    EXPECT_EQ(g->lang.labels["Close_news_btn"].size(), 1u);
    EXPECT_EQ(g->lang.labels["name_news"].size(), 1u);
    EXPECT_NE(g->help_txt.news_help, nullptr);
}

}  // namespace
