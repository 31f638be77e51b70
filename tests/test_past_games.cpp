// The record of finished games and the picture of the current one: their
// files, their order and cap, each kind of end recorded once, the months of a
// long game, and damaged or unwritable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "core/end_result.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/numfmt.h"
#include "save/life_history.h"
#include "save/past_games.h"
#include "screens/title.h"
#include "tests/game_fixture.h"

namespace {

// Builds one sound finished game for the tests to alter. Ids decide identity and played decides
// age, so tests vary those two; the default 1700000000 is written out as 2023-11-14T22:13:20Z, a
// text several expectations below spell in full.
PastGame past_game(const std::string& id, int64_t worth, int32_t months = 100, int64_t played = 1700000000,
              const std::string& day = {}) {
    PastGame g;
    g.id = id;
    g.played = played;
    g.difficulty = "easy";
    g.day = day;
    g.result = "age";
    g.months = months;
    g.age = 65;
    // Integer division cuts toward zero, and the expected texts count on it: a worth of -7 gives
    // cash -3, 1 gives 0, and 123456789012 gives 61728394506.
    g.cash = worth / 2;
    g.net_worth = worth;
    g.best_asset = "Gold";
    g.best_gain = 12;
    return g;
}

// Read as binary so that zero bytes and line ends come back exactly as stored; a file that can't
// be opened yields an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(PastGames, BestFirstTheDaysBestAndTheCap) {
    PastGames p;
    EXPECT_TRUE(p.add(past_game("a", 500)));
    EXPECT_TRUE(p.add(past_game("b", 900, 300)));
    EXPECT_TRUE(p.add(past_game("c", 900, 200)));  // as rich, sooner: better
    EXPECT_TRUE(p.add(past_game("d", -50, 10, 1700000000, "2026-12-24")));
    EXPECT_TRUE(p.add(past_game("e", 70, 10, 1700000001, "2026-12-24")));
    EXPECT_TRUE(p.add(past_game("f", 60, 10, 1700000002, "2026-12-25")));
    // The id alone decides: the worth differs from the first "a", yet the add is refused and the
    // earlier figures stay, as the order below shows with "a" still in third place.
    EXPECT_FALSE(p.add(past_game("a", 1)));  // one game is recorded once
    std::string order;
    for (const PastGame* g : best_first(p)) order += g->id;
    // By worth: c and b at 900, then a 500, e 70, f 60, d -50. The tie at 900 goes to c, which
    // took 200 months against 300.
    EXPECT_EQ(order, "cbaefd");
    order.clear();
    // Games without a day (a, b, c) don't appear here. On 2026-12-24 e with 70 beats d with -50,
    // so d drops out, and f stands alone for the 25th.
    for (const PastGame* g : days_best(p)) order += g->id;
    EXPECT_EQ(order, "fe");  // newest day first, each day's best

    // The newest thousand stay, whatever their worth.
    PastGames many;
    // The oldest game, g0, is also by far the richest, so a cap that dropped the poorest would
    // keep it. 1005 games against a cap of 1000 push out g0 to g4 and leave g5 in front.
    for (int i = 0; i < 1005; ++i) many.add(past_game("g" + std::to_string(i), i == 0 ? 1000000 : i, 10, 1700000000 + i));
    // An assertion and not an expectation, because front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(many.games.size(), kPastGamesCap);
    EXPECT_EQ(many.games.front().id, "g5");
    EXPECT_EQ(many.games.back().id, "g1004");
}

TEST(PastGames, JsonRoundTripMergeAndCsv) {
    PastGames p;
    // The worth is beyond 32 bits, so a narrower type anywhere on the way to the file and back
    // would show. The day is a label of its own and needn't match the date in played.
    PastGame seeded = past_game("s1", 123456789012, 528, 1766678400, "2026-12-25");
    seeded.seed = "lucky-7";
    seeded.result = "win";
    p.add(seeded);
    // The sparse case: no seed, no day, no best asset. It ended one second after s1, which fixes
    // its place in the merge below.
    PastGame none = past_game("n1", -7, 3, 1766678401);
    none.best_asset.clear();
    none.best_gain = 0;
    none.result = "depression";
    p.add(none);
    const std::string text = past_games_json(p);
    EXPECT_NE(text.find("\"played\": \"2025-12-25T16:00:00Z\""), std::string::npos) << text;
    ne::Wording why;
    auto back = past_games_from_json(text, why);
    ASSERT_TRUE(back) << ne::english(why);
    // Writing the parsed list again and comparing the texts covers each field the writer puts out.
    // The seed is compared directly as well, since a field the writer dropped would be missing
    // from both texts.
    EXPECT_EQ(past_games_json(*back), text);
    EXPECT_EQ(back->games[0].seed, seeded.seed);

    // Import adds what is missing, once, in the order the games ended.
    PastGames mine;
    // Ended one second before s1, while n1 ended one second after it. The merge therefore has to
    // put s1 between two games already held, not at the end.
    mine.add(past_game("m1", 5, 10, 1766678399));
    mine.add(none);
    // The import brings s1 and n1, but n1 is already held, so just one game counts as added.
    EXPECT_EQ(mine.merge(*back).added, 1u);
    ASSERT_EQ(mine.games.size(), 3u);
    EXPECT_EQ(mine.games[0].id, "m1");
    EXPECT_EQ(mine.games[1].id, "s1");

    // Rows follow the list's own order and end in CRLF. A missing seed, day or best asset leaves
    // an empty cell, so the columns don't shift.
    EXPECT_EQ(past_games_csv(p),
              "played,difficulty,day,seed,result,months,age,cash,net_worth,best_asset,best_gain\r\n"
              "2025-12-25T16:00:00Z,easy,2026-12-25,lucky-7,win,528,65,61728394506,123456789012,Gold,12\r\n"
              "2025-12-25T16:00:01Z,easy,,,depression,3,65,-3,-7,,0\r\n");
}

// A merge never evicts the player's own games, adds each game once, and
// fills only the room left under the cap, newest first.
TEST(PastGames, AMergeKeepsThePlayersOwnAndSaysWhatItAddedAndLeftOut) {
    // Far-off times make "newest" plain. The last one still lies within the year 9999 after the
    // loop below adds up to 999 seconds to it.
    const int64_t y2001 = 980000000, y2026 = 1766678400, y9999 = 253402000000;
    // In each row added + held + left_out equals the games brought: 990 + 0 + 10 = 1000 in the
    // first, 2 + 3 + 0 = 5 in the third. The room is 1000 less the player's own, so 995 own games
    // leave 5 places for 10 newcomers.
    const struct {
        const char* name;
        int own;
        int64_t own_played;
        int theirs;          // games of the import, "t0", "t1", ... ("t" shared with own when `shared`)
        int64_t their_played;
        int shared;          // of those, the first ones are already held
        size_t added, held, left_out;
        // Just the start of the message; it is matched as a prefix, so a row may stop before the
        // explanation that follows.
        const char* says;
    } cases[] = {
        {"10 own, 1,000 from 9999", 10, y2026, 1000, y9999, 0, 990, 0, 10,
         "990 past games were added. 10 were left out: all of your own games stay, and of the others only the newest fit "
         "in the list of 1000."},
        {"1,000 own, 5 from 2001", 1000, y2026, 5, y2001, 0, 0, 0, 5, "0 past games were added. 5 were left out"},
        {"3 own, their 3 and 2 more", 3, y2026, 5, y2001, 3, 2, 3, 0, "2 past games were added."},
        {"995 own, 10 newer", 995, y2001, 10, y2026, 0, 5, 0, 5, "5 past games were added. 5 were left out"},
        {"none held, none brought", 0, y2026, 0, y2026, 0, 0, 0, 0, "0 past games were added."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PastGames mine, theirs;
        for (int i = 0; i < c.own; ++i)
            mine.add(past_game(i < c.shared ? "t" + std::to_string(i) : "o" + std::to_string(i), 1, 10, c.own_played + i));
        // A shared game has the same id on both sides but another worth and another time, so it
        // counts as held by its id and not by equal contents.
        for (int i = 0; i < c.theirs; ++i) theirs.add(past_game("t" + std::to_string(i), 2, 10, c.their_played + i));
        const PastGames::Merged m = mine.merge(theirs);
        EXPECT_EQ(m.added, c.added);
        EXPECT_EQ(m.held, c.held);
        EXPECT_EQ(m.left_out, c.left_out);
        EXPECT_EQ(mine.games.size(), static_cast<size_t>(c.own) + c.added);
        EXPECT_LE(mine.games.size(), kPastGamesCap);
        // Every game of the player's own is still there.
        for (int i = 0; i < c.own; ++i)
            EXPECT_TRUE(mine.has(i < c.shared ? "t" + std::to_string(i) : "o" + std::to_string(i))) << i;
        // What came in is the newest of the new ones, in the order they ended.
        for (size_t i = 1; i < mine.games.size(); ++i) EXPECT_LE(mine.games[i - 1].played, mine.games[i].played);
        // Times rise with the number in the id, so the import's newest is its last. With 10
        // brought and room for 5, "t9" must be among those that came in.
        if (c.left_out > 0 && c.added > 0) {
            EXPECT_TRUE(mine.has("t" + std::to_string(c.theirs - 1)));
        }
        // With a null first argument the sentence comes back in English, which is what the says
        // column holds.
        const std::string text = merged_text(nullptr, m);
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
    }
}

// Cells a spreadsheet would run as a formula are quoted behind a single quote.
TEST(PastGames, CsvCellsASpreadsheetWouldRunAreEscaped) {
    // Two rules meet here. A cell that begins with - = + @, a tab or a carriage return gets the
    // single quote and is wrapped in double quotes; one that just holds a comma is wrapped without
    // it. Inner double quotes are doubled, so =a"b becomes "'=a""b". The minus in lucky-7 isn't at
    // the start, so that cell stays bare.
    const struct {
        std::string seed, cell;
    } cases[] = {
        {"-5", "\"'-5\""},          {"=1+1", "\"'=1+1\""},    {"+SUM(A1)", "\"'+SUM(A1)\""},
        {"@cmd", "\"'@cmd\""},      {"\tx", "\"'\tx\""},       {"\rx", "\"'\rx\""},
        {"=a\"b", "\"'=a\"\"b\""}, {"lucky-7", "lucky-7"},     {"a,b", "\"a,b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        PastGames p;
        PastGame g = past_game("x", -7);
        g.seed = c.seed;
        p.add(g);
        const std::string csv = past_games_csv(p);
        // Cuts off the header at the first CRLF. What remains is compared as a whole prefix and
        // not split into lines, because one seed holds a carriage return itself.
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        // played, difficulty, day, then the seed's cell; a negative figure stays a number.
        EXPECT_EQ(row.rfind("2023-11-14T22:13:20Z,easy,," + c.cell + ",age,100,65,-3,-7,Gold,12\r\n", 0), 0u) << row;
    }
}

TEST(PastGames, RefusesWhatIsNotASoundList) {
    // One game with a worth of 1, hence cash 0; the replacements below look for exactly that text.
    const std::string good = past_games_json([] {
        PastGames p;
        p.add(past_game("x", 1));
        return p;
    }());
    // Returns the sound text with the first occurrence of one piece swapped, so that a case is
    // wrong in one respect. The expectation names a piece that isn't found, for instance after a
    // change in the writer's spacing, before replace() throws on that position.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The reason is a part of the message, so each case must fail on its own check and not on an
    // earlier one. Some texts are good JSON but bad values: February 30th, 1e3 where a plain whole
    // number is wanted, and a figure of twenty digits that no 64-bit integer holds. The last case
    // puts a complete second game with the same id in front of the first.
    const struct {
        std::string text, reason;
    } cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() / 2), "not JSON"},
        {"{\"format\":\"nestegg-life-history\",\"version\":1,\"games\":[]}", "not a list of past games"},
        {"[1,2,3]", "not a list of past games"},
        {with("\"version\": 1", "\"version\": 2"), "another version"},
        {with("\"result\": \"age\"", "\"result\": \"gone\""), "unknown result"},
        {with("\"played\": \"2023-11-14T22:13:20Z\"", "\"played\": \"2023-02-30T22:13:20Z\""), "no sound time"},
        {with("\"months\": 100", "\"months\": -1"), "out of range"},
        {with("\"cash\": 0", "\"cash\": 1e3"), "out of range"},
        {with("\"cash\": 0", "\"cash\": 99999999999999999999"), "out of range"},
        {with("\"best_asset\": \"Gold\"", "\"best_asset\": \"tulips\""), "unknown asset"},
        {with("\"id\": \"x\"", "\"id\": \"../x\""), "no sound id"},
        {with("\"difficulty\": \"easy\"", "\"difficulty\": 3"), "unknown difficulty"},
        {with("{\n   \"id\"", "{\"id\":\"x\",\"played\":\"2023-11-14T22:13:20Z\",\"difficulty\":\"easy\",\"result\":\"win\","
                               "\"months\":1,\"age\":21,\"cash\":1,\"net_worth\":1,\"best_asset\":\"\",\"best_gain\":0},\n  {\n   \"id\""),
         "there twice"},
    };
    for (const auto& c : cases) {
        ne::Wording why;
        EXPECT_FALSE(past_games_from_json(c.text, why)) << c.text;
        EXPECT_NE(ne::english(why).find(c.reason), std::string::npos) << ne::english(why) << " for " << c.text;
    }
}

TEST(LifeHistory, MarksFollowTheChangeSinceTheMonthBefore) {
    // Cash follows from the month number; debt and business are what the marks are worked out
    // from.
    auto month = [](int32_t m, int64_t debt, bool business) {
        LifeMonth x;
        x.month = m;
        x.cash = 100 * m;
        x.debt = debt;
        x.business = business;
        return x;
    };
    // Marks come from comparing two neighbouring months: debt 0 to 5000 is a loan taken, 5000 to
    // 5000 is nothing, 5000 to 0 is a loan repaid. Two changes in one month give both marks
    // together, as in the last row.
    const struct {
        LifeMonth before, now;
        uint32_t extra, marks;
    } cases[] = {
        {month(0, 0, false), month(1, 5000, false), 0, kMarkLoanTaken},
        {month(1, 5000, false), month(2, 5000, false), 0, 0},
        {month(2, 5000, false), month(3, 0, false), 0, kMarkLoanRepaid},
        {month(3, 0, false), month(4, 0, true), 0, kMarkBusinessOpened},
        {month(4, 0, true), month(5, 0, false), 0, kMarkBusinessSold},
        // A bankruptcy settles the loan and sells the business: neither is the player's doing.
        {month(5, 9000, true), month(6, 0, false), kMarkBankruptcy, kMarkBankruptcy},
        {month(6, 0, false), month(7, 3000, true), 0, kMarkLoanTaken | kMarkBusinessOpened},
    };
    for (const auto& c : cases) {
        // A fresh history for each pair, so that the month before is exactly the one in the row
        // and no earlier month has a say.
        LifeHistory h;
        h.record(c.before);
        h.record(c.now, c.extra);
        ASSERT_EQ(h.months.size(), 2u);
        EXPECT_EQ(h.months[1].marks, c.marks) << "month " << c.now.month;
    }
    // The same month again replaces it; the oldest go past the cap.
    LifeHistory h;
    // Records months 0 to cap + 4, which is five too many, so 0 to 4 fall off the front and 5
    // becomes the first.
    for (int32_t m = 0; m < static_cast<int32_t>(kLifeMonthsCap) + 5; ++m) h.record(month(m, 0, false));
    // The last month number once more, now with a debt of 7: the count stays at the cap and the
    // new figure takes the old one's place.
    h.record(month(static_cast<int32_t>(kLifeMonthsCap) + 4, 7, false));
    ASSERT_EQ(h.months.size(), kLifeMonthsCap);
    EXPECT_EQ(h.months.front().month, 5);
    EXPECT_EQ(h.months.back().debt, 7);
}

TEST(LifeHistory, JsonRoundTripAndDamage) {
    LifeHistory h;
    // The id is needed for the round trip: a history without one is refused, as one of the bad
    // texts below shows.
    h.id = "abc";
    h.seed = "42";
    h.day = "2026-12-25";
    LifeMonth m;
    m.month = 3;
    m.cash = -5;
    // Beyond 32 bits on purpose, next to a negative cash, so that both width and sign must survive
    // the file.
    m.net_worth = 9000000000;
    m.debt = 1;
    m.deposit = 2;
    h.record(m);
    m.month = 4;
    h.record(m, kMarkBankruptcy);
    const std::string text = life_history_json(h);
    ne::Wording why;
    auto back = life_history_from_json(text, why);
    ASSERT_TRUE(back) << ne::english(why);
    EXPECT_EQ(life_history_json(*back), text);
    // In turn: no format at all, a row of three numbers instead of seven, months that go
    // backwards, a sixth number of 64, a fraction, a missing id, and a text cut off before its
    // end.
    for (const std::string& bad : {
             std::string("{}"),
             std::string("{\"format\":\"nestegg-life-history\",\"version\":1,\"id\":\"a\",\"months\":[[1,2,3]]}"),
             std::string("{\"format\":\"nestegg-life-history\",\"version\":1,\"id\":\"a\",\"months\":[[2,0,0,0,0,0,0],[1,0,0,0,0,0,0]]}"),
             std::string("{\"format\":\"nestegg-life-history\",\"version\":1,\"id\":\"a\",\"months\":[[1,0,0,0,0,64,0]]}"),
             std::string("{\"format\":\"nestegg-life-history\",\"version\":1,\"id\":\"a\",\"months\":[[1,0.5,0,0,0,0,0]]}"),
             std::string("{\"format\":\"nestegg-life-history\",\"version\":1,\"months\":[]}"),
             text.substr(0, text.size() - 5),
         }) {
        EXPECT_FALSE(life_history_from_json(bad, why)) << bad;
        EXPECT_FALSE(ne::english(why).empty());
    }
}

// ---- through the game, in the phone build's files and the web build's store ----

class PastGamesPlay : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture comes first, since the platform chosen here decides where stored(), put()
    // and kept_bad() look.
    void SetUp() override {
        GameFixture::SetUp();
        if (std::string(GetParam()) == "web") Platform_setter::platform = Platform_setter::Platforms::web;
        // Time moves one second with each reading, so two records never share a time and a test
        // can tell the exact moment of the last one. The clock holds a pointer to this fixture,
        // which is why TearDown has to replace it.
        Life_record::clock = [this] { return ++now_; };
    }
    void TearDown() override {
        Life_record::clock = [] { return ne::unix_time(); };
        // A test that stops at a failed assertion may leave writes failing; cleared here, that
        // can't reach the next test.
        ne::set_write_failure_for_tests(false);
        GameFixture::TearDown();
    }
    bool web() const { return Platform_setter::platform == Platform_setter::Platforms::web; }
    // A missing record reads as an empty string in both builds, so callers needn't ask which one
    // they run on.
    std::string stored(const SideFile& f) {
        if (web()) return app.services().prefs->GetString(f.key, "");
        return ne::file_exists(dir + "/" + f.file) ? slurp(dir + "/" + f.file) : std::string();
    }
    // Replaces the whole record behind the game's back. Truncating matters where the new text is
    // shorter than the old, and binary mode keeps damaged bytes as given.
    void put(const SideFile& f, const std::string& text) {
        if (web()) app.services().prefs->SetString(f.key, text);
        else std::ofstream(dir + "/" + f.file, std::ios::binary | std::ios::trunc) << text;
    }
    // Looks just for the first kept name. Later damage goes to .bad-2 and on, which the test of
    // damaged records checks by itself.
    bool kept_bad(const SideFile& f) {
        return web() ? app.services().prefs->HasKey(std::string(f.key) + ".bad") : ne::file_exists(dir + "/" + f.file + ".bad");
    }
    // No record yet counts as an empty list, because the parser would refuse the empty text as not
    // JSON. A text that is there but unreadable fails the test.
    PastGames past() {
        ne::Wording why;
        std::string text = stored(kPastGamesFile);
        if (text.empty()) return {};
        auto p = past_games_from_json(text, why);
        EXPECT_TRUE(p) << ne::english(why);
        return p ? *p : PastGames{};
    }
    // Unlike past(), this expects a picture to exist: a missing one fails the test and an empty
    // history is returned so that the caller can go on.
    LifeHistory history() {
        ne::Wording why;
        auto h = life_history_from_json(stored(kLifeHistoryFile), why);
        EXPECT_TRUE(h) << ne::english(why);
        return h ? *h : LifeHistory{};
    }
    // A failed assertion here leaves this helper alone; the calling test carries on.
    void month() {
        ASSERT_EQ(run("call Logic.NextMove"), "ok");
        app.frame();
    }
    // Call it only while the gameplay screen is up, since the cast is dereferenced without a
    // check.
    GameplayScreen& game() { return *dynamic_cast<GameplayScreen*>(app.screen()); }
    // Leaves to the menu and comes back, so that what the game knows afterwards was read from its
    // stored records. Use the returned reference from then on, not one taken before the call.
    GameplayScreen& continue_game() {
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        app.frame();
        EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
        app.frame();
        app.frame();
        return game();
    }
    // Back on the title screen with the past games shown.
    TitleScreen* title_with_past_games() {
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        app.frame();
        EXPECT_EQ(run("show Past_games.past_games_panel"), "ok");
        app.frame();
        return dynamic_cast<TitleScreen*>(app.screen());
    }
    // The clock adds one before it answers, so the first reading is 1766678401, and now_ is at any
    // time the last moment handed out.
    int64_t now_ = 1766678400;
};

TEST_P(PastGamesPlay, EachEndIsRecordedOnceWithItsFigures) {
    // Each end function puts the game one step from its end and leaves the rest to the next month:
    // health of 1 with a drop of 50 can't last it. Panel is the widget that must show by then.
    const struct {
        const char* start;
        const char* result;
        std::function<void(GameplayScreen&)> end;
        const char* panel;
    } cases[] = {
        {"Easy_Start", "win", [](GameplayScreen& g) { g.logic.gold = 2000000000; }, "win"},
        {"Hard", "age", [](GameplayScreen& g) { g.pers.age = g.logic.limit_age; }, "loose"},
        {"Normal", "illness", [](GameplayScreen& g) { g.pers.health = 1; g.pers.health_drop = 50; }, "Disease_message"},
        {"Easy_Start", "depression", [](GameplayScreen& g) { g.pers.happiness = 1; g.pers.happiness_drop = 50; },
         "Depression_message"},
    };
    // Counts across the cases, because the list in the store goes on growing from one game to the
    // next within this test.
    size_t recorded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        GameplayScreen& g = start(c.start);
        month();
        month();
        c.end(g);
        month();
        ui::Widget* panel = g.root().find(c.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->visible());
        // Worked out afresh from the live game, so the stored figures are compared with the state
        // on the screen and not with numbers fixed here.
        EndResult r = end_result(g.logic, g.date, g.bank, g.bus, g.pers);
        PastGames p = past();
        ASSERT_EQ(p.games.size(), ++recorded);
        const PastGame& last = p.games.back();
        EXPECT_EQ(last.result, c.result);
        EXPECT_EQ(last.id, g.life.history.id);
        EXPECT_EQ(last.difficulty, difficulty_of(g.logic.limit_age));
        // Two plain months and the one that brought the end.
        EXPECT_EQ(last.months, 3);
        EXPECT_EQ(last.age, r.age);
        EXPECT_EQ(last.cash, r.cash);
        EXPECT_EQ(last.net_worth, r.net_worth);
        // Holds only while nothing reads the clock between the making of the record and this line.
        EXPECT_EQ(last.played, now_);
        EXPECT_EQ(history().ended, c.result);

        // Continued, the end comes again (a win at once, the others with the
        // next month): the game is not recorded a second time.
        GameplayScreen& again = continue_game();
        month();
        if (std::string(c.result) == "win") {
            EXPECT_TRUE(again.logic.win->visible());
        }
        EXPECT_EQ(past().games.size(), recorded);
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        app.frame();
    }
    // The title screen lists them best first; a row opens that game's result.
    TitleScreen* title = title_with_past_games();
    ASSERT_NE(title, nullptr);
    auto best = best_first(title->past);
    // One record per case, although each game was continued past its end. The win with its
    // 2000000000 in gold leads the list.
    ASSERT_EQ(best.size(), 4u);
    EXPECT_EQ(best[0]->result, "win");
    ui::Widget* first = title->root().find("past_game_0");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(ui::text_of(first).find(ne::fmt_group0(best[0]->net_worth)), std::string::npos) << ui::text_of(first);
    static_cast<ui::Button*>(first)->Click();
    app.frame();
    EXPECT_TRUE(title->past_result->visible());
    EXPECT_NE(ui::text_of(title->root().find("past_result_0")).find("Won"), std::string::npos);
}

TEST_P(PastGamesPlay, TwoHundredMonthsOfPictureMatchTheMonthsPlayed) {
    GameplayScreen& g = start("Easy_Start");
    std::vector<LifeMonth> want;
    // Takes down what the picture should hold, straight from the running game. The marks are
    // passed in, since the test knows what it did that month and doesn't derive them from the
    // figures as the history does.
    auto expect_month = [&](uint32_t marks) {
        EndResult r = end_result(g.logic, g.date, g.bank, g.bus, g.pers);
        LifeMonth m;
        m.month = r.months_played;
        m.cash = g.logic.gold;
        m.net_worth = r.net_worth;
        m.debt = g.bank.loaned;
        m.deposit = g.bank.lended;
        m.marks = marks;
        want.push_back(m);
    };
    // The state at the start has an entry of its own, so 200 months played make 201 entries.
    expect_month(0);
    for (int i = 1; i <= 200; ++i) {
        uint32_t marks = 0;
        // Actions come before month(), so their mark belongs to the month recorded next, the same
        // one expect_month() takes down.
        if (i == 10) {
            ASSERT_EQ(run("call Banking.Set_loan_sum 5000"), "ok");
            ASSERT_EQ(run("call Banking.Take_Loan"), "ok");
            marks = kMarkLoanTaken;
        }
        // Skipped if the loan is already gone by then. The sum is read at this moment, so that the
        // repayment clears the debt to 0; a remainder would earn no repaid mark.
        if (i == 40 && g.bank.loaned > 0) {
            ASSERT_EQ(run("call Banking.Open_Repay"), "ok");
            ASSERT_EQ(run("call Banking.Set_Repay " + std::to_string(g.bank.loaned)), "ok");
            ASSERT_EQ(run("call Banking.Loan_Repay"), "ok");
            ASSERT_EQ(g.bank.loaned, 0);
            marks = kMarkLoanRepaid;
        }
        if (i == 60) {
            ASSERT_EQ(run("call Business.Open_Business 1000"), "ok");
            // An "ok" tells that the command ran, not that a business was opened, so the mark is
            // expected only if one really is.
            if (g.bus.business_open) marks = kMarkBusinessOpened;
        }
        if (i == 90 && g.bus.business_open) {
            ASSERT_EQ(run("call Business.Sell_Business"), "ok");
            marks = kMarkBusinessSold;
        }
        month();
        expect_month(marks);
    }
    LifeHistory h = history();
    ASSERT_EQ(h.months.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("month " + std::to_string(i));
        EXPECT_EQ(h.months[i].month, want[i].month);
        EXPECT_EQ(h.months[i].cash, want[i].cash);
        EXPECT_EQ(h.months[i].net_worth, want[i].net_worth);
        EXPECT_EQ(h.months[i].debt, want[i].debt);
        EXPECT_EQ(h.months[i].deposit, want[i].deposit);
        // The expected marks never include a bankruptcy, so that bit is taken out before
        // comparing.
        EXPECT_EQ(h.months[i].marks & ~kMarkBankruptcy, want[i].marks);
    }
    // The chart of "Your life" draws the same months, with their marks.
    ui::Chart* chart = g.life.charts.front();
    ASSERT_EQ(chart->data().at("worth").size(), want.size());
    EXPECT_EQ(chart->data().at("cash").back().y, static_cast<double>(want.back().cash));
    size_t marks = 0;
    // Counts marks and not marked months: a month with a loan and an opened business adds two to
    // the chart.
    for (const LifeMonth& m : h.months) marks += static_cast<size_t>(__builtin_popcount(m.marks));
    EXPECT_EQ(chart->marks().size(), marks);
    // Without this the comparison above would also pass with no marks at all.
    EXPECT_GE(marks, 2u);

    // Continued, the game keeps its picture; without one it starts it there.
    GameplayScreen& again = continue_game();
    // Coming back adds no entry of its own: the count is the same as before leaving.
    EXPECT_EQ(again.life.history.months.size(), want.size());
    EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
    app.frame();
    // Removed while the menu is up, so that Continue finds a saved game without its picture.
    if (web()) app.services().prefs->DeleteKey(kLifeHistoryFile.key);
    else std::filesystem::remove(dir + "/" + kLifeHistoryFile.file);
    EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
    app.frame();
    app.frame();
    ASSERT_EQ(game().life.history.months.size(), 1u);
    // The new picture starts at the month the game had reached, not at the beginning.
    EXPECT_EQ(game().life.history.months[0].month, want.back().month);
}

TEST_P(PastGamesPlay, DamagedOrUnwritableFilesLeaveAUsableGame) {
    GameplayScreen& g = start("Easy_Start");
    month();
    // Five megabytes of spaces, to try the size of a record as well as its contents.
    const std::string oversized(5u << 20, ' ');
    for (const std::string& bad : {std::string("{\"format\":\"something else\"}"), std::string("\x01\x02garbage"), oversized}) {
        // Cut to 20 characters so that a failure doesn't print the five megabytes.
        SCOPED_TRACE(bad.substr(0, 20));
        put(kLifeHistoryFile, bad);
        GameplayScreen& again = continue_game();
        EXPECT_TRUE(again.life.notice->visible());
        EXPECT_NE(ui::text_of(again.life.notice_txt).find(".bad"), std::string::npos) << ui::text_of(again.life.notice_txt);
        EXPECT_TRUE(kept_bad(kLifeHistoryFile));
        EXPECT_EQ(again.life.history.months.size(), 1u);  // it starts again here
        again.life.notice->Hide();
        // Another month proves that the new picture is written back and readable: the entry made
        // on continuing plus this one make two.
        month();
        EXPECT_EQ(history().months.size(), 2u);
    }

    // An unreadable list of past games is listed as none and left where it is.
    put(kPastGamesFile, "[1,2");
    TitleScreen* title = title_with_past_games();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->past_notice->visible());
    // Listing only reads, so the damaged text must stay under its own name, with no copy put
    // aside.
    EXPECT_FALSE(kept_bad(kPastGamesFile));
    EXPECT_EQ(stored(kPastGamesFile), "[1,2");
    EXPECT_NE(title->root().find("past_none"), nullptr);

    // A list that cannot be written keeps the previous one and says so (the
    // files of the phone build; the web build's store refuses as for a save).
    if (web()) return;
    PastGames before;
    before.add(past_game("earlier", 5));
    put(kPastGamesFile, past_games_json(before));
    GameplayScreen& last = continue_game();
    // Switched on only after the game is continued, so that the failure meets the writing of the
    // win and not the loading. It is switched off again before the results are read.
    ne::set_write_failure_for_tests(true);
    last.logic.gold = 1000000000;
    app.frame();
    app.frame();
    ne::set_write_failure_for_tests(false);
    EXPECT_TRUE(last.logic.win->visible());
    EXPECT_TRUE(last.life.notice->visible());
    ASSERT_EQ(past().games.size(), 1u);
    EXPECT_EQ(past().games[0].id, "earlier");
    (void)g;
}

// However the console continues a game (the README's "call ...Continue",
// "frame", "enter" and the like, a month before the first frame included),
// the game keeps its picture and its mark.
TEST_P(PastGamesPlay, ThePictureSurvivesEveryWayOfContinuing) {
    // Each row must move the game on by exactly one month, whichever command does it; the checks
    // below expect one new entry.
    const std::vector<std::vector<const char*>> patterns = {
        {"call Start_scene_contoler.Continue", "frame", "enter"},
        {"call Start_scene_contoler.Continue", "frame", "call Logic.NextMove"},
        {"call Start_scene_contoler.Continue", "frame", "frame", "press name_next_move_btn_node"},
    };
    start("Easy_Start");
    month();
    const std::string id = history().id;
    ASSERT_FALSE(id.empty());
    for (const auto& lines : patterns) {
        SCOPED_TRACE(lines.back());
        // Taken from the store and not from the screen, so it is what the continued game will have
        // to go by.
        const LifeHistory before = history();
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        app.frame();
        for (const char* l : lines) EXPECT_EQ(run(l), "ok") << l;
        app.frame();
        const LifeHistory after = history();
        EXPECT_EQ(after.id, id);
        EXPECT_EQ(game().life.history.id, id);
        ASSERT_EQ(after.months.size(), before.months.size() + 1);
        // The months from before keep their figures; a picture begun anew under the same id would
        // fail here or at the count.
        for (size_t i = 0; i < before.months.size(); ++i) EXPECT_EQ(after.months[i].cash, before.months[i].cash) << i;
        EXPECT_EQ(after.months.back().month, before.months.back().month + 1);
    }
}

// A game that ended is recorded once, also when its picture (which holds the
// mark of its record) is gone before it is continued, once or again.
TEST_P(PastGamesPlay, AFinishedGameIsRecordedOnceHoweverItsFilesGo) {
    const struct {
        const char* name;
        std::function<void(GameplayScreen&)> end;
    } cases[] = {
        {"win", [](GameplayScreen& g) { g.logic.gold = 2000000000; }},
        {"depression", [](GameplayScreen& g) { g.pers.happiness = 1; g.pers.happiness_drop = 50; }},
    };
    size_t recorded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameplayScreen& g = start("Easy_Start");
        month();
        c.end(g);
        month();
        ASSERT_EQ(past().games.size(), ++recorded);
        // The second round removes the picture that the first had to rebuild, so being recorded
        // once can't depend on the original picture.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
            app.frame();
            // Takes away the ended mark along with the months, which leaves the list of past games
            // itself untouched.
            if (web()) app.services().prefs->DeleteKey(kLifeHistoryFile.key);
            else std::filesystem::remove(dir + "/" + kLifeHistoryFile.file);
            EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
            app.frame();
            app.frame();
            month();
            EXPECT_EQ(past().games.size(), recorded);
            EXPECT_EQ(history().ended, c.name);  // the new picture knows it was recorded
        }
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        app.frame();
    }
}

// Each record damaged twice over, in each way it can be: what writes over it
// keeps it first, under a name no later damage takes, and says where; a
// listing moves nothing. Afterwards every damaged text is still held.
TEST_P(PastGamesPlay, DamagedRecordsAreKeptUnderNamesOfTheirOwn) {
    const SideFile origin = {"Game_origin.txt", "Game_origin", 0};
    struct Damage {
        const char* name;
        std::string text;  // empty: a pipe
    };
    // The length of 12 is given because a zero byte sits in the middle and would otherwise end the
    // string: four bytes, the seven of "garbage" and the literal's closing zero.
    std::vector<Damage> damages = {{"binary", std::string("\x01\x02\xff\x00garbage", 12)},
                                   {"another kind of file", "{\"format\":\"something else\",\"version\":1}"},
                                   {"10 MB", std::string(10u << 20, 'x')}};
    // Only a file system can hold a pipe in a record's place. Opening one to read waits for a
    // writer, so code that simply opened it would hang.
    if (!web()) damages.push_back({"a pipe", ""});
    // What writes over each file: it returns what the player was told.
    const struct {
        const SideFile* file;
        std::function<std::string()> write_over;
    } kinds[] = {
        {&kPastGamesFile,
         [&] {
             // Listed first, with the title's list and the command's: nothing moves.
             std::string listed;
             // The notice must be filled even though nothing is moved; the first kept name checked
             // later would be off by one if a listing had put the file aside.
             read_past_games(app.services(), listed);
             EXPECT_FALSE(listed.empty());
             title_with_past_games();
             GameplayScreen& g = start("Easy_Start");
             // Winning is what makes the game write the list, and so meet the damaged one.
             g.logic.gold = 2000000000;
             app.frame();
             app.frame();
             EXPECT_TRUE(g.logic.win->visible());
             return ui::text_of(g.life.notice_txt);
         }},
        {&kLifeHistoryFile,
         [&] {
             GameplayScreen& g = continue_game();
             return ui::text_of(g.life.notice_txt);
         }},
        {&origin,
         [&] {
             GameplayScreen& g = continue_game();
             // Copied before month(), so that whatever the next month does to the label can't
             // change what is returned.
             const std::string told = g.load.err_txt->text();
             month();
             return told;
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file->file);
        start("Easy_Start");
        month();
        // Starts empty for each kind of record, as each has its own row of kept names.
        std::vector<std::string> kept;
        for (const Damage& d : damages) {
            SCOPED_TRACE(d.name);
            const std::string place = web() ? k.file->key : dir + "/" + k.file->file;
            if (d.text.empty()) {
                std::filesystem::remove(place);
                // The old record has to be gone first, because mkfifo fails on a name that exists.
                ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
            }
            else put(*k.file, d.text);
            const std::string told = k.write_over();
            // The first damage gets .bad, and the later ones count from 2: with one text already
            // kept the name is .bad-2, with two it is .bad-3.
            const std::string name = kept.empty() ? place + ".bad" : place + ".bad-" + std::to_string(kept.size() + 1);
            EXPECT_NE(told.find(name), std::string::npos) << told;
            kept.push_back(d.text);
            // Every damaged text is somewhere, each under its own name.
            for (size_t i = 0; i < kept.size(); ++i) {
                const std::string at = i == 0 ? place + ".bad" : place + ".bad-" + std::to_string(i + 1);
                // An empty entry stands for the pipe, which is checked by its type: reading it
                // would wait for a writer that never comes.
                if (web()) EXPECT_EQ(app.services().prefs->GetString(at), kept[i]) << at;
                else if (kept[i].empty()) EXPECT_TRUE(std::filesystem::is_fifo(at)) << at;
                else EXPECT_EQ(slurp(at), kept[i]) << at;
            }
            EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
            app.frame();
        }
    }
}

// Runs each test of the fixture once per build. The parameter itself becomes the end of the test's
// name, so it has to be made of characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Builds, PastGamesPlay, ::testing::Values("android", "web"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });
