/*
 * Checks the JSON record that the web build stores in place of a save file, first as plain data
 * and then on the running game screen. Game objects are gathered into a record by game_data_from,
 * written by game_data_to_json, read by game_data_from_json and put back by game_data_restore. The
 * later tests drive the same path through the prefs key Save_string: a save or a month's end
 * writes it, and continuing from the title screen reads it. The revenue history is left out of the
 * record, so comparisons have to allow for its loss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "save/saved_objects.h"
#include "game_fixture.h"
#include "platform/numfmt.h"
#include "save/game_data.h"

namespace {

// The record's keys as the web save lays them out: 144, no av_revenue.
const char* const kKeys =
    "gold btc cotton Gold barley oil steel sugar it logistics production finance bankrupcy_counter "
    "e_index e_count btc_price cotton_price Gold_price sugar_price barley_price oil_price steel_price "
    "stock_it_price stock_logistics_price stock_production_price stock_finance_price btc_news "
    "cotton_news Gold_news sugar_news barley_news oil_news steel_news it_news logistics_news "
    "production_news finance_news loan_percent lend_percent btc_average cotton_average Gold_average "
    "sugar_average barley_average oil_average steel_average it_average logistics_average "
    "production_average finance_average IT_dividends Logistics_dividends production_dividends "
    "finance_dividends year mon rating rating_count maxloan loaned lended lend_count business_open "
    "revenue_base invest _invest max_rev max_los stability max_rev_percent max_los_percent "
    "stability_up_cost max_rev_up_cost max_los_up_cost invested earned sell_price revenue health "
    "happiness age health_drop happiness_drop happiness_increase health_increase food_count "
    "healthcare_count housing_count leisure_count total_spent maxhealth maxhappy job job_tried "
    "position_count job_exp btc_news_count cotton_news_count Gold_news_count oil_new_count "
    "sugar_news_count barley_news_count steel_news_count it_news_count log_news_count prod_news_count "
    "fin_news_count limit_age btc_insider _btc_insider forecast_tried btc_prices cotton_prices "
    "Gold_prices sugar_prices barley_prices oil_prices steel_prices it_stock_prices "
    "logistics_stock_prices production_stock_prices finance_stock_prices btc_av_price btc_av_count "
    "cotton_av_price cotton_av_count Gold_av_price Gold_av_count sugar_av_price sugar_av_count "
    "barley_av_price barley_av_count oil_av_price oil_av_count steel_av_price steel_av_count "
    "it1_av_price it1_av_count logistics_av_price logistics_av_count production_av_price "
    "production_av_count finance_av_price finance_av_count "    ;

// Splits on runs of whitespace, so the blank at the end of kKeys yields no empty last word.
std::vector<std::string> split_words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

struct Objects : Saved_objects {

    // Fills fields with values that a careless conversion would spoil. Gold at -9876543210 lies
    // below the int32 minimum of -2147483648, and lended at 4000000000 lies above the int32
    // maximum of 2147483647.
    void make_busy() {
        log.gold = -9876543210LL;
        log.sugar = 3;
        log.btc_insider = 0.15f;
        log._btc_insider = -2;
        log.forecast_tried = true;
        date.mon = 11;
        bank.lended = 4000000000LL;
        bus.business_open = true;
        bus.max_los_percent = 0.23f;
        pers.health = 87.5f;
        pers.happiness = 0.1f;
        // So small that six fixed decimals would write it as 0.000000; it survives only if the
        // writer uses an exponent or enough digits.
        pers.maxhappy = 1e-7f;
        news.fin_news_count = 2;
        log.btc_av_price = {70000, 36000};
        log.btc_av_count = {10, 5};
        log.finance_av_count = {1, 2, 3};
        // Must not be empty, or the tests could not tell a history left out of the record from one
        // that had nothing in it.
        bus.av_revenue = {1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 25; ++i) {
            graph.btc_prices[i] = 5000 + i;
            graph.steel_prices[i] = -i;
        }
    }
};

TEST(WebRecord, KeysInTableOrderWithoutTheRevenueHistory) {
    Objects g;
    g.make_busy();
    std::string text = game_data_to_json(game_data_from(g.refs()));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("{\"gold\":-9876543210,\"btc\":0,", 0), 0u) << text.substr(0, 60);
    // The ordered variant keeps keys as they stand in the text; the plain json type sorts them by
    // name and would hide a wrong order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, split_words(kKeys));
    EXPECT_EQ(keys.size(), 144u);
    EXPECT_EQ(j["btc_prices"].size(), 25u);
    EXPECT_EQ(j["btc_av_count"].dump(), "[10,5]");
    EXPECT_EQ(j["cotton_av_price"].dump(), "[]");
    EXPECT_EQ(j["business_open"], true);
    EXPECT_EQ(j["lended"], 4000000000LL);
    // Floats in their shortest form.
    EXPECT_NE(text.find("\"health\":87.5,"), std::string::npos);
    // Looked for in the raw text because parsing would hide the spelling: 0.1f widened to double
    // would print as about 0.10000000149.
    EXPECT_NE(text.find("\"happiness\":0.1,"), std::string::npos);
    EXPECT_NE(text.find("\"btc_insider\":0.15,"), std::string::npos);
}

TEST(WebRecord, RoundTripRestoresEverythingButTheRevenueHistory) {
    Objects a;
    a.make_busy();
    std::string text = game_data_to_json(game_data_from(a.refs()));
    Objects b;
    b.log.cotton_av_price = {1};  // replaced by the record's empty list
    auto d = game_data_from_json(text);
    ASSERT_TRUE(d);
    game_data_restore(std::move(*d), b.refs());
    EXPECT_TRUE(b.bus.av_revenue.empty());
    EXPECT_TRUE(b.log.cotton_av_price.empty());
    // The save file does hold the revenue history, so it is emptied here too before the two texts
    // are compared.
    a.bus.av_revenue.clear();
    EXPECT_EQ(save_file_text(b.refs()), save_file_text(a.refs()));
    // Compared exactly on the object itself, since a loss of digits in the save file's own writer
    // could make the two texts agree.
    EXPECT_EQ(b.pers.maxhappy, 1e-7f);
}

TEST(WebRecord, TextsThatGiveNoRecord) {
    // These fail in different ways: blank or cut-off text, valid JSON that is no object (a list, a
    // number, a string), a trailing comma, a broken word, and a byte that is not valid UTF-8.
    for (const char* bad : {"", "   \n", "{", "[1,2]", "42", "\"gold\"", "{\"gold\":1,}", "nul", "{\"a\":\"\xff\"}"}) {
        std::string err;
        EXPECT_FALSE(game_data_from_json(bad, &err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
}

TEST(WebRecord, MissingOrOddKeysGiveDefaultsAndWholeHistories) {
    // Starts with one nine and adds 29 more, giving 30 entries, five beyond the 25 that a price
    // history holds.
    std::string thirty_nines = "9";
    for (int i = 1; i < 30; ++i) thirty_nines += ",9";
    auto d = game_data_from_json(
        R"({"gold":12,"btc":2147483648,"cotton":-5,"Gold":1.5,"sugar":"7","job":1,"job_tried":true,)"
        R"("health":1e300,"happiness":-3,"btc_prices":[1,2,3],"cotton_prices":"x","Gold_prices":[)" +
        thirty_nines + R"(],"btc_av_price":[1,"2",3.5,4,9999999999],"av_revenue":[1,2],"x":{"y":[[]]}})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gold, 12);
    EXPECT_EQ(d->btc, 0);     // beyond int32
    EXPECT_EQ(d->cotton, -5);
    EXPECT_EQ(d->Gold, 0);    // not an integer
    EXPECT_EQ(d->sugar, 0);   // a string
    EXPECT_FALSE(d->job);     // 1 is not a boolean
    EXPECT_TRUE(d->job_tried);
    // 1e300 fits a double but exceeds the largest float, about 3.4e38, so it arrives as infinity
    // and not as the default 0.
    EXPECT_TRUE(std::isinf(d->health));
    EXPECT_EQ(d->happiness, -3.0f);
    // Unusable entries are dropped, not zeroed: the text "2", the fraction 3.5 and the too large
    // 9999999999 go, and 1 and 4 close up.
    EXPECT_EQ(d->btc_av_price, (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(d->av_revenue.empty());

    Objects g;
    // The target starts with other values so that the checks below prove overwriting:
    // btc_prices[3] goes from 5003 to 0 and steel_prices[5] from -5 to 0.
    g.make_busy();
    g.log.finance_av_count = {9};
    game_data_restore(std::move(*d), g.refs());
    // Short arrays are padded with 0, long ones cut at 25, missing ones all 0.
    EXPECT_EQ(g.graph.btc_prices[2], 3);
    EXPECT_EQ(g.graph.btc_prices[3], 0);
    EXPECT_EQ(g.graph.btc_prices[24], 0);
    EXPECT_EQ(g.graph.cotton_prices[0], 0);
    EXPECT_EQ(g.graph.Gold_prices[24], 9);
    EXPECT_EQ(g.graph.steel_prices[5], 0);
    EXPECT_TRUE(g.log.finance_av_count.empty());
}

// The web build's store on the real game screen.
class WebSave : public GameFixture {
protected:
    // The platform is switched before a test calls start(), so the game screen runs with the web
    // store from the beginning.
    void SetUp() override {
        GameFixture::SetUp();
        Platform_setter::platform = Platform_setter::Platforms::web;
    }
    // Back to the title screen and on through its continue control.
    GameplayScreen& continue_game() {
        // The switch is only a request, so a frame has to run before start() can use the title
        // screen. Callers should go on with the returned screen, not a reference from before.
        app.request_switch("title");
        app.frame();
        return start("Continue");
    }
    // Gives an empty text both for a missing key and for a stored empty one.
    std::string stored() { return app.services().prefs->GetString("Save_string", ""); }
};

TEST_F(WebSave, ASavedGameIsContinuedWithoutItsRevenueHistory) {
    GameplayScreen& g = start();
    g.logic.gold = 31337;
    g.logic.Gold_av_price = {30000};
    g.logic.Gold_av_count = {1};
    g.bus.av_revenue = {1, 2, 3};
    g.save.Save();
    std::string text = stored();
    // The console's state command prints the current game in the record's form, so right after a
    // save the two must match.
    EXPECT_EQ(run("state"), text);
    GameplayScreen& c = continue_game();
    EXPECT_EQ(c.logic.gold, 31337);
    EXPECT_EQ(c.logic.Gold_av_price, std::vector<int32_t>{30000});
    EXPECT_TRUE(c.bus.av_revenue.empty());
    EXPECT_FALSE(c.load.error_tbl->shown());
    // On the web platform the save goes to the prefs alone; no Save.txt may appear in the test's
    // directory.
    EXPECT_FALSE(std::ifstream(dir + "/Save.txt").good());
}

// An empty text is no game at all; a damaged one is the player's game, which
// the panel reports and the next month keeps under a second key.
TEST_F(WebSave, AnEmptyOrDamagedTextChangesNothing) {
    const struct {
        const char* text;
        bool panel;
    } cases[] = {{"", false}, {"  ", false}, {"{\"gold\":", true}, {"[1]", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Clears what an earlier case kept, so that the check on this key below speaks for the
        // present case only.
        app.services().prefs->DeleteKey("Save_string.bad");
        app.services().prefs->SetString("Save_string", k.text);
        GameplayScreen& c = continue_game();
        EXPECT_EQ(c.logic.gold, 0);
        EXPECT_EQ(c.graph.btc_prices[0], 0);
        EXPECT_EQ(c.load.error_tbl->shown(), k.panel);
        if (k.panel) {
            EXPECT_NE(c.load.err_txt->text().find("Save_string.bad"), std::string::npos) << c.load.err_txt->text();
        }
        // Ending the month saves over Save_string, which is why a damaged text has to be moved to
        // the second key first.
        EXPECT_EQ(run("call Logic.NextMove"), "ok");
        EXPECT_NE(stored(), k.text);
        EXPECT_EQ(app.services().prefs->GetString("Save_string.bad").has_value(), k.panel);
        if (k.panel) {
            EXPECT_EQ(app.services().prefs->GetString("Save_string.bad"), k.text);
        }
    }
}

// Values are pulled to the nearest end of their range: rating 9 becomes 4, mon -4 becomes 0 and
// food_count 77 becomes 4. Continuing a game accepts such a record with a report, whereas
// web_record_to_save_file refuses it.
TEST_F(WebSave, UnusableValuesAreBroughtIntoRangeAndReported) {
    app.services().prefs->SetString("Save_string", R"({"gold":5,"rating":9,"mon":-4,"food_count":77})");
    GameplayScreen& c = continue_game();
    EXPECT_EQ(c.logic.gold, 5);
    EXPECT_EQ(c.bank.rating, 4);
    EXPECT_EQ(c.date.mon, 0);
    EXPECT_EQ(c.pers.food_count, 4);
    EXPECT_TRUE(c.load.error_tbl->shown());
    EXPECT_NE(c.load.err_txt->text().find("credit rating 9"), std::string::npos) << c.load.err_txt->text();
    run("frame 2");
}

}  // namespace

// The month's end saves as often as asked: every month (the game), every Nth
// month, or never (the balance lab saves once at its end).
TEST_F(WebSave, TheMonthsEndSavesAtTheAskedCadence) {
    // With every = 3 the saves fall on months 3 and 6; 0 turns the month's save off.
    const struct {
        int every;
        std::vector<bool> saved;  // after months 1..6
    } cases[] = {
        {1, {true, true, true, true, true, true}},
        {3, {false, false, true, false, false, true}},
        {0, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        GameplayScreen& g = start();
        app.services().prefs->DeleteKey("Save_string");
        // Set anew for each case, after start(), because it belongs to the screen's own save
        // object.
        g.save.save_every = c.every;
        for (size_t m = 0; m < c.saved.size(); ++m) {
            // Removed before each month, so a text found afterwards can only come from that
            // month's end and not from an earlier save.
            app.services().prefs->DeleteKey("Save_string");
            g.logic.NextMove();
            EXPECT_EQ(!stored().empty(), c.saved[m]) << "every " << c.every << ", month " << m + 1;
            if (c.saved[m]) {
                // Equal texts show that the save was taken after the month's changes, not halfway
                // through them.
                EXPECT_EQ(stored(), run("state")) << "every " << c.every << ", month " << m + 1;
            }
        }
        // Leaves the game screen so that the next case's start() sets out from the title again.
        app.request_switch("title");
        app.frame();
    }
}
