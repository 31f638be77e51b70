// The positions table on the game screen: rows built when it is shown, live
// figures, removal at the end of the frame, and each row's sell control.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game_fixture.h"
#include "platform/numfmt.h"

namespace {

// Drives the positions table through the console on a running game. Showing the table builds a row
// for each asset held at that moment, frames refresh the figures, and hiding marks the rows for
// removal when the frame ends. Hence the pattern in these tests: set holdings, show, compare,
// hide, run a frame. Skipping that last frame leaves old rows in the panel.
class PositionsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g = &start();
    }
    // The first line of the console's answer is not a row and is dropped, so the answer must have
    // at least one line.
    std::vector<std::string> rows() {
        auto out = console.run("rows Closing_pos");
        out.erase(out.begin());
        return out;
    }
    // Counts the widgets in the panel, including those of a hidden table that still wait for the
    // end of the frame.
    size_t children() { return g->closing_pos.panel->children().size(); }
    // Shows the table and runs a frame, so the rows have their figures.
    void show() {
        run("show Closing_pos");
        run("frame");
    }
    // Builds the expected text of a row. fmt_group turns zero into an empty text, while the gain
    // column shows "0", so the gain is passed in ready made.
    std::string row(const std::string& name, int64_t q, int64_t p, int64_t avg, const std::string& gain) {
        return name + " | " + ne::fmt_group(q) + " | " + ne::fmt_group(p) + " | " + ne::fmt_group(avg) + " | " + gain;
    }
    GameplayScreen* g = nullptr;
};

TEST_F(PositionsTest, HoldingNothingShowsAnEmptyTable) {
    show();
    EXPECT_EQ(run("shown SellButtons.pos_table"), "true");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(children(), 0u);
}

// Rows follow the asset number and not the order of assignment: btc is 1 and finance is 11. The
// gains are 2 * (7,000 - 6,000) = 2,000 and 5 * (470 - 400) = 350.
TEST_F(PositionsTest, OneRowPerHeldAssetInAssetOrder) {
    Logic& L = g->logic;
    L.finance = 5;
    L.stock_finance_price = 470;
    L.finance_average = 400;
    L.btc = 2;
    L.btc_price = 7000;
    L.btc_average = 6000;
    L.Gold = 0;  // not held: no row
    show();
    EXPECT_EQ(rows(), (std::vector<std::string>{row(g->text.btc, 2, 7000, 6000, "2,000"),
                                                row(g->text.fin, 5, 470, 400, "350")}));
    // Guards the comparison above, which would also hold if both sides had an empty name.
    EXPECT_FALSE(g->text.btc.empty());
    // Every asset's row shows its own name entry.
    run("hide Closing_pos");
    run("frame");
    // Asset numbers run from 1 to 11, while the arrays below start at 0, so index n there belongs
    // to asset n + 1.
    for (int n = 1; n <= 11; ++n) *L.asset(n).holding = 1;
    show();
    const std::string names[11] = {g->text.btc,    g->text.cotton, g->text.Gold,   g->text.sugar,
                                   g->text.barley, g->text.oil,    g->text.steel,  g->text.Infel,
                                   g->text.Logist, g->text.prod,   g->text.fin};
    // Each row is an object of its asset's row class.
    const std::type_info* classes[11] = {&typeid(btc_show),   &typeid(cotton_show), &typeid(Gold_show),
                                         &typeid(Sugar_show), &typeid(barley_show), &typeid(Oil_show),
                                         &typeid(Steel_show), &typeid(It_1_show),   &typeid(It_2_show),
                                         &typeid(It_3_show),  &typeid(It_4_show)};
    auto all = rows();
    // Stops here on a wrong count, because the loop indexes rows up to 10.
    ASSERT_EQ(all.size(), 11u);
    for (int n = 0; n < 11; ++n) {
        EXPECT_EQ(all[n].substr(0, all[n].find(" | ")), names[n]) << n;
        const Position_row& r = *g->closing_pos.rows()[n];
        EXPECT_EQ(r.widget()->name(), Closing_pos::kRowNames[n]);
        // Applied to a reference, typeid gives the class of the actual object and not of
        // Position_row.
        EXPECT_EQ(typeid(r), *classes[n]) << Closing_pos::kRowNames[n];
    }
}

// Gain is holding * (price - average), with the difference held to 32 bits and the product taken
// in 64. In the last case the true difference is 4,294,967,295; it is cut to 2,147,483,647 and
// then doubled.
TEST_F(PositionsTest, TheGainColumn) {
    const struct {
        int32_t holding, price, average;
        const char* gain;
    } cases[] = {
        {3, 7000, 7000, "0"},
        {3, 6500, 7000, "-1,500"},
        {1000, 8000, 7000, "1,000,000"},
        {2147483647, 2147483647, 0, "4,611,686,014,132,420,609"},  // 64-bit product
        {2, 2147483647, -2147483647 - 1, "4,294,967,294"},           // the difference saturates in 32 bits
    };
    Logic& L = g->logic;
    for (const auto& c : cases) {
        L.btc = c.holding;
        L.btc_price = c.price;
        L.btc_average = c.average;
        show();
        EXPECT_EQ(rows(), (std::vector<std::string>{row(g->text.btc, c.holding, c.price, c.average, c.gain)}));
        run("hide Closing_pos");
        run("frame");
    }
}

// Which assets have rows is fixed when the table is shown, but the figures in those rows follow
// Logic each frame: 4 * (7,500 - 7,000) = 2,000.
TEST_F(PositionsTest, TheRowsAreASnapshotWithLiveFigures) {
    Logic& L = g->logic;
    L.btc = 4;
    L.btc_average = 7000;
    show();
    L.cotton = 10;  // bought while shown: no row yet
    L.btc_price = 7500;
    run("frame");
    EXPECT_EQ(rows(), (std::vector<std::string>{row(g->text.btc, 4, 7500, 7000, "2,000")}));
    // A holding gone while shown (a bankruptcy) keeps its row with empty figures.
    L.btc = 0;
    L.btc_average = 0;
    run("frame");
    // Quantity and average are zero and so blank; the price is still live, and the gain reads "0".
    EXPECT_EQ(rows(), (std::vector<std::string>{g->text.btc + " |  | 7,500 |  | 0"}));
    run("hide Closing_pos");
    run("frame");
    show();
    // After reopening, btc is gone and cotton has its row. With an average of 0 the gain is the
    // full value of the holding, ten times the price.
    EXPECT_EQ(rows(), (std::vector<std::string>{row(g->text.cotton, 10, L.cotton_price, 0, ne::fmt_group0(10LL * L.cotton_price))}));
}

TEST_F(PositionsTest, HidingRemovesTheRowsAtTheEndOfTheFrame) {
    g->logic.btc = 1;
    g->logic.oil = 1;
    show();
    ASSERT_EQ(children(), 2u);
    run("hide Closing_pos");
    EXPECT_EQ(children(), 2u);  // still there until the frame ends
    run("frame");
    EXPECT_EQ(children(), 0u);
    EXPECT_TRUE(rows().empty());
    run("frame 3");  // the rows' steps went with them

    // Shown again before the frame ends: the new rows stay, the old ones go.
    show();
    run("hide Closing_pos");
    run("show Closing_pos");
    // Two rows waiting for removal plus two new ones. The clean-up must take the marked rows, not
    // whatever is in the panel when the frame ends.
    EXPECT_EQ(children(), 4u);
    run("frame");
    EXPECT_EQ(children(), 2u);
    EXPECT_EQ(rows().size(), 2u);
}

// The three cases cover the three trade windows: btc has its own, asset 5 opens the goods table
// and asset 10 the stock table. The button must select its asset, close the positions window, open
// the right table and draw a chart.
TEST_F(PositionsTest, TheSellControlOpensTheAssetsTradeTable) {
    const struct {
        int asset;
        const char* row_class;
        const char* table;
    } cases[] = {{1, "btc_show", "btc_table"}, {5, "barley_show", "goods_table"}, {10, "It_3_show", "stock_table"}};
    Logic& L = g->logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row_class);
        // The condition groups as (n == 2 || n == c.asset) ? 3 : 0. Asset 2 is held in all cases
        // to give a second row.
        for (int n = 1; n <= 11; ++n) *L.asset(n).holding = n == 2 || n == c.asset ? 3 : 0;
        // Starts from a different asset than any under test, so the later check on choice proves
        // that the click changed it.
        L.Set_Choice(2);
        show();
        ASSERT_EQ(children(), 2u);
        ui::Widget* w = nullptr;
        for (const auto& r : g->closing_pos.rows())
            if (r->asset_number() == c.asset) w = r->widget();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->name(), c.row_class);
        auto* sell = w->find_as<ui::Button>("Sell_Button");
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->caption_text(), g->text.trade);
        // Sums the batch counters of all three charts, so a rise after the click shows that
        // drawing took place, whichever chart did it.
        uint64_t batches = 0;
        for (ui::Chart* ch : {g->graph.btc_table, g->graph.goods_table, g->graph.stock_table}) batches += ch->batches();
        sell->Click();
        EXPECT_EQ(L.choice, c.asset);
        EXPECT_EQ(run("shown SellButtons.pos_table"), "false");
        EXPECT_EQ(run(std::string("shown SellButtons.") + c.table), "true");
        uint64_t after = 0;
        for (ui::Chart* ch : {g->graph.btc_table, g->graph.goods_table, g->graph.stock_table}) after += ch->batches();
        EXPECT_GT(after, batches) << "no chart drawn";
        // The click is handled by a button inside this row, so destroying the row at once would
        // pull it away from under its own handler.
        EXPECT_EQ(children(), 2u);  // the pressed row lives to the end of the frame
        run("frame");
        EXPECT_EQ(children(), 0u);
        // Closes the trade table so that the next case starts without it.
        run(std::string("hide SellButtons.") + c.table);
    }
    // The console reaches each row class's control.
    L.finance = 1;
    show();
    EXPECT_EQ(run("call It_4_show.Sell_Button"), "ok");
    EXPECT_EQ(L.choice, 11);
    // Oil is not held, so there is no row to press. The console still answers "ok", and the choice
    // stays at 11 from the call before.
    EXPECT_EQ(run("call Oil_show.Sell_Button"), "ok");  // no such row: nothing happens
    EXPECT_EQ(L.choice, 11);
}

TEST_F(PositionsTest, TheTableIsReachedFromTheMainMenuAndLabelled) {
    g->logic.btc = 1;
    ui::Button* open = g->main_menu->find_as<ui::Button>("assets_btn");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->caption_text(), g->text.name_assets);
    open->Click();
    run("frame");
    EXPECT_EQ(rows().size(), 1u);
    ui::Widget* win = g->sell.pos_table;
    for (const char* cap : {"pos_asset", "pos_quantity", "pos_price", "pos_bought", "pos_earned"}) {
        auto* l = win->find_as<ui::Label>(cap);
        ASSERT_NE(l, nullptr) << cap;
        EXPECT_EQ(l->text(), *g->text.find(cap)) << cap;
    }
    EXPECT_EQ(win->find_as<ui::Button>("pos_table_close")->caption_text(), g->text.close_btn_txt);
    EXPECT_EQ(g->help_txt.assets_help->text(), g->text.assets_help_txt);
    // Each row's Trade control is named for the asset it trades.
    auto* trade = win->find_as<ui::Button>("Sell_Button");
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->access_name(), trade->caption_text() + ": " + g->text.btc);
    win->find_as<ui::Button>("pos_table_close")->Click();
    run("frame");
    EXPECT_TRUE(rows().empty());
}

}  // namespace
