// What assistive technology is told on the game screen: controls named for
// what they do (not by a neighbour's text or their own amount), the month's
// line and a spending change told as they come, the rating in words.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/numfmt.h"
#include "platform/presentation.h"
#include "screens/gameplay_commands.h"

namespace {

// Throws on a missing name instead of returning null, so callers can use the reference unchecked
// and the failing test reports which widget was absent.
const ui::Widget& find(GameplayScreen& g, const char* name) {
    const ui::Widget* w = g.root().find(name);
    if (w == nullptr) throw std::runtime_error(std::string("no widget ") + name);
    return *w;
}

// Gives the line as it stood after the last frame, so a test that acts on the game has to run a
// frame before reading it.
const std::string& said(GameplayScreen& g) { return g.root().find_as<ui::Label>("spoken_line")->text(); }

}  // namespace

using Access = GameFixture;

// The expected names are put together from the same text keys and live figures as the game's, so
// the comparison does not depend on the wording of a text.
TEST_F(Access, ControlsAreNamedForWhatTheyDo) {
    GameplayScreen& g = start();
    const std::string food = *g.text.find("Food");
    struct Case {
        const char* widget;
        std::string name;
    } cases[] = {
        {"Buy_Slider", g.project("ne_a11y_quantity")},
        {"Sell_Slider", g.project("ne_a11y_quantity")},
        {"Take_slider", g.project("ne_a11y_loan_amount")},
        {"lend", g.project("ne_a11y_deposit_amount")},
        {"repay", g.project("ne_a11y_repay_amount")},
        {"health_bar", g.project("ne_a11y_health")},
        {"happiness_bar", g.project("ne_a11y_happiness")},
        {"food_up_btn", g.project("ne_a11y_spend_up", food)},
        {"food_down_btn", g.project("ne_a11y_spend_down", food)},
        {"gold_disp", g.project("ne_a11y_cash", ne::fmt_group0(g.logic.gold))},
        {"star_container", g.project("ne_a11y_rating", {{"level", "1"}, {"top", "5"}})},
        {"bank_help_btn", g.project("ne_a11y_help_of", *g.text.find("Banking"))},
    };
    // Streaming the widget's name tells which row failed, as one loop checks the whole table.
    for (const Case& c : cases) EXPECT_EQ(find(g, c.widget).access_name(), c.name) << c.widget;
    // Every help control says whose help it opens.
    auto walk = [&](auto& self, const ui::Widget& w) -> void {
        // The role picks out the help buttons wherever they sit in the tree, so one added later is
        // checked without being listed here.
        if (w.kind() == ui::Kind::Button && w.role() == ui::Role::HelpButton) {
            EXPECT_NE(w.access_name(), "") << w.name();
        }
        // The lambda is handed itself as its first argument, since a lambda held in an auto
        // variable cannot refer to itself by name while it is being defined.
        for (auto& k : w.children()) self(self, *k);
    };
    walk(walk, g.root());
    // A slider's name stays what it is as its amount moves.
    auto& take = *g.root().find_as<ui::Slider>("Take_slider");
    // The limit goes first because a slider clamps its value to it; 4,000 is then kept whatever
    // the limit was before.
    take.set_max(60000);
    take.set_value(4000);
    app.frame();
    EXPECT_EQ(take.access_name(), g.project("ne_a11y_loan_amount"));
    // The cash's name follows the cash.
    g.logic.gold = 12345;
    app.frame();
    // A written-out amount, unlike the table's row above, so the grouping of thousands is checked
    // as well.
    EXPECT_EQ(find(g, "gold_disp").access_name(), g.project("ne_a11y_cash", "12,345"));
}

// The same label carries both messages, one after the other: first the month's line, then the
// spending change that takes its place.
TEST_F(Access, TheMonthAndASpendingChangeAreToldAsTheyCome) {
    GameplayScreen& g = start();
    const ui::Widget& line = find(g, "spoken_line");
    EXPECT_TRUE(line.announce());
    EXPECT_FALSE(line.shown()) << "a text for assistive technology alone is never drawn";
    EXPECT_EQ(said(g), "") << "what the game starts with is not news";
    // The answers to buying, selling and repaying are announced from their own widgets, not
    // through the spoken line.
    for (const char* answer : {"buy_answer", "sell_answer", "repay_answer"}) EXPECT_TRUE(find(g, answer).announce()) << answer;

    g.logic.NextMove();
    app.frame();
    // Built after the move, so the date, cash and bars expected below are those the turn ended
    // with, not those it began with.
    const std::string month = g.date.months_translated[static_cast<size_t>(g.date.mon)] + " " + ne::fmt_plain(g.date.year);
    EXPECT_EQ(said(g), g.project("ne_a11y_month", {{"date", month},
                                                   {"cash", ne::fmt_group0(g.logic.gold)},
                                                   {"health", bar_percent(g.pers.health / g.pers.maxhealth)},
                                                   {"happiness", bar_percent(g.pers.happiness / g.pers.maxhappy)}}));

    // Called on the person directly; the cost and effect expected below are then read from the
    // labels the player sees, so the spoken line has to agree with the screen.
    g.pers.Food_spending_up();
    app.frame();
    EXPECT_EQ(said(g), g.project("ne_a11y_spending", {{"kind", *g.text.find("Food")},
                                                      {"cost", g.pers.food_costs->text()},
                                                      {"effect", ui::text_of(g.root().find("food_effect"))}}));
}

// No quantity is chosen before the purchase, and the answer has to be a visible sentence saying
// that nothing was bought.
TEST_F(Access, BuyingNothingSaysSo) {
    GameplayScreen& g = start();
    g.logic.start_help->Hide();
    g.sell.Open(1);
    g.root().find("buy_table")->Show();
    app.frame();
    // Clicking the button, rather than calling the shop's method, also checks that the button is
    // connected to it.
    g.root().find_as<ui::Button>("Buy_button_btn_node")->Click();
    app.frame();
    const ui::Widget& answer = find(g, "buy_answer");
    EXPECT_TRUE(answer.shown());
    EXPECT_EQ(ui::text_of(&answer), g.project("ne_a11y_buy_nothing"));
}

TEST_F(Access, BusinessUpgradesAreNamedForWhatTheyBuyAndTheirPrice) {
    GameplayScreen& g = start();
    g.logic.start_help->Hide();
    g.bus.business_container->Show();
    g.bus.manage_table->Show();
    // Compares each upgrade button's name with the effect label and caption on screen at that
    // moment, so it can be called again after the prices and effects have moved. An ASSERT that
    // fails in here leaves only this lambda, not the whole test.
    auto named_as_shown = [&g](const char* when) {
        for (const char* up : {"stability_up_btn", "max_rev_up_btn", "max_los_up_btn"}) {
            const auto* b = g.root().find_as<ui::Button>(up);
            ASSERT_NE(b, nullptr) << up;
            const std::string effect = ui::text_of(g.root().find(std::string(up) + "_effect"));
            EXPECT_FALSE(effect.empty()) << up << " " << when;
            EXPECT_EQ(b->access_name(), g.project("ne_a11y_upgrade", {{"effect", effect}, {"price", b->caption_text()}}))
                << up << " " << when;
        }
    };
    app.frame();
    named_as_shown("at the start");
    // Bought while nobody hears (the lab's months), named again once someone does.
    g.logic.gold = 10'000'000;
    {
        // Lives until the closing brace, so the purchases and their frames below run unheard. The
        // frame after the block is the first one heard again, and it has to bring the names up to
        // date.
        ui::UnheardChanges unheard;
        ASSERT_TRUE(issue_command(g, {ne::CommandKind::open_business, 0, 1}).ran());
        app.frame();
        // Takes each of the three upgrades once and then number 1 a second time, so one of them
        // has moved on by two steps.
        for (int64_t q : {0, 1, 2, 1}) {
            ASSERT_TRUE(issue_command(g, {ne::CommandKind::upgrade, q}).ran()) << q;
            app.frame();
        }
    }
    app.frame();
    named_as_shown("after upgrades nobody heard");
}
