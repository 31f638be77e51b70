/*
 * Checks the text save from both ends: how the saved objects become lines, and what reading makes
 * of lines that are altered, missing or damaged. The layout goes by position, with scalars first,
 * then price histories, then lists that each open with a count line. An unreadable scalar
 * therefore costs one value, while an unreadable count ends the load, since nothing after it could
 * be placed. The first tests use bare objects with save_file_text and read_save_file, then the
 * range correction is tried alone, and the last group goes through the game screen, its panels and
 * the file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "save/saved_objects.h"
#include "game_fixture.h"
#include "platform/fs.h"
#include "platform/numfmt.h"
#include "save/save_file.h"

namespace {

// The saved objects alone, without a screen.
struct Objects : Saved_objects {

    // Something in every block: lots in every list, six business results.
    void make_busy() {
        // The values are chosen for their text forms: this one and rating_count need more than 32
        // bits, 12345678.f and 0.00001f print with an exponent, and several are negative.
        log.gold = 12345678901LL;
        log.btc = 15;
        log.steel = 7;
        log.sugar = 8;
        log.e_index = -2;
        log.btc_news = 1;
        log.btc_insider = -0.15f;
        log._btc_insider = 3;
        log.forecast_tried = true;
        log.limit_age = 65;
        date.year = 2020;
        date.mon = 7;
        bank.rating = 3;
        bank.rating_count = 5000000000LL;
        bus.business_open = true;
        bus.max_rev = 4;
        bus.max_rev_percent = 0.14f;
        bus.max_los_percent = 0.23f;
        pers.health = 87.5f;
        pers.happiness = 0.1f;
        pers.health_drop = 12345678.f;
        pers.happiness_increase = 0.00001f;
        pers.job = true;
        pers.position_count = 2;
        news.oil_new_count = 4;
        // n gives each list its own elements, {1, -1, 1000} for btc_av_price up to {22, -22,
        // 22000} for finance_av_count, so two swapped lists cannot pass a round trip. Keep three
        // elements in each: DamagedLists::count_line reckons with that.
        int n = 0;
        for (auto* l : {&log.btc_av_price, &log.btc_av_count, &log.cotton_av_price, &log.cotton_av_count,
                        &log.Gold_av_price, &log.Gold_av_count, &log.sugar_av_price, &log.sugar_av_count,
                        &log.barley_av_price, &log.barley_av_count, &log.oil_av_price, &log.oil_av_count,
                        &log.steel_av_price, &log.steel_av_count, &log.it1_av_price, &log.it1_av_count,
                        &log.logistics_av_price, &log.logistics_av_count, &log.production_av_price,
                        &log.production_av_count, &log.finance_av_price, &log.finance_av_count})
            *l = {++n, -n, n * 1000};
        bus.av_revenue = {100, -250, 3000, 0, 42, -1};
        for (int i = 0; i < 25; ++i) {
            graph.btc_prices[i] = 7000 + i;
            graph.finance_stock_prices[i] = 400 - i;
        }
    }
};

std::vector<std::string> lines_of(const std::string& text) { return ne::split_lines(text); }

// Puts a break after the last line too, so that lines_of followed by this gives back a saved text
// unchanged.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(SaveFileText, AnEmptyGameIs411LinesWithItsOddOrders) {
    Objects g;
    g.log.sugar = 8;
    g.log.steel = 7;
    g.news.oil_new_count = 6;
    g.news.Gold_news_count = 3;
    g.log.btc_insider = 0.15f;
    g.log._btc_insider = -3;
    std::string text = save_file_text(g.refs());
    ASSERT_EQ(text.back(), '\n');
    auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 411u);
    EXPECT_EQ(lines[6], "7");   // line 7: steel
    EXPECT_EQ(lines[7], "8");   // line 8: sugar, after steel
    EXPECT_EQ(lines[98], "3");  // line 99: Gold news counter
    EXPECT_EQ(lines[99], "6");  // line 100: oil, before sugar
    // Lines 109-112: the btc trend pair twice.
    EXPECT_EQ(lines[108], "0.15");
    EXPECT_EQ(lines[109], "-3");
    EXPECT_EQ(lines[110], "0.15");
    EXPECT_EQ(lines[111], "-3");
    EXPECT_EQ(lines[112], "False");
    EXPECT_EQ(lines[62], "False");  // business_open
    EXPECT_EQ(lines[78], "0");      // health, a float
    for (size_t i = 388; i < 411; ++i) EXPECT_EQ(lines[i], "0") << "count line " << i + 1;
}

TEST(SaveFileText, TwoBtcPurchasesOpenTheListBlock) {
    Objects g;
    g.log.btc_av_price = {70000, 36000};
    g.log.btc_av_count = {10, 5};
    auto lines = lines_of(save_file_text(g.refs()));
    std::vector<std::string> block(lines.begin() + 388, lines.begin() + 395);
    EXPECT_EQ(block, (std::vector<std::string>{"2", "70000", "36000", "2", "10", "5", "0"}));
}

TEST(SaveFileText, FloatsAndBigNumbersInTheirTextForms) {
    Objects g;
    g.make_busy();
    auto lines = lines_of(save_file_text(g.refs()));
    EXPECT_EQ(lines[0], "12345678901");
    EXPECT_EQ(lines[57], "5000000000");
    EXPECT_EQ(lines[78], "87.5");
    EXPECT_EQ(lines[79], "0.1");
    // Floats keep seven significant digits, so 12345678 is rounded in the file and reads back as
    // 12345680.
    EXPECT_EQ(lines[81], "1.234568E+07");
    EXPECT_EQ(lines[83], "1E-05");
    EXPECT_EQ(lines[92], "True");
}

TEST(SaveFileRead, RoundTripRestoresEveryValue) {
    Objects a;
    a.make_busy();
    std::string text = save_file_text(a.refs());
    Objects b;
    b.log.btc_av_price = {9, 9, 9};  // replaced, not appended to
    SaveFileRead res = read_save_file(text, b.refs());
    EXPECT_TRUE(res.complete);
    EXPECT_TRUE(res.notes.empty());
    // Comparing texts covers every value in the file at once, and also suits health_drop, whose
    // float differs after the rounding while its text does not.
    EXPECT_EQ(save_file_text(b.refs()), text);
    EXPECT_EQ(b.pers.happiness, 0.1f);
    EXPECT_EQ(b.pers.health, 87.5f);
    EXPECT_EQ(b.bus.av_revenue, (std::deque<int32_t>{100, -250, 3000, 0, 42, -1}));
    EXPECT_EQ(b.log.btc_av_price, (std::vector<int32_t>{1, -1, 1000}));
}

TEST(SaveFileRead, LineEndsAndAByteOrderMark) {
    Objects a;
    a.make_busy();
    std::string text = save_file_text(a.refs());
    for (const char* end : {"\r\n", "\r"}) {
        std::string other;
        for (char c : text) other += c == '\n' ? std::string(end) : std::string(1, c);
        Objects b;
        EXPECT_TRUE(read_save_file("\xEF\xBB\xBF" + other, b.refs()).complete);
        EXPECT_EQ(save_file_text(b.refs()), text);
    }
}

// Every kind of line break, alone, doubled, mixed and last, and none.
TEST(SaveFileRead, LinesSplitAtEveryKindOfBreak) {
    // The pair \r\n is one break, so "\r\r\n\n" holds three: \r, \r\n and \n. The reverse, \n\r,
    // is two and leaves an empty line between a and b. A break at the very end starts no further
    // line, and blanks within a line are kept.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\n\nc", {"a", "b", "", "c"}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\n\rb\r", {"a", "", "b"}},
        {"one two\t\n x ", {"one two\t", " x "}},
    };
    for (const auto& c : cases) EXPECT_EQ(ne::split_lines(c.text), c.lines) << c.text;
}

TEST(SaveFileRead, LenientScalarLines) {
    // Blanks around a value and the case of "true" do not matter, but "1" is not true. Integers
    // allow no group commas or decimal point and must fit their own type: 3000000000 gives 0 for
    // the 32-bit btc, yet is kept for the 64-bit cash. Floats accept both commas and exponents.
    struct Case {
        size_t line;  // 1-based
        const char* text;
        std::function<std::string(Objects&)> got;
        const char* want;
    } cases[] = {
        {63, "true", [](Objects& g) { return std::to_string(g.bus.business_open); }, "1"},
        {63, "  TRUE ", [](Objects& g) { return std::to_string(g.bus.business_open); }, "1"},
        {63, "1", [](Objects& g) { return std::to_string(g.bus.business_open); }, "0"},
        {2, "1,000", [](Objects& g) { return std::to_string(g.log.btc); }, "0"},
        {2, "12.0", [](Objects& g) { return std::to_string(g.log.btc); }, "0"},
        {2, " -42 ", [](Objects& g) { return std::to_string(g.log.btc); }, "-42"},
        {2, "3000000000", [](Objects& g) { return std::to_string(g.log.btc); }, "0"},
        {1, "3000000000", [](Objects& g) { return std::to_string(g.log.gold); }, "3000000000"},
        {79, "1,234.5", [](Objects& g) { return ne::fmt_float(g.pers.health); }, "1234.5"},
        {79, "abc", [](Objects& g) { return ne::fmt_float(g.pers.health); }, "0"},
        {79, "1E+03", [](Objects& g) { return ne::fmt_float(g.pers.health); }, "1000"},
    };
    Objects base;
    base.make_busy();
    auto lines = lines_of(save_file_text(base.refs()));
    for (const auto& c : cases) {
        auto damaged = lines;
        // One line is swapped and the rest stays whole, so `complete` shows that a bad scalar
        // alone does not stop the load.
        damaged[c.line - 1] = c.text;
        Objects g;
        EXPECT_TRUE(read_save_file(join_lines(damaged), g.refs()).complete);
        EXPECT_EQ(c.got(g), c.want) << "line " << c.line << " \"" << c.text << "\"";
    }
}

TEST(SaveFileRead, AShortFileIsNotAnError) {
    Objects a;
    a.make_busy();
    auto lines = lines_of(save_file_text(a.refs()));
    // The cut falls among the scalars, so the rest of them, the histories and every list are
    // missing.
    lines.resize(50);
    Objects b;
    // b starts out full so that anything merely left alone would show: past the end of the text,
    // scalars must become zero or false and lists must be emptied.
    b.make_busy();
    SaveFileRead res = read_save_file(join_lines(lines), b.refs());
    EXPECT_TRUE(res.complete);
    EXPECT_TRUE(res.notes.empty());
    EXPECT_EQ(b.log.gold, 12345678901LL);  // line 1
    EXPECT_EQ(b.log.sugar, 8);             // line 8
    EXPECT_EQ(b.date.mon, 0);              // line 56 is gone
    EXPECT_FALSE(b.pers.job);
    EXPECT_EQ(b.pers.health, 0.0f);
    EXPECT_EQ(b.graph.btc_prices[0], 0);
    EXPECT_TRUE(b.log.finance_av_count.empty());
    EXPECT_TRUE(b.bus.av_revenue.empty());
}

class DamagedLists : public ::testing::Test {
protected:
    void SetUp() override {
        a.make_busy();
        lines = lines_of(save_file_text(a.refs()));
    }
    // Line numbers (1-based) of the count lines: 389 for btc_av_price, then
    // each list of make_busy holds three elements.
    static size_t count_line(size_t list) { return 389 + list * 4; }
    // Joins `lines` as they stand at the call, so the damage has to be done before it. The target
    // is not reset here and keeps what the test put into it.
    SaveFileRead read(Objects& b) { return read_save_file(join_lines(lines), b.refs()); }
    Objects a;
    std::vector<std::string> lines;
};

TEST_F(DamagedLists, ACountLineWithLettersStopsTheLoadThere) {
    lines[count_line(2) - 1] = "x3";  // cotton_av_price
    Objects b;
    // These mark the failed list and two later ones: a load that stops must leave them as they
    // were, neither cleared nor partly filled.
    b.log.cotton_av_price = {5};
    b.log.finance_av_count = {6};
    b.bus.av_revenue = {7};
    SaveFileRead res = read(b);
    EXPECT_FALSE(res.complete);
    EXPECT_NE(res.error.find("line 397"), std::string::npos) << res.error;
    EXPECT_NE(res.error.find("cotton_av_price"), std::string::npos) << res.error;
    EXPECT_EQ(b.log.btc_av_count, a.log.btc_av_count);  // read before the bad line
    EXPECT_EQ(b.log.cotton_av_price, std::vector<int32_t>{5});
    EXPECT_EQ(b.log.finance_av_count, std::vector<int32_t>{6});
    EXPECT_EQ(b.bus.av_revenue, std::deque<int32_t>{7});
    EXPECT_EQ(b.log.gold, a.log.gold);  // the scalars were all read
}

TEST_F(DamagedLists, CountsOutsideInt32StopTheLoad) {
    // One step beyond each 32-bit limit, an empty line and a fraction. An empty count line stops
    // the load, unlike a count that is missing because the text has ended.
    for (const char* bad : {"2147483648", "-2147483649", "", "1.5"}) {
        auto saved = lines;
        lines[count_line(0) - 1] = bad;
        Objects b;
        EXPECT_FALSE(read(b).complete) << "\"" << bad << "\"";
        // Each bad count must meet an otherwise whole file.
        lines = saved;
    }
}

TEST_F(DamagedLists, ZeroOrNegativeCountsEmptyTheListAndReadOn) {
    // btc_av_price: "0" with its three element lines removed; btc_av_count:
    // "-2", likewise, so the cotton lists follow at once.
    lines.erase(lines.begin() + count_line(0), lines.begin() + count_line(0) + 3);
    lines[count_line(0) - 1] = "0";
    lines.erase(lines.begin() + count_line(0) + 1, lines.begin() + count_line(0) + 4);
    lines[count_line(0)] = "-2";
    Objects b;
    b.log.btc_av_price = {1};
    b.log.btc_av_count = {1};
    SaveFileRead res = read(b);
    EXPECT_TRUE(res.complete);
    EXPECT_TRUE(b.log.btc_av_price.empty());
    EXPECT_TRUE(b.log.btc_av_count.empty());
    EXPECT_EQ(b.log.cotton_av_price, a.log.cotton_av_price);
    EXPECT_EQ(b.bus.av_revenue, a.bus.av_revenue);
    ASSERT_EQ(res.notes.size(), 1u);  // the negative length is reported
    EXPECT_NE(res.notes[0].find("btc_av_count"), std::string::npos);
}

TEST_F(DamagedLists, AnUnparsableElementIsDroppedAndItsLineConsumed) {
    lines[count_line(0)] = "b";  // the first element line of btc_av_price
    lines[count_line(0) + 1] = "99999999999";  // not a 32-bit value
    Objects b;
    EXPECT_TRUE(read(b).complete);
    // Of 1, -1 and 1000 only the last is still readable. All three lines must be used up all the
    // same, or the count of btc_av_count would be looked for too early.
    EXPECT_EQ(b.log.btc_av_price, std::vector<int32_t>{1000});
    EXPECT_EQ(b.log.btc_av_count, a.log.btc_av_count);
}

TEST_F(DamagedLists, AHugeCountReadsOnlyWhatTheFileHolds) {
    lines[count_line(21) - 1] = "2000000000";  // finance_av_count
    Objects b;
    SaveFileRead res = read(b);
    EXPECT_TRUE(res.complete);
    // Its three elements, then the revenue lines as elements too.
    EXPECT_EQ(b.log.finance_av_count.size(), 3u + 7u);
    // Room is bounded by the ten lines left, not by the count, which would ask for about 8 GB.
    EXPECT_LE(b.log.finance_av_count.capacity(), 10u);
    // Its lines were taken as elements, so av_revenue meets the end of the text, which reads as an
    // empty list.
    EXPECT_TRUE(b.bus.av_revenue.empty());
    ASSERT_EQ(res.notes.size(), 1u);
    EXPECT_NE(res.notes[0].find("2000000000"), std::string::npos);
}

TEST(LoadedRanges, ValuesThatIndexTablesAreBroughtIntoRange) {
    struct Case {
        // Returns a reference, so the same function plants the bad value and later reads the
        // corrected one.
        std::function<int32_t&(Objects&)> field;
        // `fixed` is the nearest end of the allowed range: a rating runs from 0 to 4, so 7 becomes
        // 4 and -1 becomes 0.
        int32_t bad, fixed;
        const char* name;
    } cases[] = {
        {[](Objects& g) -> int32_t& { return g.bank.rating; }, 7, 4, "credit rating"},
        {[](Objects& g) -> int32_t& { return g.bank.rating; }, -1, 0, "credit rating"},
        {[](Objects& g) -> int32_t& { return g.pers.food_count; }, 5, 4, "food"},
        {[](Objects& g) -> int32_t& { return g.pers.leisure_count; }, -3, 0, "leisure"},
        {[](Objects& g) -> int32_t& { return g.pers.position_count; }, 6, 5, "job position"},
        {[](Objects& g) -> int32_t& { return g.bus.stability; }, 11, 10, "stability"},
        {[](Objects& g) -> int32_t& { return g.bus.max_los; }, -1, 0, "loss"},
        {[](Objects& g) -> int32_t& { return g.date.mon; }, 12, 11, "month"},
        {[](Objects& g) -> int32_t& { return g.log.e_index; }, -4, -3, "economy index"},
        {[](Objects& g) -> int32_t& { return g.log.finance_news; }, 2, 1, "finance news"},
    };
    for (const auto& c : cases) {
        Objects g;
        g.make_busy();
        c.field(g) = c.bad;
        auto msgs = bring_loaded_values_into_range(g.refs());
        // make_busy's own values are all in range, so exactly one message may come, and it must
        // name the planted field and the value it had.
        ASSERT_EQ(msgs.size(), 1u) << c.name;
        EXPECT_NE(msgs[0].find(c.name), std::string::npos) << msgs[0];
        EXPECT_NE(msgs[0].find(std::to_string(c.bad)), std::string::npos) << msgs[0];
        EXPECT_EQ(c.field(g), c.fixed) << c.name;
    }
    Objects fresh;  // a new game's values are all usable, business levels 0 included
    EXPECT_TRUE(bring_loaded_values_into_range(fresh.refs()).empty());
}

// The save and load objects on the real game screen.
class SaveAndLoad : public GameFixture {
protected:
    // Back to the title screen and on through its continue control.
    GameplayScreen& continue_game() {
        app.request_switch("title");
        app.frame();
        return start("Continue");
    }
    // The game screen told to continue, even with no save to offer.
    GameplayScreen& open_continued() {
        // Set before the switch is asked for, as the game screen goes by it when it opens.
        Start_scene_contoler::mon = 1;
        app.request_switch("gameplay");
        app.frame();
        app.frame();
        // The cast to a reference throws std::bad_cast if another screen is up, so a failed switch
        // cannot pass unnoticed.
        return dynamic_cast<GameplayScreen&>(*app.screen());
    }
    std::string path() { return dir + "/Save.txt"; }
    std::string file() { return ne::read_file(path()).value_or("<none>"); }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    void write(const std::string& text) { ASSERT_TRUE(ne::write_file_atomic(path(), text)); }
};

TEST_F(SaveAndLoad, ASavedGameIsContinuedAsItWas) {
    GameplayScreen& g = start();
    g.logic.gold = 424242;
    g.logic.btc_av_price = {7000};
    g.logic.btc_av_count = {1};
    g.bus.av_revenue = {5, 6};
    g.date.mon = 3;
    g.save.Save();
    // Taken as text before the screen is left, so the comparison needs nothing from g afterwards.
    std::string saved = g.state_json();
    ASSERT_NE(file(), "<none>");
    GameplayScreen& c = continue_game();
    EXPECT_EQ(c.state_json(), saved);
    EXPECT_EQ(c.bus.av_revenue, (std::deque<int32_t>{5, 6}));
    EXPECT_FALSE(c.load.error_tbl->shown());
}

TEST_F(SaveAndLoad, NoFileShowsTheErrorPanelAndChangesNothing) {
    GameplayScreen& c = open_continued();
    EXPECT_TRUE(c.load.error_tbl->shown());
    EXPECT_NE(c.load.err_txt->text().find("Save.txt"), std::string::npos) << c.load.err_txt->text();
    // A price still at 7000 shows that the objects kept their starting figures; treating the
    // missing file as an empty one would have zeroed them.
    EXPECT_EQ(c.logic.btc_price, 7000);
    EXPECT_EQ(c.logic.gold, 0);
}

TEST_F(SaveAndLoad, ADamagedFileShowsWhatWasWrongAndTheGameStaysUsable) {
    GameplayScreen& g = start();
    g.save.Save();
    auto lines = lines_of(file());
    lines[56] = "42";        // credit rating
    lines[388] = "many";     // first list count
    write(join_lines(lines));
    GameplayScreen& c = continue_game();
    EXPECT_TRUE(c.load.error_tbl->shown());
    const std::string& msg = c.load.err_txt->text();
    EXPECT_NE(msg.find("credit rating 42"), std::string::npos) << msg;
    EXPECT_NE(msg.find("line 389"), std::string::npos) << msg;
    EXPECT_EQ(c.bank.rating, 4);
    // Frames must still run on the partly loaded state.
    run("frame 3");
}

TEST_F(SaveAndLoad, AFailedWriteKeepsThePreviousSaveAndTellsThePlayer) {
    GameplayScreen& g = start();
    g.logic.gold = 1;
    g.save.Save();
    std::string before = file();
    // A different figure, so that a write which did go through would change the file.
    g.logic.gold = 2;
    ne::set_write_failure_for_tests(true);
    EXPECT_NO_THROW(g.save.Save());
    // The setting outlasts the call, and the save further down needs writing to work again.
    ne::set_write_failure_for_tests(false);
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(g.save.save_failed->shown());
    EXPECT_NE(g.save.save_failed_txt->text().find("could not be saved"), std::string::npos);
    EXPECT_FALSE(app.services().last_save_error.empty());
    g.save.Save();  // the next month saves again
    EXPECT_NE(file(), before);
    // A save that succeeds clears the error left by the failed one.
    EXPECT_TRUE(app.services().last_save_error.empty());
}

TEST_F(SaveAndLoad, AnUnwritableDirectoryIsAFailedMonthNotACrash) {
    GameplayScreen& g = start();
    // Changed after the screen has started: Save goes by the directory set when it runs. The
    // parent is missing too, so the write cannot succeed.
    app.services().data_dir = dir + "/missing/deeper";
    EXPECT_NO_THROW(g.save.Save());
    EXPECT_TRUE(g.save.save_failed->shown());
}

TEST_F(SaveAndLoad, DeleteSaveRemovesOnlyTheFile) {
    GameplayScreen& g = start();
    g.save.Save();
    // A neighbour in the same directory, to show that the deletion goes by the file's own path.
    ne::write_file_atomic(dir + "/other.txt", "x");
    EXPECT_EQ(run("call Save_game.Delete_Save"), "ok");
    EXPECT_FALSE(ne::file_exists(path()));
    EXPECT_TRUE(ne::file_exists(dir + "/other.txt"));
    EXPECT_EQ(run("call Save_game.Delete_Save"), "ok");  // no file: nothing happens
}

TEST_F(SaveAndLoad, TheWebBuildWritesNoFile) {
    // Set before the screen starts, so the game runs as a web build from the beginning. The
    // month's record then goes into the preference store under "Save_string", as the same JSON
    // that state_json gives.
    Platform_setter::platform = Platform_setter::Platforms::web;
    GameplayScreen& g = start();
    g.save.Save();
    EXPECT_FALSE(ne::file_exists(path()));
    EXPECT_EQ(app.services().prefs->GetString("Save_string", ""), g.state_json());
}

}  // namespace
