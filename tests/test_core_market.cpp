// Price moves, the economy index and the btc forecast, on a bare game state.
#include <gtest/gtest.h>

#include "core/logic.h"
#include "lang/language_scene_contr.h"
#include "platform/random.h"

namespace {

struct Market : ::testing::Test {
    Market() {
        L.random = &rnd;
        L.lang = &lang;
        L.cotton_price = 1200;
        L.Gold_price = 30000;
        L.sugar_price = 950;
        L.barley_price = 800;
        L.oil_price = 90;
        L.steel_price = 1400;
    }
    // The draw value v that makes range(a, b) give exactly `want`, when one exists.
    void draw(float v) { rnd.queue(v); }
    ne::Random rnd{3};
    Language_scene_contr lang;
    Logic L;
};

TEST_F(Market, CommonStepTruncatesTowardZero) {
    EXPECT_EQ(price_step(1000, 0.1234), 1123);
    EXPECT_EQ(price_step(1000, -0.1239), 877);
    EXPECT_EQ(price_step(2000000000, 0.45), INT32_MAX);  // saturates instead of wrapping
}

TEST_F(Market, GoodsDrawTowardTheirReference) {
    // At the reference price the term comes from [-0.2, 0]: a draw of 1 gives 0.
    L.cotton_price = 1200;
    draw(1.0f);
    L.Cotton_change();
    EXPECT_EQ(L.cotton_price, 1200);
    // One below: from [0, 0.2]; a draw of 1 gives +0.2.
    L.cotton_price = 1199;
    draw(1.0f);
    L.Cotton_change();
    EXPECT_EQ(L.cotton_price, 1199 + static_cast<int>(0.2f * 1199));
}

TEST_F(Market, FloorsAndCeilings) {
    struct Case {
        const char* what;
        int32_t Logic::*price;
        int32_t Logic::*news;
        void (Logic::*change)();
        int32_t e_index, news_effect, before;
        float v;  // the draw
        int32_t after;
    } cases[] = {
        // Gold moves against the economy: a boom and bad news give -0.25.
        {"gold under its floor", &Logic::Gold_price, &Logic::Gold_news, &Logic::Gold_change, 3, -1, 13000, 0.0f, 12000},
        {"gold over its ceiling", &Logic::Gold_price, &Logic::Gold_news, &Logic::Gold_change, -3, 1, 170000, 1.0f, 150000},
        {"oil under its floor", &Logic::oil_price, &Logic::oil_news, &Logic::Oil_change, -3, -1, 30, 0.0f, 30},
        {"it stock at 9 gets 20", &Logic::stock_it_price, &Logic::it_news, &Logic::it_stock_change, 0, 0, 11, 0.0f, 29},
        {"production at 14 gets 20", &Logic::stock_production_price, &Logic::production_news,
         &Logic::production_stock_change, 0, 0, 17, 0.0f, 34},
        {"production at 15 stays", &Logic::stock_production_price, &Logic::production_news,
         &Logic::production_stock_change, 0, 0, 18, 0.0f, 15},
    };
    for (const auto& c : cases) {
        L.e_index = c.e_index;
        L.*c.news = c.news_effect;
        L.*c.price = c.before;
        draw(c.v);
        (L.*c.change)();
        EXPECT_EQ(L.*c.price, c.after) << c.what;
    }
}

TEST_F(Market, BtcBoundsAndTrendCycle) {
    // Month 1 of a new game uses a trend term of 0; then four up, four down.
    std::vector<float> terms;
    for (int m = 0; m < 10; ++m) {
        terms.push_back(L.btc_insider);
        draw(0.0f);  // forecast roll
        draw(0.5f);  // random term
        L.btc_price = 7000;
        L.Btc_change();
    }
    std::vector<float> want = {0, 0.15f, 0.15f, 0.15f, 0.15f, -0.15f, -0.15f, -0.15f, -0.15f, 0.15f};
    EXPECT_EQ(terms, want);

    struct Case {
        int32_t price;
        float v;
        float insider;
        int32_t news;
        int32_t after;
    } cases[] = {
        {600, 0.0f, -0.15f, -1, 550},                        // 600 - 0.5*600 = 300 -> 550
        {40000, 1.0f, 0.15f, 0, 40000 + static_cast<int>(static_cast<double>((-0.2f + (0.21f + 0.2f)) + 0.15f) * 40000) - 7000},
    };
    for (const auto& c : cases) {
        L.btc_price = c.price;
        L.btc_insider = c.insider;
        L.btc_news = c.news;
        draw(0.0f);
        draw(c.v);
        L.Btc_change();
        EXPECT_EQ(L.btc_price, c.after);
    }
}

TEST_F(Market, EconomyIndexAndCrisis) {
    // Months 4, 8, 12 raise the index; month 16 rolls for the crash.
    for (int m = 1; m <= 12; ++m) L.EindexChange();
    EXPECT_EQ(L.e_index, 3);
    EXPECT_EQ(L.e_count, 0);
    for (int m = 13; m <= 15; ++m) L.EindexChange();
    draw(0.6f);  // exactly 0.6 keeps the boom
    L.EindexChange();
    EXPECT_EQ(L.e_index, 3);
    for (int m = 0; m < 3; ++m) L.EindexChange();
    L.stock_it_price = 1000;
    L.stock_logistics_price = 1000;
    L.stock_production_price = 1000;
    L.stock_finance_price = 1000;
    draw(0.59f);
    L.EindexChange();
    EXPECT_EQ(L.e_index, -3);
    EXPECT_EQ(L.stock_it_price, 700);
    EXPECT_EQ(L.stock_logistics_price, 800);
    EXPECT_EQ(L.stock_production_price, 800);
    EXPECT_EQ(L.stock_finance_price, 700);
}

TEST_F(Market, ForecastNeedsAGoodRoll) {
    ui::Panel table("btc_forecast_table"), again("btc_next_mon_try");
    ui::Label text("btc_forecast");
    L.btc_forecast_table = &table;
    L.btc_forecast = &text;
    L.btc_next_mon_try = &again;
    lang.btc_positive_forecast = "up";
    lang.btc_negative_forecast = "down";
    // First month of a game: the roll is 0, so the attempt fails and a second one shows the notice at once.
    L.BTC_Forecast_Show();
    EXPECT_TRUE(again.shown());
    EXPECT_TRUE(L.forecast_tried);
    again.Hide();
    L.btc_temp = 0.9f;
    L.BTC_Forecast_Show();
    EXPECT_TRUE(again.shown());
    EXPECT_FALSE(table.shown());
    // Next month with a good roll and an upward trend.
    L.forecast_tried = false;
    L.btc_insider = 0.15f;
    L.btc_temp = 0.5f;
    L.BTC_Forecast_Show();
    EXPECT_TRUE(table.shown());
    EXPECT_EQ(text.text(), "up");
    EXPECT_FALSE(L.forecast_tried);
}

TEST_F(Market, DividendsFollowThePrice) {
    struct Case {
        int32_t price, dividend;
    } cases[] = {{599, 1}, {1199, 1}, {1200, 2}, {1799, 2}, {1800, 3}, {5, 1}, {-40, 1}};
    for (const auto& c : cases) {
        L.stock_it_price = c.price;
        L.Dividens_Calculate();
        EXPECT_EQ(L.IT_dividends, c.dividend) << c.price;
    }
}

}  // namespace
