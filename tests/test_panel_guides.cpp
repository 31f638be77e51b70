// What the panels tell a new player beside the game's own labels: the
// result at the end of a game, the trade and bank figures, the chosen asset,
// and the presentation rules that every renderer shares.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/end_result.h"
#include "game_fixture.h"
#include "platform/presentation.h"

namespace {

// Looks a label up by name and returns its current text. When no label of that name is found, it
// returns a marker with the name in it, so a comparison with an expected text fails with a
// readable message instead of a null dereference.
std::string text(GameplayScreen& g, const std::string& name) {
    auto* l = g.root().find_as<ui::Label>(name);
    return l ? l->text() : "<no label " + name + ">";
}

// A finished game's own figures, for the by-hand sums below.
void craft(GameplayScreen& g) {
    // Writes the fields directly, without buying anything, so the averages and the lists of lots
    // have to be kept in step by hand. The lists hold what a whole lot cost: 12,000 for 2 BTC is
    // the average of 6,000, and 5,000 for 10 IT shares is the average of 500. IT's +800 lies
    // between BTC's +2,000 and Gold's -1,000, so it may be named neither best nor worst.
    Logic& L = g.logic;
    L.gold = 50000;
    L.btc = 2;
    L.btc_price = 7000;  // bought at 6,000: +2,000
    L.btc_average = 6000;
    L.btc_av_price = {12000};
    L.btc_av_count = {2};
    L.Gold = 1;
    L.Gold_price = 30000;  // bought at 31,000: -1,000
    L.Gold_average = 31000;
    L.Gold_av_price = {31000};
    L.Gold_av_count = {1};
    L.it = 10;
    L.stock_it_price = 580;  // bought at 500: +800
    L.it_average = 500;
    L.it1_av_price = {5000};
    L.it1_av_count = {10};
    // Three figures outside the traded assets that reach the net worth: the deposit adds 6,000,
    // the loan takes 20,000 away and the open business counts at its sell price of 12,345. The
    // revenue base is no part of the sum.
    g.bank.lended = 6000;
    g.bank.lend_count = 3;
    g.bank.loaned = 20000;
    g.bus.business_open = true;
    g.bus.revenue_base = 20000;
    g.bus.sell_price = 12345;
    g.pers.age = 30;
    g.date.year = 2020;
    g.date.mon = 3;
}

}  // namespace

class PanelGuides : public GameFixture {
protected:
    // Goes back to the title screen and starts from there with "Continue". The frame in between
    // gives the requested switch its turn before the start. The caller has to use the returned
    // screen from then on, not the one it had before.
    GameplayScreen& continue_game() {
        app.request_switch("title");
        app.frame();
        return start("Continue");
    }
};

TEST_F(PanelGuides, TheEndOfAGameShowsAResultFromTheSavedGameAndChangesNothing) {
    GameplayScreen& g = start();
    craft(g);
    // The crafted game goes through a save and a load first, so the result is worked out from what
    // the save keeps and not from values left in memory.
    g.save.Save();
    GameplayScreen& c = continue_game();
    ASSERT_FALSE(c.load.error_tbl->shown());
    // Snapshot of the whole state, taken before any end is shown. The last check compares against
    // it, so working out or showing a result may not alter the game, whichever of the five ends
    // ran.
    const std::string before = c.state_json();

    // 50,000 cash + 2 x 7,000 + 1 x 30,000 + 10 x 580 + 12,345 sale price
    // + 6,000 deposit - 20,000 loan.
    const int64_t by_hand = 50000 + 14000 + 30000 + 5800 + 12345 + 6000 - 20000;
    EndResult r = end_result(c.logic, c.date, c.bank, c.bus, c.pers);
    EXPECT_EQ(r.net_worth, by_hand);
    EXPECT_EQ(r.cash, 50000);
    EXPECT_EQ(r.age, 30);
    EXPECT_EQ(r.months_played, 27);
    // Assets carry the numbers that Set_Choice takes: 1 is BTC and 3 is Gold.
    EXPECT_EQ(r.best_asset, 1);
    EXPECT_EQ(r.best_earned, 2000);
    EXPECT_EQ(r.worst_asset, 3);
    EXPECT_EQ(r.worst_earned, -1000);

    // Every end of a game shows it before its controls.
    struct End {
        const char* panel;
        std::function<void()> show;
    };
    // Each entry pairs the prefix of the result labels with the call that brings that panel up.
    // The lambdas hold c by reference and run one after another on the same game, and nothing
    // hides the earlier panels in between.
    const End ends[] = {
        {"loose", [&] { c.logic.Lose_Game(); }},
        {"win", [&] { c.logic.Win_Game(); }},
        {"Disease_message", [&] { c.pers.Death(); }},
        {"Depression_message", [&] { c.pers.Suicide(); }},
        {"bankrupcy_message", [&] { c.logic.bankrupcy_message->Show(); }},
    };
    for (const End& e : ends) {
        e.show();
        // The labels are read only after a frame has run with the panel up.
        app.frame();
        const std::string p = e.panel;
        EXPECT_EQ(text(c, p + "_result_title"), "Your result") << p;
        EXPECT_EQ(text(c, p + "_result_0"), "Age: 30") << p;
        EXPECT_EQ(text(c, p + "_result_1"), "Months played: 27") << p;
        EXPECT_EQ(text(c, p + "_result_2"), "Cash: 50,000") << p;
        EXPECT_EQ(text(c, p + "_result_3"), "Net worth: 98,145") << p;
        EXPECT_EQ(text(c, p + "_result_4"), "Best asset: BTC (+2,000)") << p;
        EXPECT_EQ(text(c, p + "_result_5"), "Worst asset: Gold (-1,000)") << p;
        ui::Widget* panel = c.root().find(p);
        ASSERT_NE(panel, nullptr);
        // The last child has to be a button, so result lines added to a panel must go in front of
        // its controls.
        EXPECT_EQ(panel->children().back()->kind(), ui::Kind::Button) << p << ": the controls come last";
    }
    EXPECT_EQ(c.state_json(), before);
}

TEST_F(PanelGuides, WithOneOrNoAssetHeldTheResultNamesNoWorstOrNoBest) {
    GameplayScreen& g = start();
    EndResult none = end_result(g.logic, g.date, g.bank, g.bus, g.pers);
    EXPECT_EQ(none.assets_held, 0);
    // With no asset, loan, deposit or business, the net worth is just the cash a new game starts
    // with.
    EXPECT_EQ(none.net_worth, 30000);
    g.logic.Lose_Game();
    app.frame();
    auto shown = [&](const char* name) { return g.root().find(name)->shown(); };
    EXPECT_FALSE(shown("loose_result_4"));
    // The holding changes while the end panel is already up, and the next frame has to follow it.
    // One asset is enough for a best line, but a worst line would only name the same asset again,
    // so it stays hidden.
    g.logic.finance = 3;
    app.frame();
    EXPECT_TRUE(shown("loose_result_4"));
    EXPECT_NE(text(g, "loose_result_4"), "");
    EXPECT_FALSE(shown("loose_result_5"));
}

TEST_F(PanelGuides, TheBuyAndSellPanelsTellPriceTotalAndLimit) {
    GameplayScreen& g = start();
    g.logic.Set_Choice(1);
    g.logic.btc_price = 7000;
    g.logic.btc = 5;
    app.frame();
    // Price and holdings are set and a frame is run before the sliders move; a second frame then
    // brings the labels up to date. The totals are slider times price: 3 x 7,000 = 21,000 to buy
    // and 2 x 7,000 = 14,000 to sell.
    g.logic.buy_slider->set_value(3);
    g.logic.sell_slider->set_value(2);
    app.frame();
    EXPECT_EQ(text(g, "buy_asset"), "BTC");
    EXPECT_EQ(text(g, "buy_price"), "Price: 7,000");
    EXPECT_EQ(text(g, "buy_total"), "Total cost: 21,000");
    // The division gives 4.28, and only whole units count, so the limit is 4. The sell limit is
    // simply the 5 held.
    EXPECT_EQ(text(g, "buy_most"), "You can buy at most 4");  // 30,000 / 7,000
    EXPECT_EQ(text(g, "sell_total"), "You receive: 14,000");
    EXPECT_EQ(text(g, "sell_most"), "You can sell at most 5");
    EXPECT_EQ(ui::value_text(*g.logic.buy_slider), "3");
    g.logic.gold = -10;  // nothing can be bought, not a negative amount
    app.frame();
    EXPECT_EQ(text(g, "buy_most"), "You can buy at most 0");
}

TEST_F(PanelGuides, TheBankTellsTheRateAndTheMonthsInterestOfTheChosenAmount) {
    GameplayScreen& g = start();
    // One credit rating with the amounts on the two sliders and the texts they must give. Interest
    // is amount times yearly rate over 12, with the fraction dropped: 60,000 x 25% / 12 = 1,250,
    // while 1,000 x 2% / 12 = 1.67 shows as 1.
    struct Case {
        int32_t rating;
        float loan, deposit;
        const char* loan_rate;
        const char* loan_interest;
        const char* deposit_rate;
        const char* deposit_interest;
        int hollow_stars;
    };
    const Case cases[] = {
        {0, 60000, 0, "Yearly rate: 25%", "Interest to pay each month: 1,250", "Yearly rate: 1%",
         "Interest earned each month: 0", 4},
        {3, 0, 60000, "Yearly rate: 5%", "Interest to pay each month: 0", "Yearly rate: 2%",
         "Interest earned each month: 99", 1},  // 0.02 / 12 x 60,000 in single precision
        {4, 1000, 1000, "Yearly rate: 2%", "Interest to pay each month: 1", "Yearly rate: 2%",
         "Interest earned each month: 1", 0},
    };
    // Enough cash for the largest deposit in the table, 60,000.
    g.logic.gold = 1'000'000;
    for (const Case& c : cases) {
        g.bank.rating = c.rating;
        // The rating is written straight into its field, so Change_Values has to be called by hand
        // to carry it into rates and stars before the frame and the slider moves.
        g.bank.Change_Values();
        app.frame();
        g.bank.take->set_value(c.loan);
        g.bank.lend->set_value(c.deposit);
        app.frame();
        EXPECT_EQ(text(g, "take_rate"), c.loan_rate) << c.rating;
        EXPECT_EQ(text(g, "repay_rate"), c.loan_rate) << c.rating;
        EXPECT_EQ(text(g, "take_interest"), c.loan_interest) << c.rating;
        EXPECT_EQ(text(g, "lend_rate"), c.deposit_rate) << c.rating;
        EXPECT_EQ(text(g, "lend_interest"), c.deposit_interest) << c.rating;
        int hollow = 0;
        // Counts the star places that are showing. Together with the filled stars they always make
        // five: rating 0 gives 1 filled and 4 hollow, rating 3 gives 4 and 1, rating 4 gives 5 and
        // 0.
        for (auto& st : g.root().find("star_places")->children()) hollow += st->shown() ? 1 : 0;
        EXPECT_EQ(hollow, c.hollow_stars) << c.rating;
        EXPECT_EQ(static_cast<int>(g.bank.star_container->children().size()), c.rating + 1);
    }
    // The countdown of a deposit only while there is one.
    EXPECT_FALSE(g.bank.Lend_repay_count->shown());
    // The deposit slider still stands at 1,000 from the last case, so there is an amount to lend.
    g.bank.Lend_money();
    app.frame();
    EXPECT_TRUE(g.bank.Lend_repay_count->shown());
}

// The bank window's figures are not written while it is closed, yet a label
// read, a renderer told the changes, or the window opened finds the figures
// that hold then.
TEST_F(PanelGuides, TheFiguresOfTheClosedBankAreThereWhenReadToldOrOpened) {
    GameplayScreen& g = start();
    Banking& b = g.bank;
    ui::Widget* window = g.root().find("Banking");
    // If the window were open at this point, the checks below would say nothing about a closed
    // one, so the test stops here.
    ASSERT_FALSE(window->visible());
    g.logic.gold = 1'000'000;
    app.frame();
    b.take->set_value(12345);
    b.lend->set_value(23456);
    b.loaned = 34567;
    b.lended = 45678;
    b.lend_count = 5;
    app.frame();
    auto says = [](ui::Label* l, const std::string& figure) { return l->text().find(figure) != std::string::npos; };
    // Five of the figures are set above, each with different digits so that no label can pass by
    // showing another's value. The 60,000 of _maxloan is not set here and comes from the game
    // itself.
    const std::pair<ui::Label*, const char*> figures[] = {{b.Take_loan_display, "12,345"}, {b.Lend_display, "23,456"},
                                                          {b.You_owe, "34,567"},           {b.You_lended, "45,678"},
                                                          {b.Lend_repay_count, "5"},       {b._maxloan, "60,000"}};
    for (const auto& [label, figure] : figures) EXPECT_TRUE(says(label, figure)) << label->name() << ": " << label->text();

    b.loaned = 111;
    app.frame();
    // The changes are taken before the label is read again, so the label's id must be in the list
    // because of the frame and not because someone asked for the text.
    const ui::Changes told = ui::take_changes();
    EXPECT_NE(std::find(told.props.begin(), told.props.end(), b.You_owe->id()), told.props.end());
    EXPECT_TRUE(says(b.You_owe, "111")) << b.You_owe->text();

    // Third way in: the window is opened first and the figure changes afterwards.
    window->Show();
    b.loaned = 222;
    app.frame();
    ui::drop_changes();
    EXPECT_TRUE(says(b.You_owe, "222")) << b.You_owe->text();
}

// So are the coin table's lines and the buy and sell panels' amounts.
TEST_F(PanelGuides, TheCoinLinesAndTradeAmountsOfClosedPanelsAreThereWhenRead) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    // All three panels must be closed, or the reads below would not test the late writing.
    for (const char* panel : {"btc_table", "buy_table", "sell_table"}) ASSERT_FALSE(g.root().find(panel)->visible()) << panel;
    L.Set_Choice(1);
    L.gold = 1'000'000;
    L.btc = 5;
    L.btc_price = 7000;
    app.frame();
    L.buy_slider->set_value(3);
    L.sell_slider->set_value(2);
    app.frame();
    EXPECT_EQ(L.Buy_text->text(), "3");
    EXPECT_EQ(L.Sell_text->text(), "2");
    EXPECT_NE(L.btc_have->text().find('5'), std::string::npos) << L.btc_have->text();
    EXPECT_NE(L.btc_price1->text().find("7,000"), std::string::npos) << L.btc_price1->text();
    // Sells the 2 on the slider. The amount is read straight after the call, with no frame
    // between, and again after one; the coin line then has to show the 3 left of 5.
    L.Sell();  // the amount goes back to 0 at once
    EXPECT_EQ(L.Sell_text->text(), "0");
    app.frame();
    EXPECT_EQ(L.Sell_text->text(), "0");
    EXPECT_NE(L.btc_have->text().find('3'), std::string::npos) << L.btc_have->text();
}

TEST_F(PanelGuides, TheChosenAssetIsMarkedAfterSetChoice) {
    GameplayScreen& g = start();
    const char* picks[] = {"pick_cotton", "pick_Gold", "pick_sugar", "pick_barley", "pick_oil",
                           "pick_steel",  "pick_IT_text", "pick_Log_text", "pick_Prod_text", "pick_Fin_text"};
    // The marks follow the choice number with an offset of 2: pick_cotton, at index 0, is choice 2
    // and pick_Fin_text, at index 9, is choice 11. Choice 1 is BTC, which has no button in this
    // list, so none of the ten may be marked then. Checking all ten each time also proves that the
    // previous mark is gone.
    for (int32_t choice = 1; choice <= 11; ++choice) {
        EXPECT_EQ(run("call Logic.Set_Choice " + std::to_string(choice)), "ok");
        app.frame();
        for (int i = 0; i < 10; ++i) {
            auto* b = g.root().find_as<ui::Button>(picks[i]);
            ASSERT_NE(b, nullptr) << picks[i];
            EXPECT_EQ(b->selected(), choice == i + 2) << "choice " << choice << ", " << picks[i];
        }
    }
}

TEST_F(PanelGuides, EmptyPanelsAndBareNumbersSaySo) {
    GameplayScreen& g = start();
    auto* none = g.root().find("no_holdings");
    // Opened with nothing held, the panel shows its note. It is then closed, one BTC is added and
    // a frame run, and on opening again the note must be gone.
    g.sell.pos_table->Show();
    app.frame();
    EXPECT_TRUE(none->visible());
    g.sell.pos_table->Hide();
    g.logic.btc = 1;
    app.frame();
    g.sell.pos_table->Show();
    app.frame();
    EXPECT_FALSE(none->visible());
    // Cash below zero is red, like other bad news.
    g.logic.gold = -1;
    app.frame();
    EXPECT_EQ(g.logic.gold_disp->color(), ui::Color::Red);
    g.logic.gold = 1;
    app.frame();
    EXPECT_EQ(g.logic.gold_disp->color(), ui::Color::Black);
}

TEST_F(PanelGuides, TheBusinessTypeIsReadBackFromItsQualitiesAndPrices) {
    GameplayScreen& g = start();
    Business& b = g.bus;
    struct Case {
        const char* what;
        int type;  // chosen, then opened
        int stability_steps;
        int expect;
    };
    const Case cases[] = {{"IT, as opened", 0, 0, 0},     {"food after two stability steps", 1, 2, 1},
                          {"finance", 3, 0, 3},           {"retail after one step", 4, 1, 4}};
    for (const Case& c : cases) {
        // Clears the business of the previous case, so each one is opened afresh. The cash is
        // filled up again on every round because opening and upgrading are paid from it.
        b.Sell_Business();
        g.logic.gold = 10'000'000;
        b.Business_Type(c.type);
        b.Business_Size_Select(0);
        b.Call_Open_Business();
        // Upgrades change the qualities and prices that the type is read from, so the type must
        // still be found after some steps.
        for (int i = 0; i < c.stability_steps; ++i) b.Stability_Upgrade();
        EXPECT_EQ(business_type_of(b), c.expect) << c.what;
    }
    // Starts from the retail business of the last case, which was still recognised. One price that
    // does not fit is enough to give -1, the same answer as for no business at all.
    b.stability_up_cost = 12345;  // a price no step gives
    EXPECT_EQ(business_type_of(b), -1);
    b.Sell_Business();
    EXPECT_EQ(business_type_of(b), -1);
}

TEST_F(PanelGuides, HelpPanelsHaveTheirPanelsTitleAndAClose) {
    GameplayScreen& g = start();
    int helps = 0;
    // Walks the widget tree from the given widget down, and is a std::function so that it can call
    // itself. For each help panel, w is the parent whose title it must carry. Showing and closing
    // a panel may not add or remove children of w, since the loop is still running over them. The
    // ASSERT leaves only the current call of the walk, not the whole test.
    std::function<void(ui::Widget&)> each = [&](ui::Widget& w) {
        for (auto& c : w.children()) {
            // The start help is left out of both the checks and the count.
            if (c->role() == ui::Role::Help && c.get() != g.logic.start_help) {
                ++helps;
                c->Show();
                EXPECT_EQ(c->title(), ui::panel_title(w)) << c->name();
                EXPECT_FALSE(c->title().empty()) << c->name();
                ui::Button* close = ui::close_control(*c);
                ASSERT_NE(close, nullptr) << c->name();
                EXPECT_EQ(close->caption_text(), g.text.close_btn_txt);
                close->Click();
                EXPECT_FALSE(c->shown());
            }
            each(*c);
        }
    };
    // The windows' own titles come from the binder in the first frame.
    g.sell.btc_table->Show();
    each(g.root());
    // The exact count catches a walk that finds no help at all, which would otherwise pass. A help
    // panel added to or taken from the screen needs this number changed.
    EXPECT_EQ(helps, 10);
}

TEST(PresentationRules, SliderAmountsNumberColumnsAndTheDimming) {
    struct SliderCase {
        float min, max, value;
        bool whole;
        const char* text;
    };
    // Three ways of writing a value: whole sliders group their digits, a fractional slider from 0
    // to 1 reads as a percentage, and other fractional ranges show the plain number. 0.004 is
    // 0.4%, which shows as 0%.
    const SliderCase sliders[] = {
        {0, 100000, 30000, true, "30,000"}, {0, 100000, 0, true, "0"},   {0, 1, 0.75f, false, "75%"},
        {0, 1, 1, false, "100%"},          {0, 1, 0.004f, false, "0%"}, {0, 5, 2.5f, false, "2.5"},
    };
    for (const SliderCase& c : sliders) {
        ui::Slider s("s", c.min, c.max, c.whole);
        s.set_value(c.value);
        EXPECT_EQ(ui::value_text(s), c.text) << c.value;
    }
    // Signs, grouping commas, a decimal point and a percent sign are allowed, but there must be a
    // digit and no words. An empty text is not a number.
    const std::pair<const char*, bool> numbers[] = {{"1,234", true}, {"-999,999,999", true}, {"25%", true},
                                                    {"1.5", true},   {"BTC", false},         {"", false},
                                                    {"-", false},    {"12 units", false}};
    for (const auto& [t, is] : numbers) EXPECT_EQ(ui::is_number_text(t), is) << t;

    ui::Widget root(ui::Kind::Node, "root");
    auto* list = root.add<ui::Widget>(ui::Kind::Node, "list");
    list->set_role(ui::Role::List);
    // Each string is one row with its cells parted by bars. The second row has an empty cell in
    // the middle.
    for (const char* row_texts : {"BTC|2|7,000", "Gold||-1,000"}) {
        auto* row = list->add<ui::Widget>(ui::Kind::Node, "row");
        std::string all = row_texts;
        size_t at = 0;
        while (true) {
            // Splits by hand so that empty cells survive: "Gold||-1,000" gives "Gold", "" and
            // "-1,000". The last cell has no bar after it and takes the rest of the string.
            size_t bar = all.find('|', at);
            row->add<ui::Label>("cell", all.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        row->add<ui::Button>("sell", "sell_txt", "Sell");
    }
    // The second column counts as a number column although one row is empty there, so an empty
    // cell does not spoil a column whose other cells are numbers. The button's column is not one.
    EXPECT_EQ(ui::number_columns(*list), (std::vector<bool>{false, true, true, false}));

    // Windows of a screen without areas are dialogs that dim the screen.
    auto* dialog = root.add<ui::Panel>("dialog");
    dialog->set_role(ui::Role::Window);
    EXPECT_EQ(ui::dim_below(root), nullptr);
    dialog->Show();
    EXPECT_EQ(ui::dim_below(root), dialog);
    auto* area = root.add<ui::Widget>(ui::Kind::Node, "windows");
    auto* first = area->add<ui::Panel>("first");
    first->set_role(ui::Role::Window);
    auto* second = area->add<ui::Panel>("second");
    second->set_role(ui::Role::Window);
    // Hidden so that only the windows in the area are open for the next check.
    dialog->Hide();
    first->Show();
    second->Show();
    EXPECT_EQ(ui::dim_below(root), nullptr) << "a window in an area dims nothing";
    // The second window is placed beside the first, but not the other way round: the first has
    // none before it to stand beside.
    EXPECT_EQ(ui::opens_beside(root, *second), first);
    EXPECT_EQ(ui::opens_beside(root, *first), nullptr);
    // A message dims the screen even inside an area and even with two windows open there, and it
    // is never placed beside one of them.
    auto* msg = area->add<ui::Panel>("msg");
    msg->set_role(ui::Role::Message);
    msg->Show();
    EXPECT_EQ(ui::dim_below(root), msg);
    EXPECT_EQ(ui::opens_beside(root, *msg), nullptr);
}

// The refreshes write a label only when what it says changed; a label that
// something else set (a reset, a relabelling) is put right at the next frame,
// and a change of language reaches the labels whose values stayed.
TEST_F(PanelGuides, GuideLabelsSetElsewhereOrInAnotherLanguageAreWrittenAgain) {
    GameplayScreen& g = start();
    g.logic.Set_Choice(1);
    g.logic.btc_price = 7000;
    g.logic.gold = 1'000'000;
    app.frame();
    g.logic.buy_slider->set_value(3);
    g.bank.take->set_value(60000);
    app.frame();
    // The order matters: the language check at the end picks buy_total and take_rate out of the
    // saved texts by their positions, 2 and 5.
    const char* const names[] = {"buy_asset", "buy_price", "buy_total", "buy_most", "sell_most",
                                 "take_rate", "take_interest", "lend_rate", "You_owe"};
    std::vector<std::string> before;
    for (const char* n : names) before.push_back(text(g, n));
    // No game value changes here, so a refresh that compared only values would leave "stale"
    // standing. The next frame must bring back every text exactly.
    for (const char* n : names) g.root().find_as<ui::Label>(n)->set_text("stale");
    app.frame();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(text(g, names[i]), before[i]) << names[i];

    app.services().prefs->SetInt("Language", 3);  // German: the project texts change, the values not
    app.frame();
    EXPECT_NE(text(g, "buy_total"), before[2]);
    EXPECT_NE(text(g, "take_rate"), before[5]);
}
