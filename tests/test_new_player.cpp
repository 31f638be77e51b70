// What a new player meets in the first minutes: nothing is lost without a
// question, every action is answered, the figures are this month's and the
// character's state is in view. Driven by the controls a player presses.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "game_fixture.h"
#include "lang/project_texts.h"
#include "platform/fs.h"
#include "platform/numfmt.h"
#include "platform/prefs.h"
#include "save/save_game.h"
#include "screens/title.h"
#include "menu/licences.h"
#include "platform/links.h"
#include "platform/presentation.h"
#include "menu/game_link_open.h"
#include "lang/text_manager.h"
#include <cstdint>

namespace {

class NewPlayer : public GameFixture {
protected:
    ui::Widget& find(GameplayScreen& g, const std::string& name) {
        ui::Widget* w = g.root().find(name);
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    void press(GameplayScreen& g, const std::string& name) {
        auto* b = g.root().find_as<ui::Button>(name);
        ASSERT_NE(b, nullptr) << name;
        b->Click();
        app.frame();
    }
    ui::Slider& slider(GameplayScreen& g, const std::string& name) { return *g.root().find_as<ui::Slider>(name); }
    std::string text(GameplayScreen& g, const std::string& name) {
        auto* l = g.root().find_as<ui::Label>(name);
        return l ? l->text() : std::string("<none>");
    }
    bool shown(GameplayScreen& g, const std::string& name) { return find(g, name).visible(); }
    ne::Prefs& prefs() { return *app.services().prefs; }
    // Back on the title screen, where games start and continue.
    void to_title() {
        app.start("title");
        app.frame();
    }
    // Neither build's save is there.
    void forget_saves() {
        std::remove((dir + "/Save.txt").c_str());
        prefs().DeleteKey(Save_game::save_key);
    }
};

// New game over a saved game asks first in both builds; the save stays
// untouched until the player goes on, and is replaced when the game starts.
TEST_F(NewPlayer, NewGameOverASavedGameAsksFirstInEveryBuild) {
    struct Case {
        Platform_setter::Platforms platform;
        const char* what;
    } cases[] = {{Platform_setter::Platforms::android, "desktop"}, {Platform_setter::Platforms::web, "web"}};
    for (const Case& c : cases) {
        to_title();
        forget_saves();
        Platform_setter::platform = c.platform;
        GameplayScreen& first = start();
        first.logic.gold = 123456;
        press(first, "name_next_move_btn_node");
        const int64_t saved_gold = first.logic.gold;
        const std::string saved = c.platform == Platform_setter::Platforms::web
                                      ? prefs().GetString(Save_game::save_key).value_or("")
                                      : ne::read_file(dir + "/Save.txt").value_or("");
        ASSERT_FALSE(saved.empty()) << c.what;
        to_title();
        auto& t = dynamic_cast<TitleScreen&>(*app.screen());
        t.new_game.mybutton->Click();
        EXPECT_TRUE(t.saves_message->shown()) << c.what;
        EXPECT_FALSE(t.difficulty_panel->shown()) << c.what;
        // Declined: the long game is still there to continue.
        t.saves_message->find_as<ui::Button>("saves_message_close")->Click();
        EXPECT_FALSE(t.difficulty_panel->shown()) << c.what;
        EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
        app.frame();
        app.frame();
        auto* kept = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->logic.gold, saved_gold) << c.what;
        // Confirmed: a new game replaces it.
        to_title();
        auto& t2 = dynamic_cast<TitleScreen&>(*app.screen());
        t2.new_game.mybutton->Click();
        t2.saves_message->find_as<ui::Button>("start_game")->Click();
        EXPECT_TRUE(t2.difficulty_panel->shown()) << c.what;
        GameplayScreen& fresh = start("Hard");
        EXPECT_EQ(fresh.logic.gold, ne::difficulty_start_money(ne::Difficulty::hard)) << c.what;
    }
}

// A new game is saved as it starts, in the form of a month's save, so that it
// outlives a closed page or program before its first month is played.
TEST_F(NewPlayer, ANewGameIsSavedAsItStarts) {
    for (auto platform : {Platform_setter::Platforms::android, Platform_setter::Platforms::web}) {
        to_title();
        forget_saves();
        Platform_setter::platform = platform;
        GameplayScreen& g = start("Normal");
        const bool web = platform == Platform_setter::Platforms::web;
        if (web) {
            EXPECT_EQ(prefs().GetString(Save_game::save_key).value_or(""), g.state_json());
        } else {
            EXPECT_TRUE(ne::file_exists(dir + "/Save.txt"));
        }
        const std::string before = g.state_json();
        to_title();
        EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
        app.frame();
        app.frame();
        auto* back = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->state_json(), before) << (web ? "web" : "desktop");
        EXPECT_FALSE(back->load.error_tbl->shown());
    }
}

// Menu leaves at once when nothing was done this month; after an action it
// says what would be lost and lets the player stay.
TEST_F(NewPlayer, MenuInTheMiddleOfAMonthAsksFirst) {
    // The menu control leaves on the frame after its press.
    auto menu = [this](GameplayScreen& g) { g.root().find_as<ui::Button>("name_menu_btn_node")->Click(); };
    GameplayScreen& g = start();
    EXPECT_FALSE(g.unsaved());
    menu(g);
    EXPECT_EQ(app.pending_switch(), "title");
    app.frame();
    // Looking is not acting: the business's start panel writes its choice
    // (type, size) into the business's fields, and no business is opened.
    GameplayScreen& look = start();
    press(look, "business_btn");
    ASSERT_TRUE(shown(look, "open_table"));
    look.root().find_as<ui::Dropdown>("type")->set_value(3);
    look.root().find_as<ui::Dropdown>("size")->set_value(2);
    app.frame();
    press(look, "close_bus");
    EXPECT_FALSE(look.unsaved());
    menu(look);
    EXPECT_EQ(app.pending_switch(), "title");
    app.frame();

    GameplayScreen& h = start();
    h.sell.Sell_Btc();
    press(h, "Buy_btc_btn_btn_node");
    slider(h, "Buy_Slider").set_value(1);
    press(h, "Buy_button_btn_node");
    ASSERT_EQ(h.logic.btc, 1);
    EXPECT_TRUE(h.unsaved());
    menu(h);
    EXPECT_EQ(app.pending_switch(), "");
    app.frame();
    EXPECT_TRUE(shown(h, "leave_month"));
    EXPECT_EQ(text(h, "leave_month_txt"), h.project("ne_leave_unplayed"));
    press(h, "leave_month_close");
    EXPECT_FALSE(shown(h, "leave_month"));
    // A played month is saved: Menu leaves at once again.
    press(h, "name_next_move_btn_node");
    menu(h);
    EXPECT_FALSE(shown(h, "leave_month"));
    EXPECT_EQ(app.pending_switch(), "title");
    app.frame();
    // Leaving anyway goes to the title screen.
    GameplayScreen& k = start();
    k.logic.gold += 1;
    menu(k);
    app.frame();
    k.root().find_as<ui::Button>("leave_month_go")->Click();
    EXPECT_EQ(app.pending_switch(), "title");
}

// Buy and sell answer with what happened, go back to 0 and open at 0; every
// label of the dialog agrees with its field.
TEST_F(NewPlayer, TradesAreAnsweredAndStartAgainAtZero) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    g.sell.Sell_Cotton();
    const int32_t price = L.cotton_price;
    struct Case {
        const char* open;
        const char* panel;
        const char* slider;
        const char* go;
        const char* answer;
        const char* quantity_text;
        int32_t quantity;
        int32_t holding_after;
    } cases[] = {
        {"Buy_goods_btn_btn_node", "buy_table", "Buy_Slider", "Buy_button_btn_node", "buy_answer", "Buy_text", 3, 3},
        {"Sell_goods_btn_btn_node", "sell_table", "Sell_Slider", "Sell_button_btn_node", "sell_answer", "Sell_text", 2, 1},
    };
    for (const Case& c : cases) {
        press(g, c.open);
        EXPECT_TRUE(shown(g, c.panel)) << c.panel;
        EXPECT_EQ(slider(g, c.slider).value(), 0.f) << c.panel;
        EXPECT_FALSE(shown(g, c.answer)) << c.panel;
        slider(g, c.slider).set_value(static_cast<float>(c.quantity));
        app.frame();
        press(g, c.go);
        EXPECT_EQ(L.cotton, c.holding_after) << c.panel;
        const std::string total = ne::fmt_group0(static_cast<int64_t>(c.quantity) * price);
        const bool buying = std::string(c.panel) == "buy_table";
        EXPECT_EQ(text(g, c.answer),
                  g.project(buying ? "ne_bought" : "ne_sold",
                            {{"quantity", std::to_string(c.quantity)}, {"asset", g.text.cotton},
                             {"price", ne::fmt_group0(price)}, {"total", total}}))
            << c.panel;
        EXPECT_TRUE(shown(g, c.answer)) << c.panel;
        // The field, the quantity line and the total all say 0 now.
        EXPECT_EQ(slider(g, c.slider).value(), 0.f) << c.panel;
        EXPECT_EQ(text(g, c.quantity_text), "0") << c.panel;
        EXPECT_EQ(text(g, buying ? "buy_total" : "sell_total"),
                  g.project(buying ? "ne_buy_total" : "ne_sell_total", "0"))
            << c.panel;
        // A second tap trades nothing.
        press(g, c.go);
        EXPECT_EQ(L.cotton, c.holding_after) << c.panel;
        // Closed and opened again: at 0, without the old answer.
        find(g, c.panel).Hide();
        app.frame();
        press(g, c.open);
        EXPECT_FALSE(shown(g, c.answer)) << c.panel;
        EXPECT_EQ(slider(g, c.slider).value(), 0.f) << c.panel;
        find(g, c.panel).Hide();
        app.frame();
    }
}

// A repayment says what it paid and what is still owed; the bank's dialogs
// open at 0 and the repay dialog says what is owed.
TEST_F(NewPlayer, TheBanksDialogsOpenAtZeroAndARepaymentIsAnswered) {
    GameplayScreen& g = start();
    Banking& b = g.bank;
    find(g, "Banking").Show();
    press(g, "open_take");
    slider(g, "Take_slider").set_value(2000);
    app.frame();
    press(g, "take_loan");
    ASSERT_EQ(b.loaned, 2000);
    press(g, "Take_message_close");
    EXPECT_FALSE(shown(g, "Take_table")) << "a loan taken goes back to the bank";
    // With a loan running, Take a loan says so at once instead of offering one.
    press(g, "open_take");
    EXPECT_TRUE(shown(g, "you_have_a_loan_message"));
    EXPECT_FALSE(shown(g, "Take_table"));
    press(g, "you_have_a_loan_message_close");

    press(g, "open_repay");
    EXPECT_EQ(text(g, "repay_owed"), g.project("ne_owed", "2,000"));
    EXPECT_FALSE(shown(g, "repay_answer"));
    slider(g, "repay").set_value(500);
    app.frame();
    press(g, "loan_repay");
    EXPECT_EQ(b.loaned, 1500);
    EXPECT_EQ(text(g, "repay_answer"), g.project("ne_repaid", {{"paid", "500"}, {"owed", "1,500"}}));
    EXPECT_EQ(text(g, "repay_owed"), g.project("ne_owed", "1,500"));
    EXPECT_EQ(slider(g, "repay").value(), 0.f);
    EXPECT_EQ(b.repay_sum, 0);
    // The largest loan is said once, where the loan is chosen.
    int largest = 0;
    for (const char* n : {"_maxloan", "maxloan_sum_text"})
        if (shown(g, n)) ++largest;
    EXPECT_LE(largest, 1);

    press(g, "open_lend");
    slider(g, "lend").set_value(1000);
    app.frame();
    EXPECT_EQ(text(g, "lend_locked"), g.project("ne_deposit_locked"));
    press(g, "lend_money");
    EXPECT_EQ(b.lended, 1000);
    EXPECT_EQ(slider(g, "lend").value(), 0.f);
    // A deposit made goes back to the bank, as a loan taken does.
    EXPECT_TRUE(shown(g, "money_lended"));
    press(g, "money_lended_close");
    EXPECT_FALSE(shown(g, "Lend_table"));
    EXPECT_TRUE(shown(g, "Banking"));

    // Repaid in full, the loan dialog opens at 0.
    slider(g, "repay").set_value(0);
    b.loaned = 0;
    press(g, "open_take");
    EXPECT_TRUE(shown(g, "Take_table"));
    EXPECT_EQ(slider(g, "Take_slider").value(), 0.f);
    EXPECT_EQ(b.loan_sum, 0);
}

// Selling a business asks first with its price, and says why it is 0 in the
// first months; Cancel keeps it, the sale says what it brought.
TEST_F(NewPlayer, SellingTheBusinessAsksWithItsPrice) {
    GameplayScreen& g = start();
    Business& b = g.bus;
    b.Open_Business(20000);
    g.bus_table.Open_Table();
    app.frame();
    press(g, "sell_business_btn");
    EXPECT_TRUE(shown(g, "sell_business_ask"));
    EXPECT_EQ(text(g, "sell_business_ask_txt"),
              g.project("ne_sell_business_ask", "0") + "\n" + g.project("ne_sell_business_zero"));
    press(g, "sell_business_ask_close");
    EXPECT_TRUE(b.business_open);

    b.sell_price = 45000;
    const int64_t cash = g.logic.gold;
    press(g, "sell_business_btn");
    EXPECT_EQ(text(g, "sell_business_ask_txt"), g.project("ne_sell_business_ask", "45,000"));
    press(g, "sell_business_confirm");
    EXPECT_FALSE(b.business_open);
    EXPECT_EQ(g.logic.gold, cash + 45000);
    EXPECT_TRUE(shown(g, "business_sold"));
    EXPECT_EQ(text(g, "business_sold_txt"), g.project("ne_business_sold", "45,000"));
}

// After Next month the open asset's chart ends at this month's price.
TEST_F(NewPlayer, AnOpenChartShowsThisMonthAfterNextMonth) {
    GameplayScreen& g = start();
    for (int month = 0; month < 3; ++month) {
        g.sell.Sell_Oil();
        g.graph.Graph_Change();
        app.frame();
        press(g, "name_next_move_btn_node");
        const auto* line = g.graph.goods_table->series(ui::Role::Price);
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->empty());
        EXPECT_EQ(line->back().y, static_cast<double>(g.logic.oil_price)) << "month " << month;
        find(g, "summary").Hide();
    }
}

// Health and happiness are on the top bar; falling below 30% brings one
// message saying what raises it, again only after the bar recovered.
TEST_F(NewPlayer, TheCharactersStateIsOnTheTopBarAndALowOneIsWarnedOnce) {
    GameplayScreen& g = start();
    Person& p = g.pers;
    EXPECT_EQ(find(g, "health_top").parent(), g.top_bar);
    EXPECT_EQ(text(g, "health_top"), g.project("ne_top_health", "100%"));
    EXPECT_EQ(text(g, "happiness_top"), g.project("ne_top_happiness", "100%"));
    EXPECT_FALSE(shown(g, "low_state"));

    struct Step {
        float health, happiness;
        bool warned;
        const char* key;  // what the message says when it comes
    } steps[] = {
        {31, 100, false, nullptr},          {29, 100, true, "ne_low_health"},
        {20, 100, false, nullptr},          {40, 100, false, nullptr},
        {25, 100, true, "ne_low_health"},   {50, 10, true, "ne_low_happiness"},
        {50, 10, false, nullptr},           {50, 40, false, nullptr},
        {20, 20, true, "both"},
    };
    for (const Step& st : steps) {
        p.health = st.health;
        p.happiness = st.happiness;
        app.frame();
        EXPECT_EQ(shown(g, "low_state"), st.warned) << st.health << " / " << st.happiness;
        if (st.key) {
            const std::string both = g.project("ne_low_health") + "\n" + g.project("ne_low_happiness");
            EXPECT_EQ(text(g, "low_state_txt"), std::string(st.key) == "both" ? both : g.project(st.key))
                << st.health << " / " << st.happiness;
        }
        const float fill = st.health / p.maxhealth;
        const std::string pct = bar_percent(fill);
        EXPECT_EQ(text(g, "health_top"), g.project("ne_top_health", fill < kLowState ? g.project("ne_a11y_low", pct) : pct))
            << "a low state is told in words too";
        find(g, "low_state").Hide();
    }
    EXPECT_EQ(g.root().find_as<ui::Label>("happiness_top")->color(), ui::Color::Red);
    p.health = 80;
    app.frame();
    EXPECT_EQ(g.root().find_as<ui::Label>("health_top")->color(), ui::Color::Black);
}

// The warning sends the player to the panel by the name its menu button
// shows, and the top bar calls the two bars what the welcome text calls them:
// a player looks for the words they were told.
TEST_F(NewPlayer, TheLowStateWarningUsesTheWordsOnTheScreen) {
    // A name the language declines after "in the panel of" is given as the
    // warning writes it; elsewhere the caption is found whole, its first letter
    // perhaps in lower case.
    const std::map<int, std::string> declined = {{6, "postaci"}};
    for (int language = 0; language < 13; ++language) {
        prefs().SetInt("Language", language);
        to_title();
        GameplayScreen& g = start();
        auto* opener = g.root().find_as<ui::Button>("person_btn");
        ASSERT_NE(opener, nullptr);
        const std::string caption = opener->caption()->text();
        ASSERT_FALSE(caption.empty());
        size_t first = 1;  // the caption's first letter, one to four bytes of UTF-8
        while (first < caption.size() && (static_cast<unsigned char>(caption[first]) & 0xC0) == 0x80) ++first;
        const std::string named = declined.count(language) ? declined.at(language) : caption.substr(first);
        for (const char* key : {"ne_low_health", "ne_low_happiness"}) {
            EXPECT_NE(g.project(key).find(named), std::string::npos)
                << "language " << language << ": " << key << " does not name the panel " << caption;
        }
    }
    // In the languages that do not decline them there.
    for (int language : {0, 3, 4}) {
        prefs().SetInt("Language", language);
        to_title();
        GameplayScreen& g = start();
        std::string welcome;
        for (const auto& c : find(g, "start_help").children()) {
            if (auto* l = dynamic_cast<ui::Label*>(c.get())) welcome += l->text();
        }
        for (const char* key : {"ne_top_health", "ne_top_happiness"}) {
            std::string word = g.project(key, "");
            while (!word.empty() && word.back() == ' ') word.pop_back();
            ASSERT_FALSE(word.empty());
            // "Health" on the bar, "health" in a sentence.
            std::string small = word;
            if (!small.empty() && static_cast<unsigned char>(small[0]) < 0x80) small[0] = static_cast<char>(std::tolower(small[0]));
            EXPECT_TRUE(welcome.find(word) != std::string::npos || welcome.find(small) != std::string::npos)
                << "language " << language << ": the welcome text does not speak of " << word;
        }
    }
    prefs().SetInt("Language", 0);
}

// Beside each spending level what it adds to its bar each month, and the
// bars' whole monthly change below the total.
TEST_F(NewPlayer, EachSpendingLevelSaysWhatItDoesToItsBar) {
    GameplayScreen& g = start();
    Person& p = g.pers;
    find(g, "person_window").Show();
    for (int level = 0; level < 5; ++level) {
        p.food_count = p.leisure_count = level;
        p.healthcare_count = p.housing_count = 0;
        app.frame();
        auto sign = [](float v) { return (v > 0 ? "+" : "") + ne::fmt_float(v); };
        EXPECT_EQ(text(g, "food_effect"), g.project("ne_effect_health", sign(p.food_increase[level])));
        EXPECT_EQ(text(g, "leisure_effect"), g.project("ne_effect_happiness", sign(p.leisure_increase[level])));
        const float health = p.food_increase[level] + p.healthcare_increase[0] - p.health_drop;
        const float happy = p.housing_increase[0] + p.leisure_increase[level] - p.happiness_drop;
        EXPECT_EQ(text(g, "month_change"), g.project("ne_month_change", {{"health", sign(health)}, {"happiness", sign(happy)}}));
    }
    // The controls keep their places whatever the amount between them.
    EXPECT_GT(find(g, "food_costs").width(), 0.f);
}

// The result's last line speaks of a loss only when there is one.
TEST_F(NewPlayer, TheResultSaysSmallestGainWhenEveryAssetGained) {
    GameplayScreen& g = start();
    Logic& L = g.logic;
    struct Case {
        int32_t steel_average;
        const char* key;
    } cases[] = {{L.steel_price - 5, "ne_result_least"}, {L.steel_price + 5, "ne_result_worst"}};
    for (const Case& c : cases) {
        L.btc = 1;
        L.btc_average = L.btc_price - 100;
        L.steel = 1;
        L.steel_average = c.steel_average;
        L.win->Show();
        app.frame();
        const int64_t gain = static_cast<int64_t>(L.steel_price) - c.steel_average;
        EXPECT_EQ(text(g, "win_result_5"),
                  g.project(c.key, g.text.steel + " (" + (gain > 0 ? "+" : "") + ne::fmt_group0(gain) + ")"));
        L.win->Hide();
    }
}

// Where there is no store to rate in, the browser shows no rating prompt;
// the tablet option says when it applies.
TEST_F(NewPlayer, TheBrowserHasNoPromptWithoutAStoreAndTheTabletOptionSaysWhenItApplies) {
    auto& title = dynamic_cast<TitleScreen&>(*app.screen());
    title.options_panel->Show();
    app.frame();
    ui::Widget* note = title.root().find("planshet_note");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->visible());
    title.lang.planshet_toggle->set_on(true);
    EXPECT_TRUE(note->visible());
    EXPECT_EQ(static_cast<ui::Label*>(note)->text(), ne::project_text(&prefs(), "ne_tablet_next"));
    title.lang.planshet_toggle->set_on(false);

    for (auto platform : {Platform_setter::Platforms::android, Platform_setter::Platforms::web}) {
        to_title();
        Platform_setter::platform = platform;
        GameplayScreen& g = start();
        g.rate.rate_tbl->Show();
        EXPECT_EQ(g.rate.rate_tbl->shown(), platform != Platform_setter::Platforms::web);
    }
}

// Quitting a job asks first, with the salary it gives up; Cancel keeps it.
TEST_F(NewPlayer, QuittingAJobAsksFirst) {
    GameplayScreen& g = start();
    Person& p = g.pers;
    p.job = true;
    p.position_count = 0;
    p.Set_Job_Name();
    p.work_button->Hide();
    p.quit_button->Show();
    find(g, "person_window").Show();
    app.frame();
    press(g, "quit_button");
    EXPECT_TRUE(p.job) << "nothing happens before the answer";
    ASSERT_TRUE(shown(g, "quit_job_ask"));
    EXPECT_EQ(text(g, "quit_job_ask_txt"), g.project("ne_quit_job_ask", ne::fmt_group0(p.position_salary())));
    press(g, "quit_job_ask_close");
    EXPECT_TRUE(p.job);
    EXPECT_FALSE(shown(g, "quit_job_ask"));
    press(g, "quit_button");
    press(g, "quit_job_confirm");
    EXPECT_FALSE(p.job);
    EXPECT_FALSE(shown(g, "quit_job_ask"));
}

// A count takes the form its language gives the number.
TEST(PluralForms, EachLanguageCountsInItsOwnForms) {
    struct Case {
        const char* code;
        int64_t n;
        const char* form;
    } cases[] = {
        {"EN", 1, "one"}, {"EN", 0, "other"}, {"EN", 2, "other"}, {"EN", 11, "other"}, {"FR", 0, "one"},
        {"FR", 1, "one"}, {"FR", 2, "other"}, {"rus", 1, "one"}, {"rus", 21, "one"}, {"rus", 11, "many"},
        {"rus", 3, "few"}, {"rus", 24, "few"}, {"rus", 12, "many"}, {"rus", 5, "many"}, {"ukr", 101, "one"},
        {"ukr", 112, "many"}, {"PL", 1, "one"}, {"PL", 21, "many"}, {"PL", 22, "few"}, {"PL", 14, "many"},
        {"DE", 1, "one"}, {"TU", 1, "other"}, {"GE", 1, "other"}, {"ID", 5, "other"}, {"UZ", 1, "other"},
        {"EN", INT64_MIN, "other"},
    };
    const auto& codes = Text_manager::Lang();
    for (const Case& c : cases) {
        int index = -1;
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == c.code) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << c.code;
        EXPECT_STREQ(ne::plural_form(index, c.n), c.form) << c.code << " " << c.n;
    }
}

// A seeded game's line says whether its seed is a number or a word, with the
// difficulty as the title names it; its share line counts the months in the
// language's forms.
TEST_F(NewPlayer, ASeededGameSaysItsSeedAndCountsItsMonths) {
    struct Case {
        int language;
        const char* link;
        const char* which;
        const char* months_0, *months_1;
    } cases[] = {
        {0, "seed=friends&d=normal", "Game word: friends (Normal)", "0 months", "1 month,"},
        {0, "seed=42&d=hard", "Game number: 42 (Hard)", "0 months", "1 month,"},
        {1, "seed=42&d=easy", "Номер игры: 42 (Лёгкая)", "0 месяцев", "1 месяц,"},
    };
    for (const Case& c : cases) {
        prefs().SetInt("Language", c.language);
        to_title();
        ASSERT_EQ(open_game_link(app, c.link, OverASave::replace), "") << c.link;
        app.settle();
        app.frame();
        auto* g = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(g, nullptr);
        g->logic.summary->Show();
        app.frame();
        EXPECT_EQ(text(*g, "summary_game"), c.which);
        EXPECT_NE(run("share").find(c.months_0), std::string::npos) << c.link;
        g->logic.summary->Hide();
        while (run("escape") == "ok") {
        }
        press(*g, "name_next_move_btn_node");
        const std::string line = run("share");
        EXPECT_NE(line.find(c.months_1), std::string::npos) << line;
    }
    prefs().SetInt("Language", 0);
}

// Past games speaks the language chosen on the title screen at once, on
// every switch.
TEST_F(NewPlayer, PastGamesFollowsTheLanguageChosenOnTheTitle) {
    auto& t = dynamic_cast<TitleScreen&>(*app.screen());
    struct Case {
        const char* button;
        int index;
    } cases[] = {{"de_lang_btn", 3}, {"fr_lang_btn", 7}, {"eng_lang_btn", 0}};
    for (const Case& c : cases) {
        t.root().find_as<ui::Button>(c.button)->Click();
        app.frame();
        const std::string title = ne::project_text_in(c.index, "ne_past_games");
        EXPECT_EQ(t.past_games_panel->title(), title) << c.button;
        EXPECT_EQ(t.root().find_as<ui::Button>("past_games_btn")->caption()->text(), title) << c.button;
        EXPECT_EQ(t.root().find_as<ui::Button>("past_games_close")->caption()->text(),
                  ne::project_text_in(c.index, "ne_past_close"))
            << c.button;
    }
}

// Licences on the title screen (the native programs; the page has its own):
// the release, the game's licence and every part the programs carry, its
// words in the language chosen on the title, on every switch; Escape closes it.
TEST_F(NewPlayer, LicencesListWhatTheProgramsCarryInThePlayersLanguage) {
    auto& t = dynamic_cast<TitleScreen&>(*app.screen());
    ASSERT_NE(t.licences_panel, nullptr);
    auto notes = carried_licences();
    ASSERT_TRUE(notes.has_value());
    // The desktop's and the console's parts, none of the browser's alone.
    std::string names;
    for (const auto& p : notes->parts) names += p.name + ";";
    EXPECT_NE(names.find("Dear ImGui;"), std::string::npos) << names;
    EXPECT_NE(names.find("pugixml;"), std::string::npos) << names;
    EXPECT_EQ(names.find("Emscripten"), std::string::npos) << names;
    EXPECT_EQ(names.find("musl"), std::string::npos) << names;
    t.root().find_as<ui::Button>("licences_btn")->Click();
    app.frame();
    ASSERT_TRUE(t.licences_panel->visible());
    struct Case {
        const char* button;
        int index;
    } cases[] = {{"fr_lang_btn", 7}, {"de_lang_btn", 3}, {"geo_lang_btn", 4}, {"eng_lang_btn", 0}};
    for (const Case& c : cases) {
        t.root().find_as<ui::Button>(c.button)->Click();
        app.frame();
        const std::string title = ne::project_text_in(c.index, "ne_licences");
        EXPECT_EQ(t.licences_panel->title(), title) << c.button;
        EXPECT_EQ(t.root().find_as<ui::Button>("licences_btn")->caption()->text(), title) << c.button;
        auto said = [&](const std::string& name) {
            auto* l = t.licences_panel->find_as<ui::Label>(name);
            return l ? l->text() : std::string("<none>");
        };
        EXPECT_NE(said("licences_intro").find(notes->license), std::string::npos) << c.button;
        EXPECT_NE(said("licences_version").find(notes->version), std::string::npos) << c.button;
        for (size_t i = 0; i < notes->parts.size(); ++i) {
            const Licence_part& p = notes->parts[i];
            const std::string line = said("licences_part_" + std::to_string(i));
            EXPECT_EQ(line.rfind(p.name + " (", 0), 0u) << line;
            EXPECT_NE(line.find(p.copyright), std::string::npos) << line;
            EXPECT_NE(line.find(p.license), std::string::npos) << line;
            // Every part's words have a key: outside English none stays English.
            EXPECT_FALSE(p.how_key.empty()) << p.name;
            EXPECT_EQ(p.note.empty(), p.note_key.empty()) << p.name;
            if (c.index != 0) {
                EXPECT_EQ(line.find(p.how), std::string::npos) << c.button << ": " << line;
                if (!p.note.empty()) {
                    EXPECT_EQ(line.find(p.note), std::string::npos) << c.button << ": " << line;
                }
            } else {
                EXPECT_NE(line.find(p.how), std::string::npos) << line;
            }
        }
    }
    // The home page opens in the browser; Escape closes the panel.
    t.licences_panel->find_as<ui::Button>("licences_home")->Click();
    auto* opened = dynamic_cast<ne::RecordingLinkOpener*>(app.services().links.get());
    ASSERT_NE(opened, nullptr);
    ASSERT_FALSE(opened->opened.empty());
    EXPECT_EQ(opened->opened.back(), notes->homepage);
    EXPECT_TRUE(ui::press_escape(t.root()));
    app.frame();
    EXPECT_FALSE(t.licences_panel->visible());
}

// A damaged list or release gives no Licences rather than a broken one.
TEST(Licences, ADamagedListGivesNone) {
    const std::string release = R"({"version": "1.0", "homepage": "https://x/", "license": "MIT"})";
    const std::string part = R"({"name": "P", "builds": ["desktop"], "how": "h", "copyright": "c", "license": "MIT"})";
    struct Case {
        std::string release, credits;
        bool read;
    } cases[] = {
        {release, R"({"parts": [)" + part + "]}", true},
        {release, R"({"parts": [{"name": "W", "builds": ["web"]}]})", false},  // nothing native
        {release, R"({"parts": {}})", false},
        {release, R"({"parts": [)" + part.substr(0, 20), false},
        {"[]", R"({"parts": [)" + part + "]}", false},
        {R"({"homepage": 3})", R"({"parts": [)" + part + "]}", false},  // no version
        {release, R"({"parts": [1, null, {"builds": "desktop"}, )" + part + "]}", true},
    };
    for (const Case& c : cases) {
        auto got = licences_from_json(c.release, c.credits);
        EXPECT_EQ(got.has_value(), c.read) << c.credits;
        if (got) {
            EXPECT_EQ(got->parts.size(), 1u) << c.credits;
        }
    }
}

// Your life says what net worth holds, and why it fell when a business
// opened: the business counts at its sale price, 0 in its first months.
TEST_F(NewPlayer, YourLifeSaysWhyABusinessLowersTheNetWorth) {
    GameplayScreen& g = start();
    find(g, "life_panel").Show();
    app.frame();
    EXPECT_EQ(text(g, "life_help"), g.project("ne_life_help"));
    EXPECT_FALSE(shown(g, "life_business_zero"));
    g.bus.Open_Business(20000);
    app.frame();
    ASSERT_TRUE(g.bus.business_open);
    EXPECT_TRUE(shown(g, "life_business_zero"));
    EXPECT_EQ(text(g, "life_business_zero"), g.project("ne_life_business_zero"));
    g.bus.sell_price = 45000;
    app.frame();
    EXPECT_FALSE(shown(g, "life_business_zero"));
}

}  // namespace
