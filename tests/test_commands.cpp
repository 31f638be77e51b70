// Commands against the controls they stand for: pressing a control and
// issuing its command give the same game, figure for figure; crafted links
// change nothing outside the game; an earlier release's record still loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "frontends/console.h"
#include "tests/console_copy.h"
#include "menu/game_link_open.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "play/game_link.h"
#include "save/origin_record.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"

namespace {

// The first field where two records differ, for a short message.
std::string first_difference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return {};
    const size_t from = a.rfind(",\"", i) == std::string::npos ? 0 : a.rfind(",\"", i);
    return a.substr(from, 40) + " / " + b.substr(from, 40);
}

struct Copy : ConsoleCopy {
    Copy() : ConsoleCopy({"android", 17}) {}
};

}  // namespace

TEST(Commands, EachGivesTheSameGameAsPressingItsControl) {
    struct Case {
        const char* what;
        std::vector<std::string> before;    // on both games
        std::vector<std::string> controls;  // the player's presses
        std::vector<std::string> commands;  // the commands they stand for
    } cases[] = {
        {"next month", {}, {"press name_next_move_btn_node"}, {"do next"}},
        {"buy", {}, {"press name_btc_btn_node", "press Buy_btc_btn_btn_node", "slide Buy_Slider 2", "press Buy_button_btn_node"},
         {"do buy 1 2"}},
        {"sell", {"do buy 1 3"},
         {"press name_btc_btn_node", "press Sell_btc_btn_btn_node", "slide Sell_Slider 2", "press Sell_button_btn_node"},
         {"do sell 1 2"}},
        {"forecast", {}, {"press name_btc_btn_node", "press tech_analyse_btn_node"}, {"do forecast"}},
        {"loan", {}, {"press bank_btn", "press open_take", "slide Take_slider 4000", "press take_loan"}, {"do loan 4000"}},
        {"repay", {"do loan 4000"}, {"press bank_btn", "press open_repay", "slide repay 1500", "press loan_repay"},
         {"do repay 1500"}},
        {"deposit", {}, {"press bank_btn", "press open_lend", "slide lend 2500", "press lend_money"}, {"do deposit 2500"}},
        // The business window starts at the first type and size.
        {"business type", {}, {"press business_btn", "choose type 3"},
         {"do business-size 0", "do business-type 0", "do business-type 3"}},
        {"business size", {}, {"press business_btn", "choose size 1"},
         {"do business-size 0", "do business-type 0", "do business-size 1"}},
        {"open a business", {}, {"press business_btn", "choose type 2", "press open_business_btn"},
         {"do business-size 0", "do business-type 0", "do business-type 2", "do open-business 2 0"}},
        {"upgrade", {"do open-business 1 0"}, {"press business_btn", "press max_rev_up_btn"}, {"do upgrade 1"}},
        {"sell the business", {"do open-business 1 0"},
         {"press business_btn", "press sell_business_btn", "press sell_business_confirm"}, {"do sell-business"}},
        {"spending", {}, {"press person_btn", "press food_up_btn"}, {"do spending 0 1"}},
        {"find a job", {}, {"press person_btn", "press work_button"}, {"do find-job"}},
        {"quit the job", {"draws 1", "do find-job"}, {"press person_btn", "press quit_button", "press quit_job_confirm"},
         {"do quit-job"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copy pressed, issued;
        for (Copy* g : {&pressed, &issued}) {
            ASSERT_EQ(open_game_link(*g->app, "seed=controls&d=easy"), "");
            g->run("escape");
            g->run_all(c.before);
            while (g->run("escape") == "ok") {
            }
        }
        const std::string start = pressed.run("state");
        pressed.run_all(c.controls);
        for (const auto& command : c.commands) EXPECT_EQ(issued.run(command), "ok") << command;
        EXPECT_TRUE(pressed.run("state") != start) << "the controls changed nothing";
        EXPECT_EQ(first_difference(pressed.run("state"), issued.run("state")), "");
        EXPECT_EQ(pressed.run("link"), issued.run("link"));
    }
}

TEST(Commands, ACheckChangesNothingAndARefusalSaysWhyInThePlayersWords) {
    Copy c;
    ASSERT_EQ(open_game_link(*c.app, "seed=refusals&d=hard"), "");
    c.run("escape");
    struct Case {
        std::string line;
        const char* says;  // a part of the answer
    } cases[] = {
        {"do buy 1 1", "money"},                   // no cash on hard: the game's own message
        {"do buy 12 1", "not possible"},           // no such asset
        {"do spending 4 1", "not possible"},       // no such category
        {"do repay 10", "loan"},                   // no loan to repay
        {"do upgrade 0", "not possible"},          // no business
        {"do sell 1 1", "not possible"},           // nothing held
        {"do loan 9223372036854775807", "not possible"},
        {"do resume", "unknown game command"},     // only a replay continues a game
        {"do fly 1", "unknown game command"},
        {"do buy 1", "do buy ASSET QUANTITY"},
    };
    for (const Case& k : cases) {
        const std::string before = c.run("state");
        const std::string out = c.run(k.line);
        EXPECT_EQ(out.rfind("error", 0), 0u) << k.line;
        EXPECT_NE(out.find(k.says), std::string::npos) << k.line << ": " << out;
        EXPECT_EQ(c.run("state"), before) << k.line;
    }
    EXPECT_EQ(c.run("link"), "seed=refusals&d=hard");
}

TEST(Commands, ACraftedLinkChangesNothingOutsideTheGame) {
    // An earlier release's link that pressed Menu, the title's sound, music and
    // tablet controls and Quit; a month and then a buy beyond any cash; an
    // unknown command; a later version; and a replay past the game's end.
    const std::string old_version = "day=2027-01-04&d=normal&v=1&m=BhABCxAIBBECAQARAgMAEgIEBBACBxAICQ";
    const std::string huge = "seed=x&d=normal&v=2&m=" +
                             ne::encode_commands({{ne::CommandKind::next_month}, {ne::CommandKind::buy, 1, 1LL << 62}});
    const std::string unknown = "seed=x&d=normal&v=2&m=Fw";
    const std::string later = "seed=x&d=normal&v=3&m=AQ";
    std::vector<ne::Command> past_the_end(600, ne::Command{ne::CommandKind::next_month});
    const std::string too_many = ne::link_text({ne::GameKind::seeded, "", "x", ne::Difficulty::hard}, past_the_end);
    struct Case {
        std::string link;
        const char* refused;  // the key the link is refused with, or "" when its game starts
        const char* stop;     // the replay's stop
        size_t done;
    } cases[] = {
        {old_version, "ne_link_old_version", "", 0}, {huge, "", "refused", 1}, {unknown, "ne_link_damaged", "", 0},
        {later, "ne_link_other_version", "", 0},     {too_many, "", "game_over", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.link.substr(0, 50));
        Copy c;
        const auto settings = c.app->services().prefs->all();
        ne::ReplayOutcome out;
        EXPECT_EQ(open_game_link(*c.app, k.link, OverASave::title_asks, nullptr, &out), k.refused);
        c.app->settle();
        EXPECT_FALSE(c.app->services().quit_requested);
        EXPECT_EQ(c.app->screen()->name(), std::string(k.refused).empty() ? "gameplay" : "title");
        EXPECT_EQ(out.code, k.stop);
        if (std::string(k.stop) == "game_over") EXPECT_TRUE(out.done > 0 && out.done < past_the_end.size());
        else EXPECT_EQ(out.done, k.done);
        auto now = c.app->services().prefs->all();
        now.erase("rate_count");
        auto was = settings;
        was.erase("rate_count");
        EXPECT_EQ(now, was);
    }
}

TEST(Commands, AnEarlierReleasesRecordKeepsItsGameAndGoesOn) {
    Copy c;
    ASSERT_EQ(open_game_link(*c.app, "day=2026-12-25&d=normal"), "");
    c.run("escape");
    c.run("do next");
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    // The record as an earlier release wrote it: moves as raw inputs.
    const std::string path = origin_record::file_path(c.dir);
    auto text = ne::read_file(path);
    ASSERT_TRUE(text);
    const std::string id = text->substr(0, text->find("day="));
    ASSERT_TRUE(ne::write_file_atomic(path, id + "day=2026-12-25&d=normal&v=1&m=BhABCxAIBBECAQ"));
    EXPECT_EQ(c.run("press continue_btn"), "ok");
    ASSERT_NE(c.game(), nullptr);
    EXPECT_TRUE(c.app->services().origin.is_daily());
    EXPECT_EQ(c.app->services().origin.day, "2026-12-25");
    // Its link starts the day afresh: the earlier moves are not known.
    EXPECT_EQ(c.run("do next"), "ok");
    EXPECT_EQ(c.run("link"), "day=2026-12-25&d=normal");
    // And the record keeps saying so.
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    EXPECT_EQ(c.run("press continue_btn"), "ok");
    EXPECT_EQ(c.run("link"), "day=2026-12-25&d=normal");
}
