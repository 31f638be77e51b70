// The game screen's fixed labels: the binders on their own, then a whole game
// screen whose layouts register the labels by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "core/logic.h"
#include "frontends/console.h"
#include "lang/label_binders.h"
#include "lang/language_scene_contr.h"
#include "lang/text_manager.h"
#include "platform/log.h"
#include "screens/gameplay.h"

namespace {

// A catalogue whose every entry is its own key in brackets, so a label shows
// which key it was bound to.
Text_manager bracket_catalogue() {
    // Both macros have to exist before the key list is included, since the list expands into one
    // append per key; they are undefined again right after, so they do not reach later code.
    std::string xml = "<t>";
// The key is stringized twice, as the element's name and inside brackets as its name attribute, so
// the key trade gives an element trade with the text [trade].
#define TEXT_KEY(k) xml += "<" #k " name=\"[" #k "]\"/>";
// The second argument is dropped, so keys of this form land in the catalogue exactly like the
// plain ones.
#define POSITION_KEY(k, i) xml += "<" #k " name=\"[" #k "]\"/>";
#include "lang/text_keys.def"
#undef POSITION_KEY
#undef TEXT_KEY
    xml += "</t>";
    Text_manager t;
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(t.ReadText(xml));
    return t;
}

std::string br(const std::string& key) { return "[" + key + "]"; }

TEST(LanguageSceneContr, EveryListedLabelShowsItsKey) {
    Text_manager t = bracket_catalogue();
    Language_scene_contr lang;
    lang.text = &t;
    // The binder keeps raw pointers, so the labels live on the heap: the vector may grow and move
    // its unique_ptrs while the labels stay where they are.
    std::vector<std::unique_ptr<ui::Label>> owned;
    std::set<std::string> names;
    // One label is pushed per binding, in table order, which is what lets the loop further down
    // compare owned[i] with bindings()[i].
    for (const auto& b : Language_scene_contr::bindings()) {
        EXPECT_TRUE(names.insert(b.label).second) << "label bound twice: " << b.label;
        ASSERT_NE(t.find(b.key), nullptr) << "no catalogue key " << b.key << " for " << b.label;
        // The starting text has no brackets, so a label the binder skips cannot pass as bound.
        owned.push_back(std::make_unique<ui::Label>(b.label, "layout text"));
        lang.add_label(b.label, owned.back().get());
    }
    // A name may stand for several labels.
    ui::Label second_nomoney("Msg_nomoney", "layout text");
    // The name is already registered by the loop above, so this call must add to the list under it
    // and not replace the first label, which is still checked through owned.
    lang.add_label("Msg_nomoney", &second_nomoney);
    lang.FirstFrame();

    for (size_t i = 0; i < owned.size(); ++i)
        EXPECT_EQ(owned[i]->text(), br(Language_scene_contr::bindings()[i].key)) << owned[i]->name();
    EXPECT_EQ(second_nomoney.text(), "[Msg_nomoney]");
    // The sum is 111 distinct names. The set is filled from the bindings alone, so the second
    // Msg_nomoney label does not count; adding or removing a binding means changing this number.
    EXPECT_EQ(names.size(), 62u + 49u);

    // Spot checks of labels bound to a key of another name.
    struct Case {
        const char* label;
        const char* key;
    } spots[] = {
        {"Close_bus2_btn", "close_btn_txt"},   {"grow_tbl_close_btn", "close_btn_txt"},
        {"Buy_goods_btn", "buy_btn_txt"},      {"Sell_button", "sell_btn_txt"},
        {"return_to_menu_loose", "menu"},      {"to_assets_goods", "name_assets"},
        {"name_assets", "name_assets"},        {"job_next_try", "jobnotfound"},
        {"Msg_jobnotfound", "jobnotfound"},    {"start_help", "start_help_text"},
        {"Stock_table_header", "Header"},      {"IT_text", "_IT_text"},
        {"Divid_text", "_Divid_text"},         {"Repay_loan", "Repay"},
        {"Msg_illnes", "illnes"},              {"take_loan_btn", "take_btn"},
        {"total_earned", "total_earned_text"}, {"rate_us", "Rate_us_text1"},
        {"Div_price_text", "Div_price_text"},  {"grow_msg", "grow_msg"},
    };
    // The loop over owned takes its expected keys from the binding table itself, so a wrong key in
    // the table would pass there. These pairs are written out by hand and catch it.
    for (const auto& c : spots) {
        // The lookup uses find and an assertion because front() below needs a list that exists and
        // is not empty.
        auto it = lang.labels.find(c.label);
        ASSERT_NE(it, lang.labels.end()) << c.label;
        EXPECT_EQ(it->second.front()->text(), br(c.key)) << c.label;
    }
}

TEST(LanguageSceneContr, GoalSentenceTypesAndHandedOverTexts) {
    Text_manager t;
    // The catalogue is small on purpose: keys it leaves out, such as btc_negative_forecast, show
    // what binding does without an entry.
    ASSERT_TRUE(t.ReadText(R"(<t><Achieve_goals1 name="Goal: before you turn "/><Achieve_goals2 name="!"/>
        <bus_type_it name="IT"/><bus_type_food name="Food"/><bus_type_production name="Production"/>
        <bus_type_finance name="Finance"/><bus_type_retail name="Retail"/>
        <btc_positive_forecast name="up"/><sugar_have name=" t"/></t>)"));
    Logic logic;
    logic.limit_age = 65;
    ui::Label goal("Achieve_goals");
    ui::Dropdown types("bus_type", 2);
    // The choice is made before the options are replaced, and index 1 must still be chosen
    // afterwards.
    types.set_value_silent(1);
    int reported = 0;
    // Counts change callbacks. It must stay at 0, since filling in translated options is not a
    // choice by the player.
    types.on_change.push_back([&](int) { ++reported; });
    // The label starts with text, so the empty string expected below can only come from the
    // binder.
    ui::Label empty_key("Banking", "layout text");

    Language_scene_contr lang;
    lang.text = &t;
    lang.log = &logic;
    lang.Achieve_goals = &goal;
    lang.bus_type = &types;
    lang.add_label("Banking", &empty_key);
    lang.FirstFrame();

    // The age limit goes between the two catalogue parts: "Goal: before you turn " plus 65 plus
    // "!". The space before the number belongs to the first part.
    EXPECT_EQ(goal.text(), "Goal: before you turn 65!");
    // The order matters because value() is an index into this list: 1 means Food.
    EXPECT_EQ(types.options(), (std::vector<std::string>{"IT", "Food", "Production", "Finance", "Retail"}));
    EXPECT_EQ(types.value(), 1);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(empty_key.text(), "");  // an entry without text empties the label
    EXPECT_EQ(lang.btc_positive_forecast, "up");
    // The leading space has to survive the reading of the catalogue.
    EXPECT_EQ(lang.sugar_have, " t");
    // A key the catalogue lacks gives an empty string and does not stop the fields around it from
    // being filled.
    EXPECT_EQ(lang.btc_negative_forecast, "");

    // Each handed-over field takes the key of its own name.
    Text_manager all = bracket_catalogue();
    // The same binder runs a second time on another catalogue, so this pass must overwrite
    // everything the first one wrote.
    lang.text = &all;
    lang.FirstFrame();
    const std::pair<const std::string*, const char*> handed[] = {
        {&lang.btc_positive_forecast, "btc_positive_forecast"}, {&lang.btc_negative_forecast, "btc_negative_forecast"},
        {&lang.goods_above_price, "goods_above_price"},         {&lang.goods_below_price, "goods_below_price"},
        {&lang.btc_have, "btc_have"},                           {&lang.stock_have, "stock_have"},
        {&lang.goods_have, "goods_have"},                       {&lang.cotton_have, "cotton_have"},
        {&lang.Gold_have, "Gold_have"},                         {&lang.oil_have, "oil_have"},
        {&lang.steel_have, "steel_have"},                       {&lang.barley_have, "barley_have"},
        {&lang.sugar_have, "sugar_have"},
    };
    // Each bracketed text is unique to its key, so two fields swapped by mistake would both fail
    // here.
    for (const auto& h : handed) EXPECT_EQ(*h.first, br(h.second)) << h.second;
    EXPECT_EQ(goal.text(), "[Achieve_goals1]65[Achieve_goals2]");
}

TEST(HelpAndTradeAndRateBinders, FillTheirLabels) {
    Text_manager t = bracket_catalogue();

    help h;
    h.text = &t;
    ui::Label labels[9] = {ui::Label("a"), ui::Label("b"), ui::Label("c"), ui::Label("d"), ui::Label("e"),
                           ui::Label("f"), ui::Label("g"), ui::Label("h"), ui::Label("i")};
    // These are addresses of the binder's own pointer members, so the loop can plug a label into
    // each. The arrays labels, fields and keys are matched by index and must keep one order.
    ui::Label** fields[9] = {&h.btc_help,    &h.stock_help,     &h.goods_help,      &h.bank_help,  &h.person_help,
                             &h.news_help,   &h.bus_start_help, &h.bus_invest_help, &h.assets_help};
    const char* keys[9] = {"btc_help_txt",  "stock_help_txt",     "goods_help_txt",      "bank_help_txt",
                           "person_help_txt", "news_help_txt",    "bus_start_help_txt",  "bus_invest_help_txt",
                           "assets_help_txt"};
    for (int i = 0; i < 9; ++i) *fields[i] = &labels[i];
    // The label pointers must be set before this call, which fills the texts through them.
    h.Start();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(labels[i].text(), br(keys[i])) << keys[i];

    // The trade caption finds the catalogue through the central object, also
    // for a control that appears after the others.
    Logic logic;
    logic.text = &t;
    // Both labels carry the same name on purpose: each caption object must fill the label it
    // points to.
    ui::Label first("sell_btn"), late("sell_btn");
    Sell_btn_translate a;
    a.Logic_ = &logic;
    a.sell_btn = &first;
    a.Start();
    Sell_btn_translate b;
    b.Logic_ = &logic;
    b.sell_btn = &late;
    b.Start();
    EXPECT_EQ(first.text(), "[trade]");
    EXPECT_EQ(late.text(), "[trade]");
    // b.text was never set by the test, so Start must have taken it from Logic_.
    EXPECT_EQ(b.text, &t);

    Rate_offer_txt r;
    r.text = &t;
    ui::Label later("later_btn"), never("never_btn"), rate("rate_btn"), txt("rate_txt");
    r.later_btn = &later;
    r.never_btn = &never;
    r.rate_btn = &rate;
    r.rate_txt = &txt;
    r.OnShow();
    EXPECT_EQ(later.text(), "[later]");
    EXPECT_EQ(never.text(), "[never]");
    EXPECT_EQ(rate.text(), "[rate_us_btn]");
    EXPECT_EQ(txt.text(), "[rate_txt]");
    // Overwriting the text shows that the second OnShow writes it again and does not merely leave
    // the old one in place.
    later.set_text("changed");
    r.OnShow();  // every showing binds again
    EXPECT_EQ(later.text(), "[later]");
}

// A whole game screen in English after its first frame.
class GameScreenLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ne::set_log_quiet(true);
        // The process id and the test's name make the directory differ between tests and between
        // test processes running at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("nestegg-labels-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a directory left by an earlier run could have this name.
        std::filesystem::remove_all(dir);
        ne::ConsoleOptions opt;
        opt.data_dir = dir.string();
        opt.memory_prefs = true;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use s without
        // checking it for null.
        ASSERT_EQ(ne::setup_app(app, opt), "");
        // These are static and outlive a test, so they are set each time before the screen starts.
        // The 65 reappears in the goal sentence that RegisteredLabelsShowTheirTexts expects.
        Start_scene_contoler::mon = 0;
        Start_scene_contoler::_start_money = 30000;
        Start_scene_contoler::_age_limit = 65;
        ASSERT_TRUE(app.start("gameplay"));
        // The labels get their texts in the first frame, so one must run before any test reads
        // them.
        app.frame();
        s = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(s, nullptr);
    }
    void TearDown() override {
        ne::set_log_quiet(false);
        // With an error code the removal does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    ne::App app;
    GameplayScreen* s = nullptr;
};

TEST_F(GameScreenLabels, CloseControlsShowTheCloseText) {
    const char* close[] = {"Close_btc_btn",  "Close_stock_btn", "Close_goods_btn",      "Close_bank_btn",
                           "Close_pers_btn", "Close_news_btn",  "Close_bus1_btn",       "Close_bus2_btn",
                           "pos_close_btn",  "close_loan_btn",  "close_lend_btn",       "close_repay_btn",
                           "close_sell_table_btn", "close_buy_table_btn", "grow_tbl_close_btn"};
    // With an empty catalogue text, blank labels would match it and the test would prove nothing.
    ASSERT_FALSE(s->text.close_btn_txt.empty());
    int registered = 0;
    for (const char* n : close) {
        auto it = s->lang.labels.find(n);
        // An unregistered name is skipped and only lowers the printed count; it does not fail this
        // test.
        if (it == s->lang.labels.end()) continue;
        ++registered;
        for (ui::Label* l : it->second) {
            ASSERT_NE(l, nullptr) << n;
            EXPECT_EQ(l->text(), s->text.close_btn_txt) << n;
        }
    }
    // The 15 is the length of the list above and has to change with it.
    std::cout << "[ info ] close controls registered: " << registered << " of 15\n";
}

TEST_F(GameScreenLabels, RegisteredLabelsShowTheirTexts) {
    for (const auto& b : Language_scene_contr::bindings()) {
        auto it = s->lang.labels.find(b.label);
        if (it == s->lang.labels.end()) continue;
        for (ui::Label* l : it->second) {
            ASSERT_NE(l, nullptr) << b.label;
            // Dereferencing the lookup relies on every bound key being in the catalogue, which
            // EveryListedLabelShowsItsKey asserts.
            EXPECT_EQ(l->text(), *s->text.find(b.key)) << b.label;
        }
    }
    // The null checks here skip what no layout registered; EveryBoundLabelIsInTheLayout reports
    // those.
    if (s->lang.Achieve_goals) {
        EXPECT_EQ(s->lang.Achieve_goals->text(), s->text.Achieve_goals1 + "65" + s->text.Achieve_goals2);
    }
    if (s->lang.bus_type) {
        // Fatal, because indexes 0 and 4 are read next. The first and last option stand for the
        // order, which the test with the small catalogue checks in full.
        ASSERT_GE(s->lang.bus_type->options().size(), 5u);
        EXPECT_EQ(s->lang.bus_type->options()[0], s->text.bus_type_it);
        EXPECT_EQ(s->lang.bus_type->options()[4], s->text.bus_type_retail);
    }
    if (s->help_txt.assets_help) {
        EXPECT_EQ(s->help_txt.assets_help->text(), s->text.assets_help_txt);
    }
    for (const auto& t : s->trade_captions) {
        if (t->sell_btn) {
            EXPECT_EQ(t->sell_btn->text(), s->text.trade);
        }
    }
    EXPECT_EQ(s->lang.goods_have, s->text.goods_have);
    EXPECT_EQ(s->lang.btc_positive_forecast, s->text.btc_positive_forecast);
}

// The console reaches every label of the binder's two lists by its own name,
// and where another object has a label of the same name, the binder's one.
TEST_F(GameScreenLabels, ConsoleReadsEveryBoundLabelByItsName) {
    ne::Console console(app);
    auto run = [&console](const std::string& line) {
        auto out = console.run(line);
        // An answer of no lines or several becomes a text such as "(3 lines)", so it shows up in
        // the failed comparison.
        return out.size() == 1 ? out[0] : "(" + std::to_string(out.size()) + " lines)";
    };
    // The console prints a line break as a backslash and an n to keep its answer on one line, so
    // the expected text is changed the same way. The parameter s hides the fixture's screen
    // pointer inside this lambda.
    auto console_form = [](const std::string& s) {
        std::string out;
        for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    };
    for (const auto& b : Language_scene_contr::bindings()) {
        const std::string key = std::string("Language_scene_contr.") + b.label;
        auto it = s->lang.labels.find(b.label);
        ASSERT_NE(it, s->lang.labels.end()) << b.label;
        // Where several labels share a name, the console is expected to answer for the one
        // registered first.
        const ui::Label* l = it->second.front();
        EXPECT_EQ(run("text " + key), console_form(*s->text.find(b.key))) << key;
        // The console is expected to say black for every colour other than red.
        EXPECT_EQ(run("color " + key), l->color() == ui::Color::Red ? "red" : "black") << key;
        EXPECT_EQ(run("shown " + key), l->shown() ? "true" : "false") << key;
    }
    // The ones a player found unreadable, and the name two labels share.
    const struct {
        const char* label;
        const std::string* text;
    } cases[] = {
        {"name_next_move", &s->text.name_next_move},
        {"Close_bank_btn", &s->text.close_btn_txt},
        {"Repay_loan", &s->text.Repay},
        {"return_to_menu_win", &s->text.menu},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.text->empty()) << c.label;
        // The text is compared without console_form, so an entry added here must have a text
        // without line breaks.
        EXPECT_EQ(run(std::string("text Language_scene_contr.") + c.label), *c.text) << c.label;
    }
    // Another object has a label called Repay_loan too; this checks only that the console still
    // knows it under that object's name.
    EXPECT_NE(run("text Banking.Repay_loan"), "error: unknown widget Banking.Repay_loan");
    EXPECT_EQ(run("text Language_scene_contr.no_such_label"), "error: unknown widget Language_scene_contr.no_such_label");
}

// Every label the binders fill must exist in some layout under its name.
TEST_F(GameScreenLabels, EveryBoundLabelIsInTheLayout) {
    // The names are collected and not asserted one by one, so a single failure lists every missing
    // label.
    std::string missing;
    for (const auto& b : Language_scene_contr::bindings()) {
        auto it = s->lang.labels.find(b.label);
        if (it == s->lang.labels.end() || it->second.empty()) missing += " " + std::string(b.label);
    }
    // A const void pointer takes labels and the dropdown alike, since only null matters.
    auto need = [&](const void* p, const char* name) {
        if (p == nullptr) missing += " " + std::string(name);
    };
    need(s->lang.Achieve_goals, "Language_scene_contr.Achieve_goals");
    need(s->lang.bus_type, "Language_scene_contr.bus_type");
    need(s->help_txt.btc_help, "help.btc_help");
    need(s->help_txt.stock_help, "help.stock_help");
    need(s->help_txt.goods_help, "help.goods_help");
    need(s->help_txt.bank_help, "help.bank_help");
    need(s->help_txt.person_help, "help.person_help");
    need(s->help_txt.news_help, "help.news_help");
    need(s->help_txt.bus_start_help, "help.bus_start_help");
    need(s->help_txt.bus_invest_help, "help.bus_invest_help");
    need(s->help_txt.assets_help, "help.assets_help");
    need(s->rate_txt.later_btn, "Rate_offer_txt.later_btn");
    need(s->rate_txt.never_btn, "Rate_offer_txt.never_btn");
    need(s->rate_txt.rate_btn, "Rate_offer_txt.rate_btn");
    need(s->rate_txt.rate_txt, "Rate_offer_txt.rate_txt");
    // Without this check an empty list would pass, because the loop below would have nothing to
    // look at.
    if (s->trade_captions.empty()) missing += " Sell_btn_translate(no trade control)";
    for (const auto& t : s->trade_captions)
        if (t->sell_btn == nullptr) missing += " Sell_btn_translate.sell_btn";
    EXPECT_TRUE(missing.empty()) << "labels not registered by any layout:" << missing;
}

}  // namespace
