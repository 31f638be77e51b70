// Buying, selling, purchase lots and the trade table, through a whole game.
#include "tests/game_fixture.h"

using Trading = GameFixture;

TEST_F(Trading, AveragesFollowTheLots) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    L.gold = 1000000;
    L.Set_Choice(2);
    auto buy = [&](int32_t q, int32_t price) {
        L.cotton_price = price;
        L.SetBuyQuantity(static_cast<float>(q));
        L.Buy();
    };
    auto sell = [&](int32_t q) {
        L.SetSellQuantity(static_cast<float>(q));
        L.Sell();
    };
    buy(10, 100);
    sell(5);
    buy(10, 130);
    // A sale leaves the lots as they were bought, so the average is (10*100 + 10*130) / 20 = 115
    // though 5 units are gone; an average over the 15 held would be 120.
    EXPECT_EQ(L.cotton_average, 115);
    EXPECT_EQ(L.cotton, 15);
    // Selling the last unit drops the lots, so the next buy of 4 at 90 starts from nothing and
    // averages exactly 90.
    sell(15);
    EXPECT_EQ(L.cotton_average, 0);
    EXPECT_TRUE(L.cotton_av_price.empty());
    EXPECT_TRUE(L.cotton_av_count.empty());
    buy(4, 90);
    EXPECT_EQ(L.cotton_average, 90);
    sell(4);
    buy(3, 100);
    buy(4, 101);
    // 3*100 + 4*101 = 704 over 7 units is 100.57, cut to 100.
    EXPECT_EQ(L.cotton_average, 100);
    sell(6);
    EXPECT_EQ(L.cotton_av_count.size(), 2u);  // one unit left keeps every lot
}

TEST_F(Trading, RefusalsAndLimits) {
    GameplayScreen& g = start("Hard");
    Logic& L = g.logic;
    L.SetBuyQuantity(5);
    L.Buy();
    EXPECT_TRUE(L.no_money1->shown());
    EXPECT_EQ(L.btc, 0);
    // Cash of 1 does not reach a price of 2, so the slider has no room at all.
    L.gold = 1;
    L.Set_Choice(2);
    L.cotton_price = 2;
    app.frame();
    EXPECT_EQ(L.buy_slider->max(), 0.f);
    L.gold = -500;
    app.frame();
    EXPECT_EQ(L.buy_slider->value(), 0.f);
    // The slider never lets a lot, the holding or the lots' sum leave 32 bits.
    L.gold = 9000000000000LL;
    L.cotton_price = 1;
    // The room left is 2,147,483,647 - 2,000,000,000 = 147,483,647. The nearest float to that is
    // 147,483,648, one too many, so the maximum has to be rounded down and not to nearest.
    L.cotton = 2000000000;
    app.frame();
    EXPECT_LE(static_cast<int64_t>(L.buy_slider->max()) + 2000000000, INT32_MAX);
    EXPECT_GT(L.buy_slider->max(), 147483000.f);
    L.cotton = 0;
    // Here the lot's cost is the tighter bound: 715,827,882 units at 3 cost 2,147,483,646.
    L.cotton_price = 3;
    app.frame();
    EXPECT_LE(static_cast<int64_t>(L.buy_slider->max()) * 3, INT32_MAX);
}

TEST_F(Trading, SellSliderClampsAfterASale) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    L.Set_Choice(1);
    L.btc = 10;
    app.frame();
    EXPECT_EQ(run("slide Logic.sell_slider 8"), "ok");
    EXPECT_EQ(L.Sell_quantity, 8);
    L.Sell();
    EXPECT_EQ(L.btc, 2);
    EXPECT_EQ(L.Sell_quantity, 0);
    EXPECT_EQ(L.Sell_text->text(), "0");
    app.frame();  // the maximum drops to 2 and clamps the slider, which reports 2
    EXPECT_EQ(L.Sell_quantity, 2);
    L.Sell();
    EXPECT_EQ(L.btc, 0);
    EXPECT_EQ(L.gold, 30000 + 10 * 7000);
}

TEST_F(Trading, BadSliderValuesNeverCorruptState) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    for (const char* v : {"nan", "-5", "1e30", "-1e30", "inf"}) {
        EXPECT_EQ(run(std::string("slide Logic.buy_slider ") + v), "ok");
        // 30,000 in cash buys 4 coins at 7,000, so 4 is the slider's end. The direct call below
        // does not pass through the slider and may leave a larger quantity, which the next slide
        // must bring back into range.
        EXPECT_GE(L.Buy_quantity, 0) << v;
        EXPECT_LE(L.Buy_quantity, 4) << v;
        EXPECT_EQ(run(std::string("call Logic.SetBuyQuantity ") + v), "ok");
    }
    EXPECT_EQ(run("call Logic.SetBuyQuantity 1e30"), "ok");
    EXPECT_EQ(L.Buy_quantity, INT32_MAX);
}

TEST_F(Trading, TradeTableLines) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    g.lang.goods_have = "Have ";
    g.lang.cotton_have = " t";
    g.lang.goods_below_price = "below";
    g.lang.goods_above_price = "above";
    g.lang.btc_have = "Coins ";
    g.lang.stock_have = "Shares ";
    g.text.log_cotton_price = "Cotton ";
    g.text.log_it_stock = "Infel";
    L.btc = 12345;
    L.cotton = 12345;
    L.it = 12345;
    L.Set_Choice(2);
    L.cotton_price = 1199;
    app.frame();
    EXPECT_EQ(L.btc_have->text(), "Coins 12345");
    EXPECT_EQ(L.goods_have->text(), "Have 12345 t");
    EXPECT_EQ(L.goods_price->text(), "Cotton 1,199");
    EXPECT_EQ(L.obj_price_indicator->text(), "below");
    // The reference price itself counts as above: 1,199 is below, 1,200 is not.
    L.cotton_price = 1200;
    app.frame();
    EXPECT_EQ(L.obj_price_indicator->text(), "above");
    L.Set_Choice(8);
    app.frame();
    EXPECT_EQ(L.stock_have->text(), "Shares 12,345");
    EXPECT_EQ(L.Stock_name->text(), "Infel");
    // The share still stands at its starting 580, and a price under 1,200 pays 1.
    EXPECT_EQ(L.divid->text(), "1");
}

TEST_F(Trading, SummaryAndTotalEarned) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    L.loan_percent = 250;
    L.Summary();
    EXPECT_EQ(L.loan_percent_sum->text(), "-250");
    EXPECT_EQ(L.dividends_sum->text(), "0");
    L.sugar = 10;
    L.sugar_average = 100;
    L.sugar_price = 90;
    // 10 * (90 - 100) = -100. Once the holding is 0, the average of 100 left behind must not
    // count.
    L.Total_earned_calc();
    EXPECT_EQ(L.total_earned_show->text(), "-100");
    L.sugar = 0;
    L.Total_earned_calc();
    EXPECT_EQ(L.total_earned_show->text(), "0");
}
