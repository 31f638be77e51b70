// What a daily or seeded game tells its player: the title's dialog and its
// notice of a day already played, the game's header, the note of a replayed
// link, Share's answer, the day's bots with their figures at the end (and in
// the past games), and the bots' results kept for the day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "core/end_result.h"
#include "frontends/console.h"
#include "tests/console_copy.h"
#include "lang/project_texts.h"
#include "menu/game_link_open.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "play/game_link.h"
#include "platform/log.h"
#include "platform/numfmt.h"
#include "save/day_par_store.h"
#include "save/past_games.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "headless/par.h"

namespace {

// A link that carries a market but no moves, so a game opened with it stands at its beginning. The
// date is fixed and the expected texts below don't hang on the clock.
const char* const kDay = "day=2026-12-25&d=hard";

// One running program on its own folder, starting as an android build in language 0. Tests wanting
// another language call restart, which puts it in the third field.
struct Copy : ConsoleCopy {
    Copy() : ConsoleCopy({"android", 1, 0}) {}
    // A new program on the same folder (its files kept), at the title.
    void restart(int language = 0) { ConsoleCopy::restart({"android", 1, language}); }
    // Searches the screen showing at the moment, so a widget found before a change of screen must
    // be looked up again after it.
    ui::Widget* find(const std::string& name) { return app->screen()->root().find(name); }
    // A missing widget, or one that is no label, gives a marker with its name, so a failed
    // comparison says which label was absent instead of crashing.
    std::string text(const std::string& name) {
        auto* l = dynamic_cast<ui::Label*>(find(name));
        return l ? l->text() : "<no label " + name + ">";
    }
    // False for a hidden widget and for one that doesn't exist alike. A test of absence therefore
    // means more beside one that sees the same name shown.
    bool seen(const std::string& name) {
        ui::Widget* w = find(name);
        return w != nullptr && w->visible();
    }
};

// Looks the wording up with preferences of its own that hold nothing but the language, so the
// expected text doesn't depend on the state of the program under test.
std::string in(int language, const char* key, const std::string& arg = {}) {
    ne::MemoryPrefs p;
    p.SetInt("Language", language);
    return ne::project_text(&p, key, arg);
}

// The day's bots of a game, placed around a net worth: one ahead, one level, one behind.
ne::DayPar bots_around(const ne::GameOrigin& origin, int64_t worth) {
    // Bots and worths are matched by index, and each bot's last monthly worth equals its final
    // figure. Beside a player worth w, only trader is ahead and saver ties, so the player is 2nd
    // of 4 (three bots and the player). The origin decides which game the figures count for.
    ne::DayPar par;
    par.origin = origin;
    par.bots = {{"idle", worth - 1}, {"saver", worth}, {"trader", worth + 1000}};
    par.worths = {{0, worth - 1}, {0, worth}, {0, worth + 1000}};
    return par;
}

// Worked out from the live game, so the tests need not know what a player starts with.
int64_t worth_of(GameplayScreen& g) { return end_result(g.logic, g.date, g.bank, g.bus, g.pers).net_worth; }

}  // namespace

TEST(DayTold, TheDialogOfTodaysMarketSaysWhatItIs) {
    for (int language : {0, 3, 4}) {
        Copy c;
        c.restart(language);
        c.run("press new_game_btn");
        EXPECT_FALSE(c.seen("daily_about")) << "an ordinary new game is not today's market";
        // Closes the ordinary game's dialog first, so that the next press reaches the title's
        // button.
        c.run("escape");
        ASSERT_EQ(c.run("press daily_btn"), "ok");
        ASSERT_TRUE(c.seen("daily_about")) << language;
        EXPECT_EQ(c.text("daily_about"), in(language, "ne_daily_about"));
        // The day is compared with the UTC date, not the local one, which may differ near
        // midnight.
        EXPECT_NE(c.text("daily_day").find(ne::utc_today()), std::string::npos);
    }
}

TEST(DayTold, TheHeaderNamesTheMarketOfADailyOrSeededGame) {
    // The first two cases spell the whole header out and so pin its wording. The third is put
    // together from the project's texts and follows its translation. A seeded game shows its seed
    // where a daily one shows its day.
    struct Case {
        const char* link;
        int language;
        std::string says;
    } cases[] = {
        {kDay, 0, "Market of 2026-12-25 (hard)"},
        {"seed=Omas-Spiel&d=easy", 3, "Spielnummer: Omas-Spiel (leicht)"},
        {"day=2026-12-25&d=normal", 4, in(4, "ne_top_day", "2026-12-25") + " (" + in(4, "ne_diff_normal") + ")"},
    };
    for (const Case& k : cases) {
        Copy c;
        c.restart(k.language);
        // An empty answer means the link was opened; anything else fails the test here with the
        // answer shown.
        ASSERT_EQ(open_game_link(*c.app, k.link), "");
        c.app->frame();
        ASSERT_TRUE(c.seen("origin_top")) << k.link;
        EXPECT_EQ(c.text("origin_top"), k.says);
    }
    Copy plain;
    plain.run("call Start_scene_contoler.Easy_Start");
    // Lets the change of scene finish, since the game is asked for right after.
    plain.app->settle();
    plain.app->frame();
    ASSERT_NE(plain.game(), nullptr);
    EXPECT_FALSE(plain.seen("origin_top"));
}

TEST(DayTold, ALinkWithMovesSaysItWasReplayedToItsMonth) {
    // Two players: nothing but the link text passes from this program to the other.
    Copy sharer;
    ASSERT_EQ(open_game_link(*sharer.app, kDay), "");
    for (int m = 0; m < 3; ++m) {
        // A month may open several panels or none, so escape is pressed until it finds nothing
        // more to close. Only then is the next-month button pressed.
        while (sharer.run("escape") == "ok") {
        }
        ASSERT_EQ(sharer.run("press name_next_move_btn_node"), "ok");
    }
    // Taken after three months, so the link holds the moves as well as the market. The month's
    // text is kept because the replay must end on it and the note must name it.
    const std::string link = current_game_link(*sharer.app);
    const std::string month = sharer.text("date");

    Copy friend_;
    ASSERT_EQ(open_game_link(*friend_.app, link), "");
    ASSERT_TRUE(friend_.seen("link_replayed"));
    EXPECT_EQ(friend_.text("date"), month);
    EXPECT_EQ(friend_.text("link_replayed_txt"), in(0, "ne_link_replayed", month));
    // The player plays on: the note closes and the month goes on from there.
    while (friend_.run("escape") == "ok") {
    }
    EXPECT_FALSE(friend_.seen("link_replayed"));
    EXPECT_EQ(friend_.run("press name_next_move_btn_node"), "ok");

    // A link of the market alone starts at its beginning: nothing was replayed.
    Copy fresh;
    ASSERT_EQ(open_game_link(*fresh.app, kDay), "");
    EXPECT_FALSE(fresh.seen("link_replayed"));
}

namespace {
// Answers Share as a build's own way of passing it on would.
class Answering : public ne::LinkOpener {
public:
    explicit Answering(std::string how) : how_(std::move(how)) {}
    void open(const std::string&) override {}
    std::string share(const std::string& text) override {
        // Keeps the text, so a test can compare what was handed over with what the panel shows.
        shared.push_back(text);
        // The answer is the key of a project text, not the text itself; the panel words it in the
        // player's language.
        return how_;
    }

private:
    std::string how_;
};
}  // namespace

TEST(DayTold, ShareSaysWhatItDidAndAFailureShowsTheLine) {
    for (const char* how : {"ne_share_sheet", "ne_shared", "ne_share_printed", "ne_share_failed"}) {
        Copy c;
        c.restart(3);
        // The program owns the opener from here on, so the test reaches it again through
        // services() and not by a pointer of its own.
        c.app->services().links = std::make_unique<Answering>(how);
        ASSERT_EQ(open_game_link(*c.app, kDay), "");
        // Shows the summary directly, without playing up to it.
        c.game()->logic.summary->Show();
        c.app->frame();
        EXPECT_FALSE(c.seen("summary_share_answer"));
        ASSERT_EQ(c.run("press summary_share"), "ok");
        ASSERT_EQ(c.app->services().links->shared.size(), 1u);
        ASSERT_TRUE(c.seen("summary_share_answer")) << how;
        std::string want = in(3, how);
        // With these two answers the panel adds the shared text on a new line under the sentence.
        // With the other two the sentence stands alone.
        if (std::string(how) == "ne_share_failed" || std::string(how) == "ne_share_printed")
            want += "\n" + c.app->services().links->shared[0];
        EXPECT_EQ(c.text("summary_share_answer"), want);
        // Shown again, the panel has nothing to answer yet.
        c.game()->logic.summary->Hide();
        c.game()->logic.summary->Show();
        c.app->frame();
        EXPECT_FALSE(c.seen("summary_share_answer"));
    }
}

TEST(DayTold, TheEndListsTheDaysBotsWithTheirFiguresAndThePlayersPlace) {
    // A place is one more than the number of strictly better results, so equals share it and the
    // next place is skipped. With w+1000, w, w and w-1 the places are 1, 2, 2 and 4. Among equals
    // the player is listed first.
    struct Case {
        int language;
        std::vector<std::string> rows;  // with {w} for the player's worth, best first
        std::string place;
    } cases[] = {
        {0,
         {"1. trader: {w+1000} — buys what the news says will rise", "2. You: {w}",
          "2. saver: {w} — works and lends its savings to the bank", "4. idler: {w-1} — does nothing at all"},
         "Your place: 2 of 4"},
        {3,
         {"1. Händler: {w+1000} — kauft, was laut Nachrichten steigen wird", "2. Du: {w}",
          "2. Sparer: {w} — arbeitet und leiht der Bank sein Erspartes", "4. Nichtstuer: {w-1} — tut gar nichts"},
         "Dein Platz: 2 von 4"},
    };
    for (const Case& k : cases) {
        Copy c;
        c.restart(k.language);
        ASSERT_EQ(open_game_link(*c.app, kDay), "");
        GameplayScreen& g = *c.game();
        const int64_t w = worth_of(g);
        g.logic.loose->Show();
        c.app->frame();
        EXPECT_FALSE(c.seen("loose_par")) << "no table before the bots have played";
        // The end is already on show when the figures arrive, so the table has to appear on the
        // next frame without the panel being opened again.
        c.app->services().day_par = bots_around(c.app->services().origin, w);
        c.app->frame();
        ASSERT_TRUE(c.seen("loose_par"));
        EXPECT_EQ(c.text("loose_par_place"), k.place);
        for (size_t i = 0; i < k.rows.size(); ++i) {
            std::string row = k.rows[i];
            // The order of the marks doesn't matter: each ends in its own brace, so "{w}" is not
            // found inside "{w+1000}". A row holds one mark, and the others are passed over.
            for (auto [mark, v] : {std::pair<std::string, int64_t>{"{w+1000}", w + 1000}, {"{w-1}", w - 1}, {"{w}", w}})
                if (size_t at = row.find(mark); at != std::string::npos) row.replace(at, mark.size(), ne::fmt_group0(v));
            EXPECT_EQ(c.text("loose_par_" + std::to_string(i)), row) << i;
        }
        // Three bots and the player fill rows 0 to 3, so there must be no fifth.
        EXPECT_FALSE(c.seen("loose_par_4"));
        // The bots of another day say nothing about this one.
        ne::GameOrigin other = c.app->services().origin;
        // Nothing but the day differs, so it alone must be enough to take the table away.
        other.day = "2026-12-24";
        c.app->services().day_par = bots_around(other, w);
        c.app->frame();
        EXPECT_FALSE(c.seen("loose_par"));
    }
}

TEST(DayTold, PastGamesKeepThePlaceWhetherTheBotsPlayedBeforeOrAfterTheEnd) {
    // The bots may be done before the end is shown or only afterwards; both orders must leave the
    // same entry in the file.
    for (bool before : {true, false}) {
        Copy c;
        ASSERT_EQ(open_game_link(*c.app, kDay), "");
        GameplayScreen& g = *c.game();
        const ne::DayPar par = bots_around(c.app->services().origin, worth_of(g));
        if (before) c.app->services().day_par = par;
        g.logic.loose->Show();
        c.app->frame();
        c.app->frame();
        // Here the game has already ended without a place. The late figures must complete that
        // entry and not add a second one, which the count of games below checks.
        if (!before) {
            c.app->services().day_par = par;
            c.app->frame();
        }
        ne::Wording why;
        auto past = past_games_from_json(ne::read_file(c.dir + "/PastGames.json").value_or(""), why);
        ASSERT_TRUE(past) << ne::english(why);
        ASSERT_EQ(past->games.size(), 1u);
        EXPECT_EQ(past->games[0].par_place, 2) << before;
        EXPECT_EQ(past->games[0].par_count, 4);

        // The title's list and the game's result show it.
        c.run("call Start_scene_contoler.Goto_Menu");
        c.app->settle();
        ASSERT_EQ(c.run("press past_games_btn"), "ok");
        const std::string row = dynamic_cast<ui::Button*>(c.find("past_day_0"))->caption()->text();
        EXPECT_NE(row.find("· place 2/4"), std::string::npos) << row;
        ASSERT_EQ(c.run("press past_day_0"), "ok");
        EXPECT_EQ(c.text("past_result_4"), "Your place: 2 of 4");
    }
}

TEST(DayTold, APlaceOutOfRangeIsADamagedList) {
    PastGames p;
    PastGame g;
    g.id = "a1";
    g.difficulty = "hard";
    g.day = "2026-12-25";
    g.result = "age";
    g.par_place = 2;
    // The place must lie between 1 and this count. Seven leaves room for a value that is a proper
    // number and still too high.
    g.par_count = 7;
    p.add(g);
    const std::string good = past_games_json(p);
    ne::Wording why;
    // The untouched text must read back first; otherwise the refusals below could have some other
    // cause than the changed place.
    auto back = past_games_from_json(good, why);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->games[0].par_place, 2);
    // One above the count of 7, one below 1, and the right number written as a string.
    for (const char* bad : {"\"par_place\": 8", "\"par_place\": 0", "\"par_place\": \"2\""}) {
        std::string text = good;
        // 14 is the length of the text searched for, so just that field is swapped. If the
        // writer's spacing changed, find would come back empty and replace would throw.
        text.replace(text.find("\"par_place\": 2"), 14, bad);
        EXPECT_FALSE(past_games_from_json(text, why)) << bad;
    }
}

TEST(DayTold, TheTitleSaysTodaysMarketWasPlayedAndStillOffersItAndContinue) {
    Copy c;
    PastGames p;
    PastGame g;
    g.id = "b2";
    g.difficulty = "normal";
    g.result = "win";
    g.net_worth = 1234567;
    for (const std::string& day : {std::string("2026-01-01"), ne::utc_today()}) {
        g.day = day;
        // Gives each game an id of its own: "b2x", then "b2xx". On the second pass the list holds
        // both games, and the title must pick today's.
        g.id += "x";
        p.add(g);
        // Written before the restart, so that the new program starts with the list in its folder.
        ASSERT_TRUE(ne::write_file_atomic(c.dir + "/PastGames.json", past_games_json(p)));
        c.restart(day == ne::utc_today() ? 3 : 0);
        if (day != ne::utc_today()) {
            EXPECT_FALSE(c.seen("daily_played")) << "another day's game";
            continue;
        }
        ASSERT_TRUE(c.seen("daily_played"));
        EXPECT_EQ(c.text("daily_played"),
                  "Du hast den Markt des Tages gespielt: Gewonnen, Vermögen 1,234,567. Du kannst ihn noch einmal spielen.");
        EXPECT_TRUE(c.seen("daily_btn"));
        EXPECT_TRUE(c.seen("continue_btn"));
    }
}

TEST(DayBots, TheirResultsAreKeptForTheDayAndReadBackInsteadOfPlayed) {
    Copy c;
    ASSERT_EQ(open_game_link(*c.app, kDay), "");
    lab::DayBots bots;
    int slices = 0;
    // In the page's slices of two months.
    while (bots.step(*c.app, 2)) ++slices;
    EXPECT_GT(slices, 6);
    // A copy, since the program it comes from is replaced at the restart below and the figures are
    // compared again after it.
    const ne::DayPar played = c.app->services().day_par;
    ASSERT_TRUE(played.of(c.app->services().origin));
    // The player's game keeps its build: the bots' programs are the web's.
    EXPECT_EQ(Platform_setter::platform, Platform_setter::Platforms::android);
    // The same as the lab's, month by month.
    const auto lab_par = lab::day_par(played.origin, true);
    ASSERT_EQ(played.worths.size(), lab_par.size());
    for (size_t i = 0; i < lab_par.size(); ++i) {
        EXPECT_EQ(played.bots[i].second, lab_par[i].result.net_worth) << lab_par[i].strategy;
        EXPECT_EQ(played.worths[i], lab_par[i].result.worth_by_month) << lab_par[i].strategy;
    }
    // The platform is one static value shared by every program in the process, so it has to be put
    // back before the next one runs.
    Platform_setter::platform = Platform_setter::Platforms::android;  // the lab's own run set it

    // Another program on the same folder finds them at once.
    c.restart();
    // The first program played in this folder, so opening the link again must be told to replace a
    // saved game.
    ASSERT_EQ(open_game_link(*c.app, kDay, OverASave::replace), "");
    lab::DayBots again;
    // False on the very first step: the figures came from the store and no month was left to play.
    EXPECT_FALSE(again.step(*c.app, 1));
    EXPECT_EQ(c.app->services().day_par.bots, played.bots);
    EXPECT_EQ(c.app->services().day_par.worths, played.worths);

    // A damaged store is played anew (and replaced).
    ASSERT_TRUE(ne::write_file_atomic(c.dir + "/DayPar.json", "{\"format\":\"nestegg-day-par\",\"version\":1,\"pars\":[7]}"));
    c.restart();
    ASSERT_EQ(open_game_link(*c.app, kDay, OverASave::replace), "");
    lab::DayBots anew;
    // True, unlike the step above: the store gave nothing and the bots are playing again.
    EXPECT_TRUE(anew.step(*c.app, 1));
    anew.finish(*c.app);
    EXPECT_EQ(c.app->services().day_par.bots, played.bots);
    ne::Wording why;
    EXPECT_TRUE(day_pars_from_json(ne::read_file(c.dir + "/DayPar.json").value_or(""), why));
}

TEST(DayBots, OnlyTheNewestMarketsAreKept) {
    Copy c;
    // Two days more than are kept, so the first two must drop out. The day is written as one digit
    // after a zero, which holds while kDayParsKept is at most 7.
    for (int d = 1; d <= static_cast<int>(kDayParsKept) + 2; ++d) {
        ne::GameOrigin o{ne::GameKind::daily, "2026-12-0" + std::to_string(d), "", ne::Difficulty::easy};
        keep_par(c.app->services(), bots_around(o, d));
    }
    ne::Wording why;
    auto kept = day_pars_from_json(ne::read_file(c.dir + "/DayPar.json").value_or(""), why);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), kDayParsKept);
    // The store runs from oldest to newest: the last market added is at the back, and the third
    // day has moved up to the front.
    EXPECT_EQ(kept->back().origin.day, "2026-12-0" + std::to_string(kDayParsKept + 2));
    EXPECT_EQ(kept->front().origin.day, "2026-12-03");
}

TEST(DayGhosts, YourLifeDrawsTheDaysBotsFaintBesideThePlayerMonthByMonthAsTheLabPlaysThem) {
    Copy c;
    ASSERT_EQ(open_game_link(*c.app, kDay), "");
    // The same pointer serves the whole test, which stays on this screen throughout.
    auto* chart = dynamic_cast<ui::Chart*>(c.find("life_bots_chart"));
    ASSERT_NE(chart, nullptr);
    for (int m = 0; m < 5; ++m) {
        while (c.run("escape") == "ok") {
        }
        ASSERT_EQ(c.run("press name_next_move_btn_node"), "ok");
    }
    EXPECT_FALSE(chart->shown()) << "nothing to draw before the bots have played";
    lab::DayBots bots;
    bots.finish(*c.app);
    c.app->frame();
    ASSERT_TRUE(chart->shown());
    EXPECT_TRUE(c.find("life_bots_title")->shown());

    const auto lab_par = lab::day_par(c.app->services().origin, true);
    Platform_setter::platform = Platform_setter::Platforms::android;  // the lab's own run set it
    // The player's line first (drawn on top), then each bot's, faint.
    ASSERT_EQ(chart->lines().size(), 1 + lab_par.size());
    EXPECT_EQ(chart->lines()[0].first, "you");
    EXPECT_FALSE(chart->faint("you"));
    const auto& life = c.game()->life.history.months;
    // Five moves make six entries, because the month the game starts in counts as month 0.
    ASSERT_EQ(life.size(), 6u);
    const auto& you = chart->data().at("you");
    ASSERT_EQ(you.size(), life.size());
    for (size_t m = 0; m < life.size(); ++m) EXPECT_EQ(you[m].y, static_cast<double>(life[m].net_worth));
    for (size_t i = 0; i < lab_par.size(); ++i) {
        const std::string cat = "bot_" + lab_par[i].strategy;
        EXPECT_EQ(chart->lines()[i + 1].first, cat);
        EXPECT_EQ(chart->lines()[i + 1].second, in(0, ("ne_bot_" + lab_par[i].strategy).c_str()));
        EXPECT_TRUE(chart->faint(cat));
        // As far as the player has come: months 0..5.
        const auto& pts = chart->data().at(cat);
        // The bots have played their games to the end, but their lines stop at the player's month.
        ASSERT_EQ(pts.size(), 6u) << cat;
        for (size_t m = 0; m < pts.size(); ++m) {
            EXPECT_EQ(pts[m].x, static_cast<double>(m));
            EXPECT_EQ(pts[m].y, static_cast<double>(lab_par[i].result.worth_by_month[m])) << cat << " month " << m;
        }
    }
    // The page is told which lines are faint.
    const std::string tree = c.run("tree");
    // The faint mark follows the label directly, so these searches rely on the order of the keys.
    // The player's line has no such key after its label, not even one set to false.
    EXPECT_NE(tree.find(R"("name":"bot_saver","label":"saver","faint":true)"), std::string::npos);
    EXPECT_EQ(tree.find(R"("name":"you","label":"You","faint")"), std::string::npos);
}
