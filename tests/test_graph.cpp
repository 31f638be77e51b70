/*
 * GraphSet is run here against a real Logic, a random source whose draws can be queued, and three
 * charts. StartGame invents entries 0 to 23 of each history around the current price and puts that
 * price itself in entry 24, NextMove shifts the histories by one month, and Graph_Change draws the
 * history that log.choice names on one of the charts. The fixture links these objects before each
 * test, and the tests then read the histories, the number of draws and the number of batches a
 * chart received. Drawing is a separate step, so a chart shows what the histories held at the last
 * Graph_Change.
 */
#include <gtest/gtest.h>

#include "charts/graph_set.h"
#include "core/logic.h"
#include "platform/random.h"
#include "platform/safe_math.h"

namespace {

class Charts : public ::testing::Test {
protected:
    void SetUp() override {
        graph.log = &log;
        graph.random = &rnd;
        graph.btc_table = &btc_chart;
        graph.goods_table = &goods_chart;
        graph.stock_table = &stock_chart;
        // The seven goods start from Logic's constants. The bitcoin and stock prices keep Logic's
        // own starting values, which the tests expect to be 7000 and, for finance, 470.
        log.cotton_price = Logic::cotton_obj_price;
        log.Gold_price = Logic::Gold_obj_price;
        log.sugar_price = Logic::sugar_obj_price;
        log.barley_price = Logic::barley_obj_price;
        log.oil_price = Logic::oil_obj_price;
        log.steel_price = Logic::steel_obj_price;
    }
    // Listed in the order in which StartGame draws for the assets: btc is draw 0 of an entry, oil
    // draw 5, finance draw 10.
    std::array<GraphSet::History*, 11> all() {
        return {&graph.btc_prices,      &graph.cotton_prices,  &graph.Gold_prices,
                &graph.sugar_prices,    &graph.barley_prices,  &graph.oil_prices,
                &graph.steel_prices,    &graph.it_stock_prices, &graph.logistics_stock_prices,
                &graph.production_stock_prices, &graph.finance_stock_prices};
    }
    Logic log;
    ne::Random rnd{3};
    GraphSet graph;
    ui::Chart btc_chart{"btc_chart"}, goods_chart{"goods_chart"}, stock_chart{"stock_chart"};
};

TEST_F(Charts, InventedPastStaysWithinTheFactorsAndEndsAtTodaysPrice) {
    // All lowest draws, then all highest: btc at 7000 and Gold at 30000 reach their bounds.
    for (float v : {0.0f, 1.0f}) {
        // Entries that are not zero are kept, so without this the second round would invent
        // nothing and leave its queue unused.
        for (auto* h : all()) h->fill(0);
        for (int k = 0; k < 24 * 11; ++k) rnd.queue(v);
        graph.StartGame();
        EXPECT_EQ(rnd.queued(), 0u);
        for (int i = 0; i < 24; ++i) {
            // 7000 x 0.2 is 1400 and 7000 x 1.7 is 11900; the lower bound of Gold is 30000 x 0.95.
            EXPECT_EQ(graph.btc_prices[i], v == 0 ? 1400 : 11900);
            // 30000 x 1.05 is 31499.998 in single precision, truncated.
            EXPECT_EQ(graph.Gold_prices[i], v == 0 ? 28500 : 31499);
        }
        EXPECT_EQ(graph.btc_prices[24], 7000);
        EXPECT_EQ(graph.Gold_prices[24], 30000);
        EXPECT_EQ(graph.finance_stock_prices[24], 470);
    }
}

TEST_F(Charts, DrawsAreMadeEntryByEntryAcrossAllAssets) {
    // Draw k is k/263, so each entry shows which draw it received.
    for (int k = 0; k < 264; ++k) rnd.queue(static_cast<float>(k) / 263.0f);
    graph.StartGame();
    auto expect = [](int k, float p, float lo, float hi) {
        // Same order of single precision steps as the expected price. For draw 1, cotton lies
        // between 1020 and 1440, and 1020 + 420 / 263 is truncated to 1021.
        float v = static_cast<float>(k) / 263.0f;
        return ne::trunc_i32((p * lo) + ((p * hi) - (p * lo)) * v);
    };
    EXPECT_EQ(graph.btc_prices[0], expect(0, 7000, 0.2f, 1.7f));
    EXPECT_EQ(graph.cotton_prices[0], expect(1, 1200, 0.85f, 1.2f));
    EXPECT_EQ(graph.finance_stock_prices[0], expect(10, 470, 0.8f, 1.2f));
    EXPECT_EQ(graph.btc_prices[1], expect(11, 7000, 0.2f, 1.7f));
    EXPECT_EQ(graph.oil_prices[23], expect(23 * 11 + 5, 90, 0.7f, 1.3f));
}

TEST_F(Charts, KeptEntriesCostNoDraw) {
    // A value other than zero counts as history already there: 263 draws instead of 264.
    graph.btc_prices[5] = 123;
    uint64_t before = rnd.draws();
    graph.StartGame();
    EXPECT_EQ(rnd.draws() - before, 24u * 11 - 1);
    EXPECT_EQ(graph.btc_prices[5], 123);
}

TEST_F(Charts, AMonthShiftsEveryHistoryAndAppendsTheNewPrice) {
    for (auto* h : all())
        for (int i = 0; i < 25; ++i) (*h)[i] = 100 + i;
    // Only two prices move; the steel check below shows that an unchanged price is appended as
    // well.
    log.btc_price = 8000;
    log.stock_production_price = 360;
    graph.NextMove();
    EXPECT_EQ(graph.btc_prices[0], 101);
    EXPECT_EQ(graph.btc_prices[23], 124);
    EXPECT_EQ(graph.btc_prices[24], 8000);
    EXPECT_EQ(graph.production_stock_prices[23], 124);
    EXPECT_EQ(graph.production_stock_prices[24], 360);
    EXPECT_EQ(graph.steel_prices[24], Logic::steel_obj_price);
}

TEST_F(Charts, PickingAnAssetDrawsItsHistoryOnItsChartInOneBatch) {
    for (int i = 0; i < 25; ++i) graph.sugar_prices[i] = 900 + i;
    log.choice = 4;
    graph.Graph_Change();
    graph.Graph_Change();  // drawn twice: still 25 points, not 50
    // The series is called "BTC" on the goods chart too, whatever asset is drawn.
    const auto& pts = goods_chart.data().at("BTC");
    ASSERT_EQ(pts.size(), 25u);
    EXPECT_EQ(goods_chart.batches(), 2u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(pts[i].x, i);
        EXPECT_EQ(pts[i].y, 900 + i);
        EXPECT_EQ(pts[i].size, -1);
    }
    EXPECT_EQ(btc_chart.batches(), 0u);
    EXPECT_EQ(stock_chart.batches(), 0u);
}

TEST_F(Charts, ChoiceSelectsTheChart) {
    struct Case {
        int32_t choice;
        ui::Chart* chart;
    } cases[] = {{1, &btc_chart}, {2, &goods_chart}, {7, &goods_chart}, {8, &stock_chart}, {11, &stock_chart}};
    for (const auto& c : cases) {
        uint64_t before = c.chart->batches();
        log.choice = c.choice;
        graph.Graph_Change();
        EXPECT_EQ(c.chart->batches(), before + 1) << c.choice;
    }
    // Just outside 1 to 11 and below zero: no chart may receive a batch, so the sum over all three
    // must stand still.
    for (int32_t bad : {0, 12, -1}) {
        uint64_t total = btc_chart.batches() + goods_chart.batches() + stock_chart.batches();
        log.choice = bad;
        graph.Graph_Change();
        EXPECT_EQ(btc_chart.batches() + goods_chart.batches() + stock_chart.batches(), total) << bad;
    }
}

TEST_F(Charts, TheOpenChartKeepsLastMonthUntilPickedAgainAndNoChartIsHarmless) {
    log.choice = 1;
    graph.StartGame();
    graph.Graph_Change();
    double last = btc_chart.data().at("BTC")[24].y;
    log.btc_price = 9999;
    graph.NextMove();
    EXPECT_EQ(btc_chart.data().at("BTC")[24].y, last);
    // A null chart has to be accepted on both ways in, through the choice and by a direct call.
    graph.btc_table = nullptr;
    graph.Graph_Change();
    graph.Graph(graph.btc_prices, nullptr);
}

}  // namespace
