// The rating prompt: the cash condition, the countdown kept in the preference
// store across games, and its three choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/logic.h"
#include "game_fixture.h"
#include "menu/rate_game_offer.h"
#include "menu/store_links.h"
#include "platform/app.h"

namespace {

// Drives the offer without a game screen. Update turns the cash in `logic` into rate_success, and
// Rate_check takes one turn off the stored count and shows `tbl` once the count has run out and
// rate_success is set. No frames run here, so the tests call both themselves.
class RateTest : public ::testing::Test {
protected:
    void SetUp() override {
        offer.log = &logic;
        offer.rate_tbl = &tbl;
        offer.app = &app;
        offer.store = &store;
        store.app_page = "https://store.example/app?id=";
        store.app_id = "org.nestegg.game";
    }
    ne::Prefs& prefs() { return *app.services().prefs; }
    // The downcast is unchecked: it holds only while the app's link opener really is a
    // RecordingLinkOpener.
    std::vector<std::string>& opened() { return static_cast<ne::RecordingLinkOpener&>(*app.services().links).opened; }
    void rich() {
        // Cash alone shows nothing; Update has to turn it into rate_success, which Rate_check goes
        // by.
        logic.gold = 50000000;
        offer.Update();
    }
    // Turns until the prompt shows (it is hidden again by Later), at most `limit`.
    int turns_to_prompt(int limit) {
        // Turns count from 1, so 0 is free to mean that no prompt came. A panel already showing on
        // entry would give 1, so callers hide it first.
        for (int t = 1; t <= limit; ++t) {
            offer.Rate_check();
            if (tbl.shown()) return t;
        }
        return 0;
    }

    ne::App app;
    Logic logic;
    ui::Panel tbl{"rate_tbl"};
    Store_links store;
    // Stays the last member: it points at the ones above and so is destroyed before them.
    Rate_game_offer offer;
};

TEST_F(RateTest, TheCashConditionIsMetAtFiftyMillionAndStaysMet) {
    logic.gold = 49999999;
    offer.Update();
    EXPECT_FALSE(offer.rate_success);
    rich();
    EXPECT_TRUE(offer.rate_success);
    // The flag latches, so even cash below zero does not clear it.
    logic.gold = -5;
    offer.Update();
    EXPECT_TRUE(offer.rate_success);
}

TEST_F(RateTest, TheFirstPromptComesOnTheNextTurnAndThenEvery75Turns) {
    rich();
    // With no stored count the prompt is due at once, and showing it restarts the count at 75.
    EXPECT_EQ(turns_to_prompt(1), 1);
    EXPECT_EQ(offer.rate_count, 75);
    EXPECT_EQ(prefs().GetInt("rate_count"), 75);
    tbl.Hide();  // a shown prompt stays until a choice; hide it to count on
    offer.Rate_check();
    EXPECT_EQ(prefs().GetInt("rate_count"), 74);
    EXPECT_FALSE(tbl.shown());
    // The check above already took 75 to 74, so 74 more bring it to 0, where the prompt is due.
    EXPECT_EQ(turns_to_prompt(100), 74);  // the 75th turn after the showing
}

TEST_F(RateTest, ACountLeftFromAnEarlierGameDelaysThePrompt) {
    prefs().SetInt("rate_count", 3);
    rich();
    // The count goes 3, 2, 1 and reaches 0 on the third turn.
    EXPECT_EQ(turns_to_prompt(10), 3);
}

TEST_F(RateTest, StoredCountsOfAnotherKindCountAsNone) {
    const struct {
        std::function<void(ne::Prefs&)> store;
        int next;
    } cases[] = {
        {[](ne::Prefs& p) { p.DeleteKey("rate_count"); }, -1},
        {[](ne::Prefs& p) { p.SetInt("rate_count", -7); }, -1},
        {[](ne::Prefs& p) { p.SetInt("rate_count", 0); }, -1},
        {[](ne::Prefs& p) { p.SetFloat("rate_count", 5.0f); }, -1},
        {[](ne::Prefs& p) { p.SetString("rate_count", "5"); }, -1},
        {[](ne::Prefs& p) { p.SetInt("rate_count", 2147483647); }, 2147483646},
    };
    // The cash condition is never met here, so no prompt shows and resets the count to 75; what
    // remains is the plain result of one step.
    for (const auto& c : cases) {
        c.store(prefs());
        offer.Rate_check();
        EXPECT_EQ(offer.rate_count, c.next);
        EXPECT_EQ(prefs().GetInt("rate_count"), c.next);
    }
}

TEST_F(RateTest, WithoutTheCashThePromptNeverComesButTheCountRunsDown) {
    prefs().SetInt("rate_count", 2);
    logic.gold = 49999999;
    // The count goes from 2 to 1, 0 and -1, then rests at -1 for the last two turns.
    for (int t = 0; t < 5; ++t) {
        offer.Update();
        offer.Rate_check();
    }
    EXPECT_FALSE(tbl.shown());
    EXPECT_EQ(prefs().GetInt("rate_count"), -1);
}

TEST_F(RateTest, LaterOnlyLastsWhileTheCashIsLow) {
    rich();
    offer.Rate_check();
    ASSERT_TRUE(tbl.shown());
    offer.Later();
    EXPECT_FALSE(tbl.shown());
    EXPECT_FALSE(offer.rate_success);
    offer.Update();  // still rich: met again at once
    EXPECT_TRUE(offer.rate_success);

    offer.Later();
    logic.gold = 1000;
    offer.Update();
    // Makes the prompt due. With the 75 left from the showing above, it would stay away whatever
    // rate_success said.
    prefs().SetInt("rate_count", 0);
    offer.Rate_check();
    EXPECT_FALSE(tbl.shown());
}

TEST_F(RateTest, NeverAndRateEndAllPrompts) {
    for (bool never : {true, false}) {
        SCOPED_TRACE(never ? "Never" : "Rate");
        // Both rounds share one offer and one store; a "rate" left from the first would keep the
        // second prompt away.
        prefs().DeleteKey("rate");
        prefs().DeleteKey("rate_count");
        opened().clear();
        rich();
        offer.Rate_check();
        ASSERT_TRUE(tbl.shown());
        if (never) offer.Never();
        else offer.Rate();
        EXPECT_FALSE(tbl.shown());
        EXPECT_EQ(prefs().GetInt("rate"), 1);
        // Never forgets the count; rate keeps it.
        EXPECT_EQ(prefs().HasKey("rate_count"), !never);
        EXPECT_EQ(opened(), never ? std::vector<std::string>{}
                                  : std::vector<std::string>{"https://store.example/app?id=org.nestegg.game"});
        // 200 turns outlast the 75 that Rate leaves stored, so the silence comes from the stored
        // "rate" and not from a count still running.
        EXPECT_EQ(turns_to_prompt(200), 0);
        EXPECT_EQ(prefs().GetInt("rate_count"), -1);
    }
}

TEST_F(RateTest, RateWithoutAnAddressOpensNothingButStillStores) {
    // The page address stays set, so half an address is treated as none.
    store.app_id.clear();
    rich();
    offer.Rate_check();
    offer.Rate();
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(prefs().GetInt("rate"), 1);
}

// On the game screen: the month counts down and the prompt's labels come from
// the catalogue when it shows.
class RatePromptOnScreen : public GameFixture {};

TEST_F(RatePromptOnScreen, TheMonthCountsDownAndAShownPromptIsLabelled) {
    GameplayScreen& g = start();
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    EXPECT_EQ(app.services().prefs->GetInt("rate_count"), -1);
    EXPECT_EQ(run("shown Rate_game_offer.rate_tbl"), "false");
    g.logic.gold = 60000000;
    // rate_success follows the cash only when a frame runs, so Rate_check needs one first.
    run("frame");
    EXPECT_EQ(run("get Rate_game_offer.rate_success"), "true");
    run("call Rate_game_offer.Rate_check");
    EXPECT_EQ(run("shown Rate_game_offer.rate_tbl"), "true");
    EXPECT_EQ(run("get Rate_game_offer.rate_count"), "75");
    EXPECT_EQ(run("text Rate_offer_txt.rate_txt"), g.text.rate_txt);
    EXPECT_EQ(run("text Rate_offer_txt.later_btn"), g.text.later);
    EXPECT_EQ(run("text Rate_offer_txt.never_btn"), g.text.never);
    EXPECT_EQ(run("text Rate_offer_txt.rate_btn"), g.text.rate_us_btn);
    // Two empty texts would pass the comparison above as well.
    EXPECT_FALSE(g.text.rate_txt.empty());
    g.rate.rate_tbl->find_as<ui::Button>("never")->Click();
    EXPECT_EQ(run("shown Rate_game_offer.rate_tbl"), "false");
    EXPECT_EQ(app.services().prefs->GetInt("rate"), 1);
}

}  // namespace
