// The month's turn, bankruptcy, winning and losing, through a whole game.
#include "tests/game_fixture.h"

using TurnTest = GameFixture;

TEST_F(TurnTest, NewGamesStartFromTheDifficulty) {
    struct Case {
        const char* op;
        int64_t cash;
        int32_t limit;
    } cases[] = {{"Easy_Start", 30000, 65}, {"Normal", 10000, 50}, {"Hard", 0, 40}};
    for (const auto& c : cases) {
        GameplayScreen& g = start(c.op);
        EXPECT_EQ(g.logic.gold, c.cash) << c.op;
        EXPECT_EQ(g.logic.limit_age, c.limit);
        EXPECT_EQ(g.logic.btc_price, 7000);
        EXPECT_EQ(g.logic.cotton_price, 1200);
        EXPECT_EQ(g.logic.Gold_price, 30000);
        EXPECT_EQ(g.logic.sugar_price, 950);
        EXPECT_EQ(g.logic.barley_price, 800);
        EXPECT_EQ(g.logic.oil_price, 90);
        EXPECT_EQ(g.logic.steel_price, 1400);
        EXPECT_EQ(g.logic.stock_it_price, 580);
        EXPECT_EQ(g.logic.stock_logistics_price, 290);
        EXPECT_EQ(g.logic.stock_production_price, 350);
        EXPECT_EQ(g.logic.stock_finance_price, 470);
        EXPECT_EQ(g.pers.age, 21);
        EXPECT_EQ(g.date.year, 2018);
        EXPECT_EQ(g.date.mon, 0);
        EXPECT_TRUE(g.logic.start_help->shown());
        run("call Start_scene_contoler.Goto_Menu");
        app.frame();
    }
}

TEST_F(TurnTest, TheAgeLimitEndsTheGameInItsMonth) {
    struct Case {
        const char* op;
        int months;
    } cases[] = {{"Easy_Start", 528}, {"Normal", 348}, {"Hard", 228}};
    // A game starts at age 21, so the turns are (limit - 21) * 12: 44 * 12 = 528, 29 * 12 = 348
    // and 19 * 12 = 228. The loop stops one turn short, so that the last NextMove alone brings the
    // loss.
    for (const auto& c : cases) {
        GameplayScreen& g = start(c.op);
        for (int m = 1; m < c.months; ++m) {
            g.logic.NextMove();
            ASSERT_FALSE(g.logic.loose->shown()) << c.op << " month " << m;
        }
        g.logic.NextMove();
        EXPECT_TRUE(g.logic.loose->shown()) << c.op;
        EXPECT_TRUE(g.logic.summary->shown());
        run("call Start_scene_contoler.Goto_Menu");
        app.frame();
    }
}

TEST_F(TurnTest, BankruptcyComesOnTheThirdNegativeMonth) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    struct Step {
        int64_t cash;
        int32_t counter_after;
        bool warning;
    } steps[] = {{-5, 1, false}, {0, 1, false}, {-5, 2, true}, {0, 2, false}, {10, 0, false},
                 {-1, 1, false}, {-1, 2, true}};
    // Cash below zero adds to the counter, exactly zero leaves it and cash above zero clears it:
    // -5, 0, -5 gives 1, 1, 2 with the warning at 2, then 0 keeps the 2 and 10 takes it back to 0.
    for (const auto& st : steps) {
        // Hidden first, so that shown() tells of this step and not of an earlier warning.
        L.bankrupt->Hide();
        L.gold = st.cash;
        L.Bankrupcy_Check();
        EXPECT_EQ(L.bankrupcy_counter, st.counter_after) << st.cash;
        EXPECT_EQ(L.bankrupt->shown(), st.warning) << st.cash;
    }
    // The steps above left the counter at 2, so this negative month is the third and sells the
    // holding. The lots are set by hand to agree with it: 3 coins for 270, an average of 90.
    L.btc = 3;
    L.btc_price = 100;
    L.btc_average = 90;
    L.btc_av_price = {270};
    L.btc_av_count = {3};
    L.gold = -1000;
    L.Bankrupcy_Check();
    EXPECT_EQ(L.bankrupcy_counter, 0);
    EXPECT_TRUE(L.bankrupcy_message->shown());
    EXPECT_EQ(L.gold, 0);  // 300 of btc does not cover 1,000 of debt
    EXPECT_EQ(L.btc, 0);
    EXPECT_EQ(L.btc_average, 0);
    EXPECT_TRUE(L.btc_av_price.empty());
    EXPECT_TRUE(L.btc_av_count.empty());
}

TEST_F(TurnTest, LiquidationSurplusStaysAsCash) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    L.finance = 10;
    L.stock_finance_price = 500;
    L.gold = -1000;
    L.Bankrupcy();
    // 10 shares at 500 bring 5,000, and 5,000 less the debt of 1,000 leaves 4,000.
    EXPECT_EQ(L.gold, 4000);
    EXPECT_EQ(L.finance, 0);
}

TEST_F(TurnTest, WinComesOnceAboveTheThreshold) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    L.gold = 999999999;
    app.frame();
    EXPECT_FALSE(L.win->shown());
    // A billion exactly is enough to win. The open summary has to give way to the win panel.
    L.gold = 1000000000;
    L.summary->Show();
    app.frame();
    EXPECT_TRUE(L.win->shown());
    EXPECT_FALSE(L.summary->shown());
    EXPECT_TRUE(L.game_won);
    // The cash still stands at a billion, so without a memory of the win the panel would come back
    // on the next frame.
    L.win->Hide();
    app.frame();
    EXPECT_FALSE(L.win->shown());
}

TEST_F(TurnTest, ABirthdayComesWithTheTwelfthMonth) {
    GameplayScreen& g = start();
    for (int m = 0; m < 11; ++m) g.logic.NextMove();
    EXPECT_EQ(g.date.mon, 11);
    EXPECT_EQ(g.pers.age, 21);
    // Months count from 0, so eleven turns end at 11 in the same year; the twelfth wraps to 0 and
    // adds one to both the year and the age.
    g.logic.NextMove();
    EXPECT_EQ(g.date.mon, 0);
    EXPECT_EQ(g.date.year, 2019);
    EXPECT_EQ(g.pers.age, 22);
}

TEST_F(TurnTest, DateLineAndYearZero) {
    GameplayScreen& g = start();
    g.text.date = "";
    g.text.march = "March";
    // A year of 0 comes out as 2018, the year a new game starts in; month 2 is March because
    // months count from 0.
    g.date.year = 0;
    g.date.mon = 2;
    g.date.FirstFrame();
    g.date.Update();
    EXPECT_EQ(g.date.date->text(), "March/2018");
    g.date.mon = 40;  // out of the table, as only a damaged save could give
    g.date.Update();
    EXPECT_EQ(g.date.date->text(), "/2018");
}

TEST_F(TurnTest, MonthsKeepPricesPositiveAndInRange) {
    GameplayScreen& g = start();
    // 600 turns go past the 528 that end a game begun with 30,000, so the bounds are also checked
    // on a market that runs on after the age limit.
    for (int m = 0; m < 600; ++m) {
        g.logic.NextMove();
        for (int a = 1; a <= 11; ++a) ASSERT_GT(*g.logic.asset(a).price, 0) << "asset " << a << " month " << m;
        ASSERT_GE(g.logic.e_index, -3);
        ASSERT_LE(g.logic.e_index, 3);
    }
}

TEST_F(TurnTest, ConsoleAnswersErrorsAndGoesOn) {
    start();
    // rfind with a start of 0 looks at the front of the text alone, so a result of 0 means that
    // the answer begins with "error:".
    EXPECT_EQ(run("call Logic.Nope").rfind("error:", 0), 0u);
    EXPECT_EQ(run("get Logic.nope").rfind("error:", 0), 0u);
    EXPECT_EQ(run("call Logic.Set_Choice x").rfind("error:", 0), 0u);
    EXPECT_EQ(run("slide Logic.gold_disp 3").rfind("error:", 0), 0u);
    EXPECT_EQ(run("draws 2").rfind("error:", 0), 0u);
    EXPECT_EQ(run("frame -1").rfind("error:", 0), 0u);
    EXPECT_EQ(run("zzz").rfind("error:", 0), 0u);
    // With choice 0 there is nothing to trade: Buy and Sell still answer ok, and the cash read
    // below is unchanged.
    EXPECT_EQ(run("call Logic.Set_Choice 0"), "ok");
    EXPECT_EQ(run("call Logic.Buy"), "ok");
    EXPECT_EQ(run("call Logic.Sell"), "ok");
    EXPECT_EQ(run("frame"), "ok");
    EXPECT_EQ(run("get Logic.gold"), "30000");
    EXPECT_EQ(run("screen"), "gameplay");
}
