// Daily and seeded games: one market for every player of the day, whatever
// each plays; the record beside the save; links that start and replay a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "core/difficulty.h"
#include "core/end_result.h"
#include "frontends/console.h"
#include "tests/console_copy.h"
#include "menu/game_link_open.h"
#include "platform/fs.h"
#include "play/game_link.h"
#include "platform/log.h"
#include "save/life_history.h"
#include "save/origin_record.h"
#include "save/past_games.h"
#include "save/platform_setter.h"
#include "save/web_convert.h"
#include "screens/gameplay.h"
#include "headless/par.h"

namespace {

// One player's copy of the game in a folder of its own.
struct Copy : ConsoleCopy {
    // The two defaults make every plain Copy start alike, so a test that needs two copies to
    // differ has to pass its own platform or seed.
    explicit Copy(const std::string& platform = "android", uint64_t seed = 7) : ConsoleCopy({platform, seed}) {}
    // Starts the app anew within the same Copy, as a second run of the program would. A store
    // handed in as prefs is moved away, so a test that wants to reach it later must take a raw
    // pointer first.
    void start_app(const std::string& platform, uint64_t seed, std::unique_ptr<ne::Prefs> prefs = nullptr) {
        restart({platform, seed}, std::move(prefs));
    }
    // The month as every player of the day must see it: prices, economy, news.
    std::string market() {
        // The text holds nothing of the player's own, such as cash or holdings, so an idler and a
        // trader in the same market give equal strings. The game is dereferenced unchecked: call
        // this only while game() is not null.
        Logic& l = game()->logic;
        std::ostringstream o;
        for (int n = 1; n <= 11; ++n) o << *l.asset(n).price << ",";
        o << "e" << l.e_index << "/" << l.e_count << " n";
        for (int v : {l.btc_news, l.cotton_news, l.Gold_news, l.sugar_news, l.barley_news, l.oil_news, l.steel_news,
                      l.it_news, l.logistics_news, l.production_news, l.finance_news})
            o << v << ",";
        o << " " << game()->news.analyt_say;
        return o.str();
    }
    // Ends the month through the game's own control, closing what is in its way.
    void next_month() {
        // Each escape closes one thing and answers "ok"; another answer means nothing is left to
        // close. The press below needs this, since it expects "ok". The game may be over
        // afterwards, so callers look at game() again before they read it.
        while (run("escape") == "ok") {
        }
        EXPECT_EQ(run("press name_next_move_btn_node"), "ok");
    }
};

using Play = void (*)(Copy&, int month);
// Spends enough at the start to stay well for years: the market test needs
// games that last.
void keep_well(Copy& c) {
    // Seven steps up in all: two each for food, healthcare and leisure, one for housing. The
    // answers are not checked here; a game that still ended early shows in the length of what
    // months() returns.
    for (const char* op : {"Food_spending_up", "Food_spending_up", "Healthcare_spending_Up", "Healthcare_spending_Up",
                           "Housing_spending_Up", "Leisure_spendings_Up", "Leisure_spendings_Up"})
        c.run(std::string("call Person.") + op);
}
void idle(Copy& c, int month) {
    // Month 0 only: a step in every month would go on raising the spending.
    if (month == 0) keep_well(c);
}
// Trades, looks for work and spends: every draw of the player's own.
void busy(Copy& c, int month) {
    if (month == 0) keep_well(c);
    // Walks through all eleven assets in turn: month 0 gives 1, month 10 gives 11, month 11 gives
    // 1 again. The choice and the quantity are set before the purchase. A purchase that fails is
    // no matter, as the test compares markets and not wealth.
    c.run("call Logic.Set_Choice " + std::to_string(1 + month % 11));
    c.run("call Logic.SetBuyQuantity 2");
    c.run("call Logic.Buy");
    // The periods 3 and 5 vary what the months hold: month 0 has both actions, month 3 only the
    // job, month 5 only the food, month 15 both again.
    if (month % 3 == 0) c.run("call Person.Job");
    if (month % 5 == 0) c.run("call Person.Food_spending_up");
    c.run("call Logic.BTC_Forecast_Show");
}

// Returns the market after each finished month, so element m is what the player sees after m + 1
// months. The link is opened here and has to start a game at once, which the tests rely on for
// copies without a save. If the game ends early the list is simply shorter.
std::vector<std::string> months(Copy& c, const std::string& link, int n, Play play) {
    EXPECT_EQ(open_game_link(*c.app, link), "");
    std::vector<std::string> seen;
    for (int m = 0; m < n && c.game(); ++m) {
        play(c, m);
        c.next_month();
        // Asked a second time because the month just played may have ended the game, and market()
        // needs one.
        if (c.game()) seen.push_back(c.market());
    }
    return seen;
}

}  // namespace

TEST(DailyGame, EveryPlayerOfTheDaySeesTheSameMarketAndOtherDaysAnother) {
    const std::string day = "day=2026-12-25&d=easy";
    // Three different seeds, two platforms and two ways to play: if any of these reached the
    // market, one of the comparisons below would fail.
    Copy idler, trader("android", 99), web("web", 3);
    auto a = months(idler, day, 60, idle);
    auto b = months(trader, day, 60, busy);
    auto w = months(web, day, 60, busy);
    // Must stop the test when it fails: three lists cut short could still be equal, and the
    // comparison further down takes the first 12 elements of this one.
    ASSERT_EQ(a.size(), 60u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, w);
    // The players' own draws do differ: the busy one's business of chances is its own.
    struct Other {
        const char* link;
    } others[] = {{"day=2026-12-26&d=easy"}, {"day=2026-12-25&d=normal"}, {"seed=2026-12-25&d=easy"}};
    // Each link differs from the day's in one thing: the date, the difficulty, or the kind of
    // game, where the seed even has the same text as the date. Each must lead to another market
    // within a year.
    for (const Other& o : others) {
        Copy c;
        EXPECT_NE(months(c, o.link, 12, idle), std::vector<std::string>(a.begin(), a.begin() + 12)) << o.link;
    }
}

TEST(DailyGame, AContinuedGamePlaysOnInTheSameMarket) {
    const std::string day = "seed=friends&d=easy";
    // Both copies start from the same defaults and play the same busy pattern. The one difference
    // is that the second leaves for the menu after 12 of the 24 months and goes on in a new run.
    Copy straight, broken;
    auto whole = months(straight, day, 24, busy);
    auto first = months(broken, day, 12, busy);
    broken.run("call Start_scene_contoler.Goto_Menu");
    broken.app->frame();
    broken.start_app("android", 12345);  // a new run of the program, another random source
    EXPECT_EQ(broken.run("press continue_btn"), "ok");
    ASSERT_NE(broken.game(), nullptr);
    EXPECT_TRUE(broken.app->services().origin.is_seeded());
    // The count goes on from 12 instead of starting at 0, so the actions match those of the
    // unbroken game: month 12 chooses asset 1 + 12 % 11 = 2 and looks for a job. Starting at 0
    // would also raise the spending a second time.
    for (int m = 12; m < 24; ++m) {
        busy(broken, m);
        broken.next_month();
        first.push_back(broken.market());
    }
    EXPECT_EQ(first, whole);
}

TEST(DailyGame, ADamagedRecordBesideTheSaveIsSaidAndTheGameGoesOn) {
    Copy c;
    months(c, "day=2026-12-25&d=normal", 2, idle);
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    const std::string record = origin_record::file_path(c.dir);
    // A date that does not exist, moves in characters the encoding does not have, a text of 70000
    // bytes, and bytes that are no text. The last one is given its length 3, as otherwise the
    // string would end before its zero byte.
    const std::string damaged[] = {"day=2026-02-30&d=normal", "seed=x&d=normal&v=2&m=%%%", std::string(70000, 'x'),
                                   std::string("\xff\xfe\0", 3)};
    for (const std::string& text : damaged) {
        // Only the record is overwritten. The save beside it stays whole, which is why continuing
        // must work in every pass, with a notice and without the shared market.
        ASSERT_TRUE(ne::write_file_atomic(record, text));
        EXPECT_EQ(c.run("press continue_btn"), "ok");
        ASSERT_NE(c.game(), nullptr);
        EXPECT_TRUE(c.game()->load.error_tbl->visible());
        EXPECT_NE(c.game()->load.err_txt->text().find("ordinary"), std::string::npos) << c.game()->load.err_txt->text();
        EXPECT_FALSE(c.app->services().origin.shared_market());
        // Ending a month makes the game save again, and that is when the unusable record goes.
        // Without this step the check below would look at the text just written.
        c.next_month();
        ASSERT_NE(c.game(), nullptr);
        EXPECT_FALSE(ne::path_exists(record));  // the ordinary game's save has none
        // Put back a whole record for the next case.
        c.run("call Start_scene_contoler.Goto_Menu");
        c.app->frame();
    }
}

// Links, the console, the lab and the past games find a difficulty by its
// name or its figures in the one table; nothing else is one.
TEST(Difficulties, NamesAndFiguresFindTheirRow) {
    for (const ne::DifficultyRow& r : ne::kDifficulties) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ne::difficulty_from_name(ne::difficulty_name(r.d)), r.d);
        EXPECT_EQ(ne::difficulty_of(ne::difficulty_start_money(r.d), ne::difficulty_age_limit(r.d)), r.d);
        EXPECT_EQ(ne::difficulty_of_age_limit(r.age_limit), r.d);
        // This is a different function from the one in ne: it takes the age limit alone and
        // answers with a name, or with kOtherDifficulty when no row has that limit, as for 41
        // below.
        EXPECT_EQ(difficulty_of(r.age_limit), r.name);
    }
    EXPECT_EQ(ne::difficulty_from_name("other"), std::nullopt);
    // Names are matched with their case, so a capital letter is enough to miss the row.
    EXPECT_EQ(ne::difficulty_from_name("Easy"), std::nullopt);
    // The two figures have to come from the same row; a pair that no row holds gives nothing
    // rather than the nearest one.
    EXPECT_EQ(ne::difficulty_of(30000, 50), std::nullopt);
    EXPECT_EQ(difficulty_of(41), kOtherDifficulty);
}

TEST(GameLink, ReadsWhatItWritesAndRefusesTheRest) {
    // 2028 is a leap year, so this date is valid. The 29th of February 2027 among the cases below
    // is not, and must be refused as damaged.
    ne::GameOrigin day{ne::GameKind::daily, "2028-02-29", "", ne::Difficulty::hard};
    using K = ne::CommandKind;
    // Every kind, the parameters' edges, and months in runs of every length
    // the encoding counts differently (1, 6, 7, 8 and many).
    std::vector<ne::Command> moves = {{K::buy, 11, 2147483647}, {K::sell, 1, 0}, {K::forecast}, {K::loan, 5000000},
                                      {K::repay, 1}, {K::deposit, 9223372036854775807}, {K::business_type, 4},
                                      {K::business_size, 0}, {K::open_business, 3, 2}, {K::upgrade, 2},
                                      {K::sell_business}, {K::spending, 3, 4}, {K::find_job}, {K::quit_job},
                                      {K::resume}};
    for (int run : {1, 6, 7, 8, 300}) {
        // The spending command after each run keeps it apart from the next one. Without it the
        // runs of 1 and 6 months would join into 7, and the lengths meant to be tried would not
        // occur. Its last parameter varies too: 1, 1, 2, 3 and 0.
        moves.insert(moves.end(), static_cast<size_t>(run), ne::Command{K::next_month});
        moves.push_back({K::spending, 0, run % 5});
    }
    std::string why;
    // The text goes in as a whole web address, as a player would paste it; what stands before the
    // # must not disturb the reading.
    auto back = ne::parse_link("https://example.org/play/#" + ne::link_text(day, moves), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->origin, day);
    EXPECT_EQ(back->commands, moves);

    // An empty why means the link is accepted. The version decides before the moves count: the
    // moves AQ are fine with v=2 and refused as another version with v=3, v=1 has an answer of its
    // own, and moves without any version are damaged.
    struct Case {
        std::string link;
        const char* why;
    } cases[] = {
        {"day=2026-12-25&d=normal", ""},
        {"#seed=Bob_2&d=easy", ""},
        {"day=2027-02-29&d=normal", "ne_link_damaged"},
        {"day=2026-12-25", "ne_link_damaged"},
        {"day=2026-12-25&d=brutal", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&d=easy", "ne_link_damaged"},
        {"day=2026-12-25&seed=4&d=easy", "ne_link_damaged"},
        {"seed=a b&d=easy", "ne_link_damaged"},
        {"seed=&d=easy", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&x=1", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&m=BhAB", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&v=2&m=B!AB", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&v=2&m=_____", "ne_link_damaged"},
        // A command number the set does not have, one with a parameter cut
        // off, and a zero byte at the end.
        {"day=2026-12-25&d=easy&v=2&m=Fw", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&v=2&m=Ao", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&v=2&m=AQA", "ne_link_damaged"},
        {"day=2026-12-25&d=easy&v=2&m=AQ", ""},
        {"day=2026-12-25&d=easy&v=1&m=BhABCxAIBBECAQARAgMAEgIEBBACBxAICQ", "ne_link_old_version"},
        {"day=2026-12-25&d=easy&v=3&m=AQ", "ne_link_other_version"},
        {"day=2026-12-25&d=easy&v=2&m=" + std::string(ne::kLinkLimit, 'A'), "ne_link_too_long"},
        {"", "ne_link_damaged"},
    };
    for (const Case& c : cases) {
        // The same why serves every case, so parse_link has to clear it on success: the accepted
        // link with the moves AQ comes right after a refused one and would otherwise still show
        // that one's key.
        auto l = ne::parse_link(c.link, why);
        EXPECT_EQ(why, c.why) << c.link.substr(0, 60);
        EXPECT_EQ(l.has_value(), std::string(c.why).empty()) << c.link.substr(0, 60);
    }
}

TEST(GameLink, AReplayReachesTheSharersMonthAndRecordByteForByte) {
    Copy sharer("web");
    ASSERT_EQ(open_game_link(*sharer.app, "day=2026-12-25&d=normal"), "");
    // Moves on the real controls by name, as a player makes them.
    for (int m = 0; m < 8; ++m) {
        while (sharer.run("escape") == "ok") {
        }
        // Months 0, 2, 4 and 6 look for work and buy, the others only end the month, so the link
        // holds both single commands and months that follow each other. The answers of these
        // presses are not checked; only ending the month has to succeed.
        if (m % 2 == 0) {
            for (const char* line : {"press person_btn", "press work_button", "escape", "escape", "press name_btc_btn_node",
                                     "press Buy_btc_btn_btn_node", "slide Buy_Slider 1", "press Buy_button_btn_node"})
                sharer.run(line);
        }
        ASSERT_EQ(sharer.run("press name_next_move_btn_node"), "ok");
    }
    const std::string link = current_game_link(*sharer.app);
    const std::string record = sharer.run("record");
    ASSERT_FALSE(record.empty());

    // The seed differs from the sharer's, so an equal record can only come from what the link
    // carries. The replay has run by the time open_game_link returns, which is why the month can
    // be compared at once.
    Copy friend_("web", 424242);
    ASSERT_EQ(open_game_link(*friend_.app, link), "");
    ASSERT_NE(friend_.game(), nullptr);
    EXPECT_EQ(friend_.game()->date.mon, sharer.game()->date.mon);
    EXPECT_EQ(friend_.run("record"), record);
    // The replayed commands are recorded again as moves of this game, so a friend can hand the
    // same link on.
    EXPECT_EQ(current_game_link(*friend_.app), link);
}

TEST(GameLink, ARefusedLinkLeavesTheTitleAndTheSaveAsTheyWere) {
    Copy c;
    months(c, "day=2026-12-25&d=normal", 1, idle);
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    auto save = ne::read_file(c.dir + "/Save.txt");
    auto record = ne::read_file(origin_record::file_path(c.dir));
    ASSERT_TRUE(save && record);
    for (const std::string& bad : {std::string("day=2026-12-25&d=normal&v=9&m=AA"), std::string(20000, '#'),
                                  std::string("day=2026-12-25&d=normal&v=1&m=\x01")}) {
        // A save is present here, and a good link would make the title ask whether to replace it.
        // A bad one has to be refused before that question, so the problem message is what must be
        // visible.
        EXPECT_NE(open_game_link(*c.app, bad), "");
        c.app->settle();
        EXPECT_EQ(c.app->screen()->name(), "title");
        ui::Widget* msg = c.app->screen()->root().find("link_problem");
        ASSERT_NE(msg, nullptr);
        EXPECT_TRUE(msg->visible());
        EXPECT_FALSE(c.app->screen()->root().find_as<ui::Label>("link_problem_txt")->text().empty());
        // Both sides are optionals, so a file that had been removed would fail this as well as one
        // with other bytes.
        EXPECT_EQ(ne::read_file(c.dir + "/Save.txt"), save);
        EXPECT_EQ(ne::read_file(origin_record::file_path(c.dir)), record);
    }
}

TEST(ShareResult, TheLineHoldsTheGameItsFiguresAndLinkInThePlayersLanguage) {
    struct Case {
        int language;
        const char* link;
        std::vector<std::string> holds;
    } cases[] = {
        {0, "day=2026-12-25&d=hard", {"Nest Egg", "2026-12-25", "(hard)", "2 months", "age 21", "still playing"}},
        {3, "seed=Omas-Spiel&d=easy", {"Spiel Omas-Spiel", "(leicht)", "2 Monate", "Alter 21", "läuft noch"}},
    };
    for (const Case& c : cases) {
        Copy p;
        // The language is set before the link opens, so that the whole game and its share line are
        // in it: 0 gives the English words and 3 the German ones.
        p.app->services().prefs->SetInt("Language", c.language);
        months(p, c.link, 2, idle);
        ASSERT_NE(p.game(), nullptr);
        std::string line = p.run("share");
        for (const std::string& h : c.holds) EXPECT_NE(line.find(h), std::string::npos) << h << " in " << line;
        EXPECT_NE(line.find("#" + current_game_link(*p.app)), std::string::npos) << line;
        // The summary's control hands the same line on.
        p.game()->logic.summary->Show();
        auto* share = p.game()->root().find_as<ui::Button>("summary_share");
        ASSERT_NE(share, nullptr);
        // A frame has to pass after the summary is shown before its share control can be asked
        // whether it is visible.
        p.app->frame();
        ASSERT_TRUE(share->visible());
        // The summary names the game, for a friend to start it.
        const std::string which = p.game()->root().find_as<ui::Label>("summary_game")->text();
        EXPECT_NE(which.find(p.app->services().origin.key()), std::string::npos) << which;
        share->Click();
        // Exactly one line for one click, and the same text that the console's share command gave
        // above.
        ASSERT_EQ(p.app->services().links->shared.size(), 1u);
        EXPECT_EQ(p.app->services().links->shared[0], line);
    }
    // An ordinary game has no link to share: no control.
    Copy plain;
    plain.run("call Start_scene_contoler.Easy_Start");
    plain.app->settle();
    plain.app->frame();
    ASSERT_NE(plain.game(), nullptr);
    EXPECT_FALSE(plain.game()->root().find("summary_share")->shown());
    EXPECT_EQ(plain.run("share").rfind("error", 0), 0u);
}

TEST(DayPar, TheBotsPlayTheDaysMarketAlikeWholeOrInSlices) {
    ne::GameOrigin day{ne::GameKind::daily, "2026-12-25", "", ne::Difficulty::normal};
    const std::string whole = lab::par_text(lab::day_par(day));
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 6) << whole;
    // However finely the work is cut, the text has to come out the same as in one go. The loop
    // counts the calls that report more to do; over 6 of them shows that the work really was
    // spread out and not done in a few big steps.
    for (int slice : {1, 7}) {
        lab::ParRun run(day);
        int calls = 0;
        while (run.step(slice)) ++calls;
        EXPECT_GT(calls, 6);
        EXPECT_EQ(lab::par_text(run.entries()), whole) << slice;
    }
    day.day = "2026-12-26";
    EXPECT_NE(lab::par_text(lab::day_par(day)), whole);

    // A player who does nothing on that day ends where the idle bot ended.
    day.day = "2026-12-25";
    Copy p;
    ASSERT_EQ(open_game_link(*p.app, ne::link_text(day)), "");
    lab::GameResult idle_bot = lab::day_par(day).front().result;
    ASSERT_EQ(lab::day_par(day).front().strategy, "idle");
    // Months are ended through the game's own method as often as the bot lasted, with nothing else
    // done. At that point the player must have ended by disease or depression, and the net worth
    // must be the bot's to the unit.
    for (int m = 0; m < idle_bot.months; ++m) p.run("call Logic.NextMove");
    EXPECT_TRUE(p.game()->pers.Disease_message->shown() || p.game()->pers.Depression_message->shown());
    EndResult r = end_result(p.game()->logic, p.game()->date, p.game()->bank, p.game()->bus, p.game()->pers);
    EXPECT_EQ(r.net_worth, idle_bot.net_worth);
}

TEST(DayPar, TheStandingNamesTheNearestBotsInThePlayersLanguage) {
    auto bot = [](const char* name, int64_t worth) {
        lab::ParEntry e;
        e.strategy = name;
        e.result.net_worth = worth;
        return e;
    };
    // The entries go from the poorest to the richest. A worth between two names both neighbours:
    // 3000 lies over the saver's 1000 and under the trader's 5000. An equal worth is "level with",
    // and beyond either end only one neighbour is named. Without prefs the words are English.
    const std::vector<lab::ParEntry> par = {bot("idle", 0), bot("saver", 1000), bot("trader", 5000), bot("tycoon", 9000)};
    ne::MemoryPrefs german;
    german.SetInt("Language", 3);
    struct Case {
        int64_t worth;
        const ne::Prefs* prefs;
        const char* says;
    } cases[] = {
        {3000, nullptr, "ahead of the saver, behind the trader"},
        {1000, nullptr, "level with the saver, behind the trader"},
        {-5, nullptr, "behind the idler"},
        {20000, nullptr, "ahead of the tycoon"},
        {3000, &german, "vor dem Sparer, hinter dem Händler"},
    };
    for (const Case& c : cases) EXPECT_EQ(lab::standing_text(par, c.worth, c.prefs), c.says) << c.worth;
}

TEST(GameLink, OnlyWhatChangedTheGameIsRecorded) {
    Copy c;
    ASSERT_EQ(open_game_link(*c.app, "seed=drag&d=easy"), "");
    // A reference to the live list, not a copy, so every check below sees what has been recorded
    // up to then.
    const auto& moves = c.app->services().moves.commands;
    // Panels, help, sliders dragged back and forth, the settings: nothing.
    for (const char* line : {"escape", "press name_btc_btn_node", "press Buy_btc_btn_btn_node", "slide Buy_Slider 1",
                             "slide Buy_Slider 3", "escape", "press person_btn", "escape", "press bank_btn",
                             "press open_take", "slide Take_slider 5000", "escape", "escape"})
        c.run(line);
    EXPECT_TRUE(moves.empty()) << moves.size();
    // A refused command (no cash for it) and one that changes nothing: nothing.
    EXPECT_EQ(c.run("do buy 1 999999999").rfind("error: refused", 0), 0u);
    EXPECT_EQ(c.run("do sell 1 0").rfind("error: refused", 0), 0u);
    EXPECT_TRUE(moves.empty());
    // A press that trades, and a month: one command each.
    for (const char* line : {"press name_btc_btn_node", "press Buy_btc_btn_btn_node", "slide Buy_Slider 2",
                             "press Buy_button_btn_node", "escape", "press name_next_move_btn_node"})
        c.run(line);
    // The purchase is recorded with the quantity the slider had when the button was pressed, 2,
    // and not with the 1 and 3 it passed through earlier. Opening the windows and moving the
    // slider add nothing.
    const std::vector<ne::Command> want = {{ne::CommandKind::buy, 1, 2}, {ne::CommandKind::next_month}};
    EXPECT_EQ(moves, want);
}

TEST(DailyGame, AnImportedSaveIsAnOrdinaryGame) {
    Copy c;
    months(c, "day=2026-12-25&d=normal", 1, idle);
    auto save = ne::read_file(c.dir + "/Save.txt");
    ASSERT_TRUE(save);
    ne::MemoryPrefs store;
    // The store holds the record of some other daily game. If the import left it there, it would
    // lie beside a save it does not belong to, so it has to go.
    store.SetString(origin_record::kKey, "day=2026-12-24&d=hard");
    std::string err;
    ASSERT_TRUE(save_file_into_stored_record(store, *save, err)) << err;
    EXPECT_FALSE(store.HasKey(origin_record::kKey));
}

namespace {

// Every file of the data folder with its text.
std::map<std::string, std::string> folder(const std::string& dir) {
    std::map<std::string, std::string> out;
    // The lock file is left out, so that two pictures of the folder compare only the data. A file
    // that cannot be read counts as empty.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "nestegg.lock")
            out[e.path().filename().string()] = ne::read_file(e.path().string()).value_or("");
    return out;
}

// Presses a control of the title screen as a player would.
void press(Copy& c, const char* name) { EXPECT_EQ(c.run(std::string("press ") + name), "ok") << name; }

}  // namespace

TEST(LinkOverASave, AsksFirstAndKeepsEveryReplacedGameUnderANameOfItsOwn) {
    struct Case {
        const char* platform;
        const char* save;  // the save and where the replaced ones go
    } cases[] = {{"android", "Save.txt"}, {"web", "Save_string"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.platform);
        Copy c(k.platform);
        months(c, "day=2026-12-25&d=normal", 2, idle);
        c.run("call Start_scene_contoler.Goto_Menu");
        c.app->frame();
        // Reads one stored item by name on either platform: from the prefs on the web, from a file
        // in the data folder otherwise. Nothing stored gives an empty optional, which the checks
        // on the kept games rely on.
        auto stored = [&](const std::string& name) -> std::optional<std::string> {
            if (std::string(k.platform) == "web") return c.app->services().prefs->GetString(name);
            return ne::read_file(c.dir + "/" + name);
        };
        const auto first = stored(k.save);
        ASSERT_TRUE(first);
        const auto before = folder(c.dir);

        // Asked, not opened: the title shows the question, nothing is touched.
        EXPECT_EQ(open_game_link(*c.app, "seed=other&d=hard"), kLinkAsksFirst);
        c.app->settle();
        ui::Widget* ask = c.app->screen()->root().find("link_replace");
        ASSERT_TRUE(ask != nullptr && ask->visible());
        const std::string question = c.app->screen()->root().find_as<ui::Label>("link_replace_txt")->text();
        EXPECT_NE(question.find(std::string(k.save) + ".replaced"), std::string::npos) << question;
        EXPECT_EQ(folder(c.dir), before);
        EXPECT_EQ(stored(k.save), first);
        // Cancel keeps the game; the question's control opens the link.
        press(c, "link_replace_cancel");
        EXPECT_FALSE(ask->visible());
        EXPECT_EQ(stored(k.save), first);
        // Cancelling dropped the link, so it has to be opened again before the question can be
        // answered the other way.
        EXPECT_EQ(open_game_link(*c.app, "seed=other&d=hard"), kLinkAsksFirst);
        press(c, "link_replace_open");
        ASSERT_NE(c.game(), nullptr);
        EXPECT_EQ(c.app->services().origin.seed, "other");
        EXPECT_EQ(stored(std::string(k.save) + ".replaced"), first);
        // The record of the replaced game is kept along with its save. The name depends on the
        // platform: with .txt as a file, without it as a key in the browser's store.
        EXPECT_TRUE(stored("Game_origin.txt.replaced") || stored("Game_origin.replaced"));
        c.next_month();

        // A second replacement takes the next name; the first kept game stays.
        const auto second = stored(k.save);
        ASSERT_TRUE(second);
        // If both games had the same save text, the two kept copies could not be told apart and
        // the checks at the end would prove nothing.
        ASSERT_NE(second, first);
        c.run("call Start_scene_contoler.Goto_Menu");
        c.app->frame();
        // With OverASave::replace the link opens without a question, but the old game is still put
        // aside. The first name is taken, so this one gets the ending -2.
        EXPECT_EQ(open_game_link(*c.app, "day=2026-12-26&d=easy", OverASave::replace), "");
        ASSERT_NE(c.game(), nullptr);
        EXPECT_EQ(stored(std::string(k.save) + ".replaced"), first);
        EXPECT_EQ(stored(std::string(k.save) + ".replaced-2"), second);
    }
}

// A browser's store that refuses what is written once it is full.
class FullStore : public ne::MemoryPrefs {
public:
    // Off at first, so that a game can be started and saved in the store; a test switches it on
    // when the next write is to fail.
    bool full = false;

protected:
    bool persist_change(const std::string&, const Value*) override {
        if (full) last_error_ = "QuotaExceededError";
        return !full;
    }
};

TEST(LinkOverASave, AGameThatCannotBeKeptIsNotReplaced) {
    Copy c("web");
    auto store = std::make_unique<FullStore>();
    // Taken before the store is moved into the app, which owns it from then on. The pointer holds
    // only as long as the app keeps that store, so there must be no restart after this.
    FullStore* full = store.get();
    c.start_app("web", 7, std::move(store));
    months(c, "day=2026-12-25&d=normal", 1, idle);
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    const auto save = c.app->services().prefs->GetString("Save_string");
    ASSERT_TRUE(save);
    // From here on no change is accepted. Keeping the old save under its new name is the first
    // thing to fail, and the link must then give up before it touches the save itself.
    full->full = true;
    std::string said;
    EXPECT_EQ(open_game_link(*c.app, "seed=other&d=hard", OverASave::replace, &said), "ne_replaced_keep_failed");
    EXPECT_NE(said.find("Save_string.replaced"), std::string::npos) << said;
    EXPECT_EQ(said.find("Quota"), std::string::npos) << said;  // the browser's words go to the log
    c.app->settle();
    EXPECT_EQ(c.app->screen()->name(), "title");
    EXPECT_TRUE(c.app->screen()->root().find("link_problem")->visible());
    EXPECT_EQ(c.app->services().prefs->GetString("Save_string"), save);
}

TEST(LinkDuringAGame, ARefusalAndAStoppedReplayAreSaidOnTheGameScreen) {
    Copy c("web");
    months(c, "day=2026-12-25&d=normal", 1, idle);
    ASSERT_NE(c.game(), nullptr);
    // Both look the widget up anew at each call. Opening a link can put another game screen in
    // place of this one, and a pointer kept from before would then point into a screen that is
    // gone.
    auto notice = [&] { return c.game()->root().find("link_notice"); };
    auto notice_text = [&] { return c.game()->root().find_as<ui::Label>("link_notice_txt")->text(); };
    const std::string record = c.run("record");
    std::string said;
    EXPECT_EQ(open_game_link(*c.app, "day=2026-12-25&d=normal&v=9&m=AA", OverASave::replace, &said), "ne_link_other_version");
    ASSERT_NE(c.game(), nullptr);
    EXPECT_TRUE(notice()->visible());
    EXPECT_EQ(notice_text(), said);
    EXPECT_NE(said.find("another version"), std::string::npos) << said;
    EXPECT_EQ(c.run("record"), record);

    // One command replayed, the second out of the game's range (no asset 99).
    const std::vector<ne::Command> moves = {{ne::CommandKind::spending, 0, 2}, {ne::CommandKind::buy, 99, 1},
                                            {ne::CommandKind::next_month}};
    ne::GameOrigin o{ne::GameKind::seeded, "", "stop", ne::Difficulty::easy};
    // The answer is empty although the replay stops on the way: the link itself was good and its
    // game has started. The stop is told only by the notice, with 1 of 3 commands done; the month
    // after the bad purchase is not played.
    EXPECT_EQ(open_game_link(*c.app, ne::link_text(o, moves), OverASave::replace), "");
    ASSERT_NE(c.game(), nullptr);
    EXPECT_TRUE(notice()->visible());
    EXPECT_NE(notice_text().find("1 of 3"), std::string::npos) << notice_text();
    EXPECT_NE(notice_text().find("not possible"), std::string::npos) << notice_text();
}

TEST(GameOrigin, ARecordBelongsOnlyToItsOwnGameAndDifficulty) {
    LifeHistory daily;
    daily.id = "a1";
    daily.day = "2026-12-25";
    LifeHistory plain;
    plain.id = "b2";
    const ne::GameOrigin day{ne::GameKind::daily, "2026-12-25", "", ne::Difficulty::normal};
    // The seed's text equals the day in the picture. That must not be enough: an old record
    // without an id is matched by its day, and a seeded game has none.
    const ne::GameOrigin seed{ne::GameKind::seeded, "", "2026-12-25", ne::Difficulty::normal};
    const auto normal = std::optional<ne::Difficulty>(ne::Difficulty::normal);
    struct Case {
        const char* what;
        ne::GameOrigin origin;
        std::string id;
        std::optional<ne::Difficulty> save;
        const LifeHistory* own;
        const char* says;
    } cases[] = {
        {"its own", day, "a1", normal, &daily, ""},
        {"another game's id", day, "b2", normal, &daily, "ne_origin_other_game"},
        {"no picture to check it by", day, "a1", normal, nullptr, "ne_origin_other_game"},
        {"another difficulty", day, "a1", ne::Difficulty::easy, &daily, "ne_origin_other_difficulty"},
        {"a save of no difficulty", day, "a1", std::nullopt, &daily, "ne_origin_other_difficulty"},
        {"an old record, the picture of its day", day, "", normal, &daily, ""},
        {"an old record beside an ordinary game", day, "", normal, &plain, "ne_origin_other_game"},
        {"an old record of a seed like the picture's day", seed, "", normal, &daily, "ne_origin_other_game"},
        {"an ordinary game", ne::GameOrigin{}, "", normal, nullptr, ""},
    };
    // With an id, the record has to name the same game as the picture, and without a picture
    // nothing can confirm it. An empty id stands for an old record, for which the picture's day
    // decides. The save's difficulty must agree as well, and a save without one does not.
    for (const Case& c : cases) EXPECT_EQ(origin_record::mismatch(c.origin, c.id, c.save, c.own), c.says) << c.what;
}

TEST(GameOrigin, AContinuedGameIsDailyOnlyWithARecordOfItsOwn) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> record;  // from the game's own
        std::function<void(Copy&)> more;                          // anything else changed beside the save
        bool daily;
        const char* says;
    } cases[] = {
        {"its own record", [](const std::string& r) { return r; }, nullptr, true, ""},
        {"another game's id", [](const std::string& r) { return "id=0123456789abcdef&" + r.substr(r.find('&') + 1); }, nullptr,
         false, "another game"},
        {"another difficulty", [](const std::string& r) { return r.substr(0, r.find("&d=")) + "&d=easy" + r.substr(r.find("&v=")); },
         nullptr, false, "another difficulty"},
        {"a day written beside an ordinary game",
         [](const std::string&) { return std::string("day=2026-12-25&d=normal"); },
         [](Copy& c) { ne::remove_file(c.dir + "/LifeHistory.json"); }, false, "another game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Copy c;
        months(c, "day=2026-12-25&d=normal", 2, idle);
        c.run("call Start_scene_contoler.Goto_Menu");
        c.app->frame();
        const std::string path = origin_record::file_path(c.dir);
        const std::string own = ne::read_file(path).value_or("");
        // The record functions above cut this text at its first &, at &d= and at &v=, so its
        // layout is checked before they run. A record of another shape would make them build
        // something other than the case they describe.
        ASSERT_EQ(own.rfind("id=" + c.app->services().game_id + "&day=2026-12-25&d=normal&", 0), 0u) << own;
        ASSERT_TRUE(ne::write_file_atomic(path, k.record(own)));
        if (k.more) k.more(c);
        EXPECT_EQ(c.run("press continue_btn"), "ok");
        ASSERT_NE(c.game(), nullptr);
        EXPECT_EQ(c.app->services().origin.is_daily(), k.daily);
        EXPECT_EQ(c.game()->load.error_tbl->visible(), !k.daily);
        if (!k.daily) {
            const std::string msg = c.game()->load.err_txt->text();
            EXPECT_NE(msg.find(k.says), std::string::npos) << msg;
            EXPECT_NE(msg.find("ordinary"), std::string::npos) << msg;
            // The day must be gone from the picture too, or the game could later enter the past
            // games as a daily one.
            EXPECT_TRUE(c.game()->life.history.day.empty());
            EXPECT_TRUE(c.run("share").rfind("error", 0) == 0);
        }
    }
}

TEST(GameOrigin, APictureThatClaimsADayMakesNoDailyPastGame) {
    Copy c;
    c.run("call Start_scene_contoler.Normal");
    c.app->settle();
    c.next_month();
    c.run("call Start_scene_contoler.Goto_Menu");
    c.app->frame();
    // A day written into the picture of an ordinary game.
    std::string life = ne::read_file(c.dir + "/LifeHistory.json").value_or("");
    // Makes sure there is a place for the insertion below, which replaces no characters and so
    // only puts the day in front of the months.
    ASSERT_NE(life.find("\"months\""), std::string::npos);
    life.replace(life.find(",\"months\""), 0, ",\"day\":\"2026-12-25\"");
    ASSERT_TRUE(ne::write_file_atomic(c.dir + "/LifeHistory.json", life));
    EXPECT_EQ(c.run("press continue_btn"), "ok");
    ASSERT_NE(c.game(), nullptr);
    EXPECT_FALSE(c.app->services().origin.shared_market());
    // The ending is set by hand and the update then writes the game into the past games, which
    // spares the test from playing a whole life.
    c.game()->life.Ending("age");
    c.game()->life.Update(*c.game());
    const std::string past = ne::read_file(c.dir + "/PastGames.json").value_or("");
    // The entry has to be there first; in a file without this game the missing date would show
    // nothing.
    ASSERT_NE(past.find(c.game()->life.history.id), std::string::npos) << past;
    EXPECT_EQ(past.find("2026-12-25"), std::string::npos) << past;
}

TEST(GameOrigin, ARecordWrittenBeforeRecordsNamedTheirGameReadsAsBefore) {
    // A daily game's save, its record and its picture as an earlier release
    // left them, and the save that release wrote after one more month.
    const std::string from = std::string(NESTEGG_SOURCE_DIR) + "/tests/frozen/origin_v1/";
    // Any seed will do: the save after the next month has to match the frozen one byte for byte,
    // so that month may not depend on the random source of this run.
    Copy c("android", 31337);
    for (const char* f : {"Save.txt", "Game_origin.txt", "LifeHistory.json"})
        ASSERT_TRUE(ne::write_file_atomic(c.dir + "/" + f, ne::read_file(from + f).value_or("")));
    EXPECT_EQ(c.run("press continue_btn"), "ok");
    ASSERT_NE(c.game(), nullptr);
    EXPECT_FALSE(c.game()->load.error_tbl->visible()) << c.game()->load.err_txt->text();
    const ne::GameOrigin day{ne::GameKind::daily, "2026-12-25", "", ne::Difficulty::normal};
    EXPECT_EQ(c.app->services().origin, day);
    c.next_month();
    EXPECT_EQ(ne::read_file(c.dir + "/Save.txt"), ne::read_file(from + "Save.after-month.txt"));
    // From now on the record names its game: the picture's.
    const std::string record = ne::read_file(origin_record::file_path(c.dir)).value_or("");
    EXPECT_EQ(record.rfind("id=ccd0afb52aab9e23&day=2026-12-25&d=normal&", 0), 0u) << record;

    // The same game carried into the browser's store, its record and picture under their keys.
    Copy web("web", 4242);
    std::string stored, err;
    // Only the save needs converting for the browser's store; the record and the picture go in as
    // they are. After the month the save is converted back, so the same frozen file serves to
    // check both platforms.
    ASSERT_TRUE(save_file_to_web_record(ne::read_file(from + "Save.txt").value_or(""), stored, err)) << err;
    ne::Prefs& store = *web.app->services().prefs;
    ASSERT_TRUE(store.SetString("Save_string", stored));
    ASSERT_TRUE(store.SetString(origin_record::kKey, ne::read_file(from + "Game_origin.txt").value_or("")));
    ASSERT_TRUE(store.SetString(kLifeHistoryFile.key, ne::read_file(from + "LifeHistory.json").value_or("")));
    EXPECT_EQ(web.run("press continue_btn"), "ok");
    ASSERT_NE(web.game(), nullptr);
    EXPECT_EQ(web.app->services().origin, day);
    web.next_month();
    std::string file;
    ASSERT_TRUE(stored_record_to_save_file(store, file, err)) << err;
    EXPECT_EQ(file, ne::read_file(from + "Save.after-month.txt"));
    EXPECT_EQ(store.GetString(origin_record::kKey).value_or("").rfind("id=ccd0afb52aab9e23&", 0), 0u);
}
