// Racing a shared link: the link's game from its first month, on the same
// market, with the sharer's net worth month by month beside the player's, the
// same figures as replaying the link gives; asked for beside replaying it, and
// over a saved game only after the question that keeps the saved game.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/asset_members.h"
#include "core/end_result.h"
#include "lang/project_texts.h"
#include "menu/game_link_open.h"
#include "platform/fs.h"
#include "play/game_link.h"
#include "save/race_store.h"
#include "screens/gameplay.h"
#include "tests/console_copy.h"
#include "headless/par.h"

namespace {

const char* const kDay = "day=2026-12-25&d=hard";

struct Copy : ConsoleCopy {
    Copy() : ConsoleCopy({"android", 1, 0}) {}
    void restart() { ConsoleCopy::restart({"android", 1, 0}); }
    ui::Widget* find(const std::string& name) { return app->screen()->root().find(name); }
    bool seen(const std::string& name) {
        ui::Widget* w = find(name);
        return w != nullptr && w->visible();
    }
    void close_messages() {
        while (run("escape") == "ok") {
        }
    }
    std::string get(const std::string& what) { return run("get " + what); }
};

// The net worth of each month of a game's picture, as its own Your life has it.
std::vector<int64_t> worths_of(Copy& c) {
    std::vector<int64_t> w;
    for (const LifeMonth& m : c.game()->life.history.months) {
        EXPECT_EQ(m.month, static_cast<int32_t>(w.size()));
        w.push_back(m.net_worth);
    }
    return w;
}

std::vector<int32_t> prices_of(GameplayScreen& g) {
    std::vector<int32_t> p;
    for (const AssetMembers& m : kAssetMembers) p.push_back(g.logic.*m.price);
    return p;
}

// A friend's game on the day's hard market: a loan and a trade, and
// a return to the title and Continue halfway, which its link keeps as moves.
struct Shared {
    std::string link;
    std::vector<int64_t> worths;  // the sharer's own Your life
};

Shared share_a_game() {
    Copy sharer;
    EXPECT_EQ(open_game_link(*sharer.app, kDay), "");
    sharer.close_messages();
    EXPECT_EQ(sharer.run("do loan 1000"), "ok");
    EXPECT_EQ(sharer.run("do buy 9 2"), "ok");
    for (int m = 0; m < 3; ++m) EXPECT_EQ(sharer.run("do next"), "ok");
    sharer.close_messages();
    sharer.run("call Start_scene_contoler.Goto_Menu");
    sharer.app->settle();
    EXPECT_EQ(sharer.app->screen()->name(), "title");
    EXPECT_EQ(sharer.run("press continue_btn"), "ok");
    sharer.app->settle();
    sharer.close_messages();
    for (int m = 0; m < 3; ++m) EXPECT_EQ(sharer.run("do next"), "ok");
    Shared s{current_game_link(*sharer.app), worths_of(sharer)};
    EXPECT_NE(s.link.find("&m="), std::string::npos);
    EXPECT_EQ(s.worths.size(), 7u);
    return s;
}

}  // namespace

TEST(LinkRace, StartsAtMonthZeroOnTheSameMarketAndDrawsTheSharersLineAsReplayingTheLinkDoes) {
    const Shared shared = share_a_game();

    // Replaying the link, as before: the friend's game at the sharer's month.
    Copy replayed;
    ASSERT_EQ(open_game_link(*replayed.app, shared.link), "");
    EXPECT_TRUE(replayed.seen("link_replayed"));
    EXPECT_FALSE(replayed.seen("link_raced"));
    EXPECT_EQ(worths_of(replayed), shared.worths);

    // Racing it: the same market from its first month, nothing of the moves made.
    Copy racer;
    ASSERT_EQ(open_game_link(*racer.app, shared.link, OverASave::title_asks, nullptr, nullptr, LinkPlay::race), "");
    ASSERT_NE(racer.game(), nullptr);
    EXPECT_TRUE(racer.seen("link_raced"));
    EXPECT_FALSE(racer.seen("link_replayed"));
    EXPECT_EQ(racer.get("Date.mon"), "0");
    EXPECT_EQ(racer.get("Date.year"), "2018");
    std::string why;
    EXPECT_EQ(racer.app->services().origin, ne::parse_link(kDay, why)->origin);
    Copy market;
    ASSERT_EQ(open_game_link(*market.app, kDay), "");
    EXPECT_EQ(prices_of(*racer.game()), prices_of(*market.game()));
    EXPECT_EQ(racer.game()->logic.gold, market.game()->logic.gold);
    EXPECT_TRUE(racer.app->services().moves.commands.empty()) << "the sharer's moves are not the player's";

    // The sharer's line is played away from the screen, a month a slice.
    racer.close_messages();
    for (int m = 0; m < 4; ++m) {
        ASSERT_EQ(racer.run("do next"), "ok");
        ASSERT_EQ(market.run("do next"), "ok");
        EXPECT_EQ(prices_of(*racer.game()), prices_of(*market.game())) << "month " << m + 1;
        racer.close_messages();
    }
    // The sharer's game keeps its record in memory: written to the headless
    // games' folder ("/") instead, it would also continue from whatever file
    // another program left there.
    const auto root_save = [] {
        std::error_code ec;
        const auto t = std::filesystem::last_write_time("/Save.txt", ec);
        return ec ? std::filesystem::file_time_type::min() : t;
    };
    const auto root_save_before = root_save();
    lab::DayBots bots;
    int slices = 0;
    while (bots.step(*racer.app, 1)) ++slices;
    EXPECT_GT(slices, 6);
    EXPECT_EQ(root_save(), root_save_before) << "the sharer's game wrote a save file";
    EXPECT_EQ(Platform_setter::platform, Platform_setter::Platforms::android) << "the player's game keeps its build";
    const ne::LinkRace& race = racer.app->services().race;
    EXPECT_EQ(race.worths, shared.worths);
    racer.app->frame();

    // Your life: the player's line on top, the day's bots, then the sharer's, faint.
    auto* chart = dynamic_cast<ui::Chart*>(racer.find("life_bots_chart"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->shown());
    ASSERT_EQ(chart->lines().size(), 8u);
    EXPECT_EQ(chart->lines().front().first, "you");
    EXPECT_EQ(chart->lines().back(), (std::pair<std::string, std::string>{"sharer", "Shared game"}));
    EXPECT_TRUE(chart->faint("sharer"));
    EXPECT_FALSE(chart->faint("you"));
    EXPECT_EQ(dynamic_cast<ui::Label*>(racer.find("life_bots_title"))->text(), "Against the shared game and the day's bots");
    // As far as the player has come: months 0 to 4.
    const auto& line = chart->data().at("sharer");
    ASSERT_EQ(line.size(), 5u);
    for (size_t m = 0; m < line.size(); ++m) {
        EXPECT_EQ(line[m].x, static_cast<double>(m));
        EXPECT_EQ(line[m].y, static_cast<double>(shared.worths[m])) << "month " << m;
    }

    // Kept beside the save: the game continued later has its line at once.
    racer.restart();
    ASSERT_EQ(racer.run("press continue_btn"), "ok");
    racer.app->settle();
    ASSERT_NE(racer.game(), nullptr);
    racer.app->services().race = {};
    lab::DayBots again;
    EXPECT_FALSE(again.step(*racer.app, 1)) << "nothing to replay";
    EXPECT_EQ(racer.app->services().race.worths, shared.worths);
    racer.app->frame();
    EXPECT_EQ(dynamic_cast<ui::Chart*>(racer.find("life_bots_chart"))->data().at("sharer").size(), 5u);

    // Another game on that market is no race.
    racer.restart();
    ASSERT_EQ(open_game_link(*racer.app, kDay, OverASave::replace), "");
    lab::DayBots other;
    other.finish(*racer.app);
    racer.app->frame();
    EXPECT_FALSE(racer.app->services().race.of(racer.app->services().game_id));
    const auto& drawn = dynamic_cast<ui::Chart*>(racer.find("life_bots_chart"))->data();
    EXPECT_TRUE(drawn.count("sharer") == 0 || drawn.at("sharer").empty());
}

TEST(LinkRace, TheTitleOffersReplayOrRaceAndOverASavedGameAsksFirstAndKeepsIt) {
    const Shared shared = share_a_game();
    struct Case {
        const char* choice;
        bool raced;
    } cases[] = {{"link_choice_replay", false}, {"link_choice_race", true}};
    for (const Case& k : cases) {
        Copy c;
        // A saved game of the player's own.
        c.run("call Start_scene_contoler.Easy_Start");
        c.app->settle();
        c.close_messages();
        ASSERT_EQ(c.run("do next"), "ok");
        const std::string saved = ne::read_file(c.dir + "/Save.txt").value_or("");
        ASSERT_FALSE(saved.empty());
        c.restart();

        // The page and the console ask with their own words; nothing starts.
        std::string said;
        EXPECT_EQ(open_game_link(*c.app, shared.link, OverASave::caller_asks, &said, nullptr, LinkPlay::ask), kLinkChoiceFirst);
        EXPECT_EQ(said, ne::project_text(c.app->services().prefs.get(), kLinkChoiceFirst));
        EXPECT_EQ(open_game_link(*c.app, shared.link, OverASave::caller_asks, &said, nullptr, LinkPlay::race), kLinkAsksFirst);
        EXPECT_NE(c.app->screen()->name(), "gameplay");

        // The title asks how, then whether to replace the saved game.
        EXPECT_EQ(open_game_link(*c.app, shared.link, OverASave::title_asks, nullptr, nullptr, LinkPlay::ask), kLinkChoiceFirst);
        ASSERT_TRUE(c.seen("link_choice")) << k.choice;
        ASSERT_EQ(c.run(std::string("press ") + k.choice), "ok");
        c.app->settle();
        ASSERT_TRUE(c.seen("link_replace")) << k.choice;
        EXPECT_EQ(ne::read_file(c.dir + "/Save.txt").value_or(""), saved) << "nothing replaced before the answer";
        ASSERT_EQ(c.run("press link_replace_open"), "ok");
        c.app->settle();
        ASSERT_NE(c.game(), nullptr) << k.choice;
        EXPECT_EQ(ne::read_file(c.dir + "/Save.txt.replaced").value_or(""), saved) << "the saved game is kept";
        EXPECT_EQ(c.seen("link_raced"), k.raced);
        EXPECT_EQ(c.seen("link_replayed"), !k.raced);
        EXPECT_EQ(c.get("Date.mon"), k.raced ? "0" : "6");
        EXPECT_EQ(c.app->services().race.of(c.app->services().game_id), k.raced);
    }
    // A link of the market alone has nothing to replay: it starts at once.
    Copy plain;
    EXPECT_EQ(open_game_link(*plain.app, kDay, OverASave::title_asks, nullptr, nullptr, LinkPlay::ask), "");
    EXPECT_NE(plain.game(), nullptr);
}

TEST(LinkRace, ADamagedStoreOfRacesIsReadAsNone) {
    Copy c;
    ne::LinkRace r;
    r.game_id = "g1";
    r.link = kDay;
    r.worths = {1, 2};
    const std::string good = races_json({r});
    ne::Wording why;
    auto back = races_from_json(good, why);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].worths, r.worths);
    for (const std::string& bad : {std::string("{}"), std::string("[1]"),
                                   std::string(R"({"format":"nestegg-race","version":1,"races":[{"game":"g1","link":"nonsense","worths":[]}]})"),
                                   std::string(R"({"format":"nestegg-race","version":1,"races":[{"game":"","link":"day=2026-12-25&d=hard","worths":[]}]})"),
                                   std::string(R"({"format":"nestegg-race","version":1,"races":[{"game":"g1","link":"day=2026-12-25&d=hard","worths":["1"]}]})")}) {
        EXPECT_FALSE(races_from_json(bad, why)) << bad;
        ASSERT_TRUE(ne::write_file_atomic(c.dir + "/Race.json", bad));
        EXPECT_FALSE(read_kept_race(c.app->services(), "g1")) << bad;
    }
}
