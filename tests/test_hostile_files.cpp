// Files an attacker or bad luck put in the data folder: nothing may hang, crash
// or be written through, and the player's damaged game is never replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "menu/store_links.h"
#include "platform/data_lock.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/prefs.h"
#include "platform/safe_math.h"
#include "save/data_files.h"
#include "save/game_data.h"
#include "save/save_file.h"
#include "save/saved_objects.h"

namespace {

// Uses lstat, not stat, so a symbolic link is reported as S_IFLNK whatever it points to. A path
// that cannot be examined gives 0, which matches none of the kept_as values, so a missing entry
// fails the comparison.
mode_t kind_at(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// ftruncate sets the length without writing data, so the 2 GB case takes next to no disk space on
// a file system with sparse files. The function returns void because the ASSERT macros return from
// the function they stand in.
void sparse_file(const std::string& path, off_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// What can stand under a file's name instead of the file, and what the
// player is told about it.
struct Hostile {
    const char* name;
    // Puts the entry at path; dir is where a link's target can go. mkfifo, symlink and mkdir fail
    // when the name is already taken, so the tests that loop over the cases call clear() first.
    std::function<void(const std::string& path, const std::string& dir)> make;
    const char* says;
    // The type of the entry itself, as kind_at reads it. The link cases expect S_IFLNK: the link
    // is moved aside as a link, and its target is not copied.
    mode_t kept_as;  // what the set-aside name holds afterwards
};

// One table for the save, the preferences and the store settings, built on the first call. A
// failing ASSERT inside a maker leaves just that lambda, so the calling test goes on and fails in
// its later checks.
const std::vector<Hostile>& hostile_entries() {
    static const std::vector<Hostile> cases = {
        {"pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe",
         S_IFIFO},
        {"link to a pipe",
         [](const std::string& p, const std::string& d) {
             // HostileSave::clear() names this target explicitly. If it were left behind, the
             // second mkfifo on the same name would fail.
             ASSERT_EQ(::mkfifo((d + "/elsewhere").c_str(), 0600), 0);
             ASSERT_EQ(::symlink((d + "/elsewhere").c_str(), p.c_str()), 0);
         },
         "a pipe", S_IFLNK},
        {"device", [](const std::string& p, const std::string&) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "a device", S_IFLNK},
        {"folder", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, "a folder",
         S_IFDIR},
        {"2 GB sparse file", [](const std::string& p, const std::string&) { sparse_file(p, off_t{2} << 30); },
         "far larger", S_IFREG},
    };
    return cases;
}

// Adds to the game fixture the two names a save can have here, a way to empty them between cases,
// and the route a player takes back into a saved game.
class HostileSave : public GameFixture {
protected:
    std::string path() { return dir + "/Save.txt"; }
    std::string kept() { return dir + "/Save.txt.bad"; }
    // The star stands outside the quotes so that the shell expands it: Save.txt, Save.txt.bad and
    // other names with that beginning go. -r is needed for the folder case, and -f keeps the exit
    // code 0 when nothing matches. rm removes a link, not its target. PastGames.json and
    // LifeHistory.json stay, which the record test has to allow for.
    void clear() {
        std::string cmd = "rm -rf '" + dir + "'/Save.txt* '" + dir + "'/elsewhere";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Goes by way of the title, with a frame between so that the requested switch is carried out
    // before Continue is started. Work with the screen returned here; a reference taken earlier
    // belongs to the game before the reload.
    GameplayScreen& continue_game() {
        app.request_switch("title");
        app.frame();
        return start("Continue");
    }
};

// Runs the load and then one month for the five kinds of entry. The load must explain itself
// without claiming there is no save, and the save at the month's end must move the entry to
// Save.txt.bad and write a regular game in its place.
TEST_F(HostileSave, ContinueSaysWhatStandsInTheWayAndTheNextMonthKeepsIt) {
    for (const Hostile& h : hostile_entries()) {
        SCOPED_TRACE(h.name);
        clear();
        h.make(path(), dir);
        GameplayScreen& c = continue_game();
        ASSERT_EQ(run("screen"), "gameplay");
        EXPECT_TRUE(c.load.error_tbl->shown());
        const std::string msg = c.load.err_txt->text();
        EXPECT_NE(msg.find(h.says), std::string::npos) << msg;
        EXPECT_NE(msg.find("Save.txt.bad"), std::string::npos) << msg;
        EXPECT_EQ(msg.find("no save"), std::string::npos) << msg;
        EXPECT_EQ(run("call Logic.NextMove"), "ok");
        EXPECT_EQ(kind_at(kept()), h.kept_as);
        EXPECT_TRUE(ne::file_exists(path()));
        // A count, not mere existence, so that an empty or cut-off file fails. value_or turns a
        // failed read into text that falls short of the bound.
        EXPECT_GE(ne::split_lines(ne::read_file(path()).value_or("")).size(), 411u);
        EXPECT_FALSE(c.save.save_failed->shown());
    }
    // What a link pointed to was never touched.
    EXPECT_EQ(kind_at("/dev/zero"), static_cast<mode_t>(S_IFCHR));
}

// The player who chose German reads the whole message in German, file names
// and the system's own words kept as they are.
TEST_F(HostileSave, TheMessageIsInTheChosenLanguage) {
    // Has to be set before the load, since the message is composed while loading. 3 is the value
    // under which the German text below is expected.
    app.services().prefs->SetInt("Language", 3);
    ASSERT_EQ(::mkdir(path().c_str(), 0755), 0);
    GameplayScreen& c = continue_game();
    // Compared whole, not by a fragment, so a sentence left in English or a translated file name
    // would fail.
    EXPECT_EQ(c.load.err_txt->text(), "Das gespeicherte Spiel konnte nicht gelesen werden: " + path() +
                                          " ist keine gewöhnliche Datei, sondern ein Ordner. Die Datei ist nicht "
                                          "verloren: Beim nächsten Speichern dieses Spiels wird sie als " +
                                          kept() + " aufbewahrt.");
    // A value brought back into its range is named in German too.
    clear();
    // With the folder out of the way this writes an ordinary save, which is then edited in one
    // line to give a file that loads but holds a value out of range.
    c.save.Save();
    auto lines = ne::split_lines(ne::read_file(path()).value_or(""));
    lines[56] = "9";  // the credit rating
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    ASSERT_TRUE(ne::write_file_atomic(path(), text));
    GameplayScreen& d = continue_game();
    const std::string msg = d.load.err_txt->text();
    EXPECT_NE(msg.find("Das gespeicherte Spiel ist beschädigt: Kreditwürdigkeit: der Wert 9 liegt außerhalb von 0..4 "
                       "und wurde auf 4 gesetzt."),
              std::string::npos)
        << msg;
}

TEST_F(HostileSave, ALoadCalledDirectlyOnAPipeDoesNotWait) {
    GameplayScreen& g = start();
    ::unlink(path().c_str());  // the new game saved itself as it started
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_EQ(run("call Load_Game.Load"), "ok");
    EXPECT_TRUE(g.load.error_tbl->shown());
    EXPECT_NE(g.load.err_txt->text().find("not a regular file"), std::string::npos);
}

TEST_F(HostileSave, ADamagedSaveIsKeptBeforeTheFirstMonthReplacesIt) {
    GameplayScreen& g = start();
    g.logic.gold = 777;
    g.save.Save();
    auto lines = ne::split_lines(ne::read_file(path()).value_or(""));
    // A word where the reader expects a number. The 388 lines before it are intact, so the damage
    // begins at the lists.
    lines[388] = "lots";  // the first list count
    std::string damaged;
    for (const auto& l : lines) damaged += l + "\n";
    ASSERT_TRUE(ne::write_file_atomic(path(), damaged));
    GameplayScreen& c = continue_game();
    EXPECT_TRUE(c.load.error_tbl->shown());
    EXPECT_NE(c.load.err_txt->text().find("Save.txt.bad"), std::string::npos) << c.load.err_txt->text();
    EXPECT_FALSE(ne::path_exists(kept()));  // nothing moves before a save is due
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    // Compared with the full damaged text: the copy must be the player's file as it was, not a
    // repaired or rewritten version.
    EXPECT_EQ(ne::read_file(kept()), damaged);
    EXPECT_NE(ne::read_file(path()), damaged);
    // Only the first save sets the old file aside; later ones replace Save.txt.
    std::string first = ne::read_file(path()).value_or("");
    // A second month. If setting aside happened again, Save.txt.bad would now hold the first
    // month's save and the damaged original would be lost.
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    EXPECT_EQ(ne::read_file(kept()), damaged);
    EXPECT_NE(ne::read_file(path()), first);
}

TEST_F(HostileSave, AGoodLoadKeepsNothingAside) {
    GameplayScreen& g = start();
    g.save.Save();
    GameplayScreen& c = continue_game();
    EXPECT_FALSE(c.load.error_tbl->shown());
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    EXPECT_FALSE(ne::path_exists(kept()));
}

TEST_F(HostileSave, WhenTheDamagedSaveCannotBeKeptTheMonthIsNotSaved) {
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    GameplayScreen& c = continue_game();
    EXPECT_TRUE(c.load.error_tbl->shown());
    // The folder takes nothing more, as a full disk would: the pipe cannot be moved.
    ne::set_write_failure_for_tests(true);
    // The month itself still answers "ok"; that the save failed shows in the notice, not in the
    // command's result. The failure switch is turned on after the load, so that it affects just
    // this save, and off again before the checks.
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    ne::set_write_failure_for_tests(false);
    // The order matters here: the old entry must be moved before a new file takes its name. When
    // the move fails the save has to be given up, or the entry would be overwritten without a
    // copy.
    EXPECT_EQ(kind_at(path()), static_cast<mode_t>(S_IFIFO));
    EXPECT_TRUE(c.save.save_failed->shown());
    EXPECT_NE(c.save.save_failed_txt->text().find("Save.txt.bad"), std::string::npos) << c.save.save_failed_txt->text();
}

// What stands under the save's name but is no saved game (a note, a web
// record, a cut-off head): the player is told, it is kept before the next
// month replaces it, and nothing it plays is recorded over the real game's
// picture or among the past games. A save cut short is still a save.
TEST_F(HostileSave, AFileThatIsNoSaveIsKeptAndNothingIsRecordedFromIt) {
    GameplayScreen& g = start();
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    const std::string real_save = ne::read_file(path()).value_or("");
    auto lines = ne::split_lines(real_save);
    // The first n lines of the real save, or fewer if it is shorter, each with its line end again.
    // head(50) is refused as too short to be a save, while head(200) is read as one.
    auto head = [&](size_t n) {
        std::string t;
        for (size_t i = 0; i < n && i < lines.size(); ++i) t += lines[i] + "\n";
        return t;
    };
    // A valid record with an empty list of games, compared byte for byte later, so that a single
    // added game shows.
    const std::string past = "{\"format\":\"nestegg-past-games\",\"version\":1,\"games\":[]}\n";
    const struct {
        const char* name;
        std::string text;
        const char* says;  // nullptr: read as a save
    } cases[] = {
        {"a word", "hello\n", "line 1 is \"hello\", not a value"},
        {"a web record", "{\"gold\":5,\"mon\":3}\n", "line 1 is \"{\"gold\":5,\"mon\":3}\", not a value"},
        {"a note after numbers", "5\n6\nmy notes\n", "line 3 is \"my notes\""},
        {"empty", "", "it has 0 lines"},
        {"the first 50 lines", head(50), "it has 50 lines"},
        {"the first 200 lines", head(200), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ASSERT_TRUE(ne::write_file_atomic(path(), c.text));
        ASSERT_TRUE(ne::write_file_atomic(dir + "/PastGames.json", past));
        // Taken before the load. clear() does not remove this file, so it may hold the real game's
        // picture; if there is none, the empty text stands for that both here and in the
        // comparison below.
        const std::string picture = ne::read_file(dir + "/LifeHistory.json").value_or("");
        GameplayScreen& d = continue_game();
        const std::string msg = d.load.err_txt->text();
        // The 200-line save is a genuine game, so the checks that nothing is recorded do not apply
        // to it and the loop moves on.
        if (c.says == nullptr) {
            EXPECT_EQ(msg.find("does not read as a saved game"), std::string::npos) << msg;
            continue;
        }
        EXPECT_TRUE(d.load.error_tbl->shown());
        EXPECT_NE(msg.find(path() + " does not read as a saved game"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        EXPECT_NE(msg.find("Save.txt.bad"), std::string::npos) << msg;
        EXPECT_NE(msg.find("not recorded"), std::string::npos) << msg;
        // The game that follows ends at once (nothing in it): no record of it.
        for (int m = 0; m < 3; ++m) EXPECT_EQ(run("call Logic.NextMove"), "ok");
        app.frame();
        // This covers the empty file too: read_file returns an optional, and one without a value
        // does not equal "". An empty Save.txt must therefore really be there under the kept name.
        EXPECT_EQ(ne::read_file(kept()), c.text);
        EXPECT_EQ(ne::read_file(dir + "/PastGames.json"), past);
        EXPECT_EQ(ne::read_file(dir + "/LifeHistory.json").value_or(""), picture);
    }
    (void)g;
}

// The web build keeps its record in the preference store: a store that
// cannot be written is a month not saved, told as the file build tells it.
TEST_F(HostileSave, AFullDiskOnTheWebShowsTheNoticeAndKeepsTheRecord) {
    // Set before start(), so that the new game is already saved the web way, as one text under
    // Save_string. The store is replaced by one backed by files, since the simulated write failure
    // has to reach it and a second store must be able to read the same folder.
    Platform_setter::platform = Platform_setter::Platforms::web;
    app.services().prefs = ne::make_file_prefs(dir);
    GameplayScreen& g = start();
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    const std::string record = app.services().prefs->GetString("Save_string", "");
    // Without a record from the first month, the comparisons after the failed write could hold
    // with two empty texts and prove nothing.
    ASSERT_FALSE(record.empty());
    ne::set_write_failure_for_tests(true);
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    ne::set_write_failure_for_tests(false);
    EXPECT_TRUE(g.save.save_failed->shown());
    EXPECT_NE(g.save.save_failed_txt->text().find("could not be saved"), std::string::npos);
    EXPECT_FALSE(app.services().last_save_error.empty());
    // Checked twice: in the running store, and through a new store that reads the folder afresh.
    // Memory and disk must agree on the old record; a new value kept in memory alone would look
    // saved until the game is closed.
    EXPECT_EQ(app.services().prefs->GetString("Save_string", ""), record);
    EXPECT_EQ(ne::make_file_prefs(dir)->GetString("Save_string", ""), record);
    // Once writing works again, the next month must reach the disk and clear last_save_error, so
    // one failure does not leave the game marked as unsaved.
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    EXPECT_NE(ne::make_file_prefs(dir)->GetString("Save_string", ""), record);
    EXPECT_TRUE(app.services().last_save_error.empty());
}

// Counters the month raises, at the top of their range in a saved game.
TEST_F(HostileSave, CountersAtTheTopAreBroughtIntoRangeAndPlayOn) {
    GameplayScreen& g = start();
    g.save.Save();
    auto lines = ne::split_lines(ne::read_file(path()).value_or(""));
    // Indexes from 0, as in the save text. December is chosen so that the next month also has to
    // step the year.
    lines[54] = "2147483647";  // year
    lines[55] = "11";          // December
    lines[14] = "2147483647";  // economy counter
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    ASSERT_TRUE(ne::write_file_atomic(path(), text));
    GameplayScreen& c = continue_game();
    const std::string msg = c.load.err_txt->text();
    EXPECT_NE(msg.find("year 2147483647"), std::string::npos) << msg;
    EXPECT_NE(msg.find("economy counter 2147483647"), std::string::npos) << msg;
    // Loading brings 2147483647 down to 9999, but play is not held to that limit: the next month
    // takes 11 to 0 and the year to 10000. The gap up to the integer's top leaves room for the
    // step.
    EXPECT_EQ(c.date.year, 9999);
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
    EXPECT_EQ(c.date.year, 10000);
    EXPECT_EQ(c.date.mon, 0);
}

// Every number of the scalar block and of the lists at the ends of its range:
// a year of months, trades included, plays on without an overflow.
TEST_F(HostileSave, EveryNumberAtItsExtremePlaysAYear) {
    GameplayScreen& g = start();
    // One entry in both lists, so that the saved file has list lines and not just counts of 0.
    g.logic.btc_av_price = {1};
    g.logic.btc_av_count = {1};
    g.save.Save();
    const auto lines = ne::split_lines(ne::read_file(path()).value_or(""));
    // The ends of a 32-bit integer paired with the largest float of the same sign, then NaN, which
    // compares false with every number and so slips through range checks written as two
    // comparisons.
    const struct {
        const char* whole;
        const char* fraction;
    } cases[] = {{"2147483647", "3.402823E+38"}, {"-2147483648", "-3.402823E+38"}, {"2147483647", "NaN"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.whole) + " " + k.fraction);
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            // Sorts the lines by their look. A point or an E makes a fraction, so "0.5" becomes
            // 3.402823E+38 while "12" becomes 2147483647. Flags are turned on, and other text is
            // left alone.
            bool is_float = l.find_first_of(".E") != std::string::npos;
            bool is_number = !l.empty() && l.find_first_not_of("-0123456789.E+") == std::string::npos;
            // From index 388 on, a 0 or 1 may be a list's count and is kept. A changed count would
            // alter how the lines after it are read, and the test is about values, not about the
            // file's shape.
            bool count_line = i >= 388 && (i == 388 || l == "0" || l == "1");
            if (l == "True" || l == "False") text += "True\n";
            else if (is_number && !count_line) text += std::string(is_float ? k.fraction : k.whole) + "\n";
            else text += l + "\n";
        }
        ASSERT_TRUE(ne::write_file_atomic(path(), text));
        continue_game();
        // Thirteen months pass a year end whatever month the loaded game starts in. The checks are
        // that the commands go through; the resulting figures are not compared.
        for (int m = 0; m < 13; ++m) {
            EXPECT_EQ(run("call Logic.NextMove"), "ok");
            run("frame");
        }
        for (const char* op : {"Buy", "Sell"}) EXPECT_EQ(run(std::string("call Logic.") + op), "ok");
    }
}

// The web record is JSON in the preference store and not lines in a file, yet it must get the same
// treatment: counters brought into range, a list cut to kMaxLots, and both told to the player.
TEST_F(HostileSave, TheWebRecordsCountersTooAndItsOverlongLists) {
    Platform_setter::platform = Platform_setter::Platforms::web;
    std::string lots = "[";
    // Gives "[1,1,...]" with five entries more than the cap; the comma goes before an entry except
    // at index 0.
    for (size_t i = 0; i < kMaxLots + 5; ++i) lots += (i ? ",1" : "1");
    lots += "]";
    app.services().prefs->SetString(
        "Save_string", R"({"year":2147483647,"mon":11,"e_count":2147483647,"btc":1,"btc_av_price":)" + lots + "}");
    GameplayScreen& c = continue_game();
    const std::string msg = c.load.err_txt->text();
    EXPECT_NE(msg.find("year 2147483647"), std::string::npos) << msg;
    EXPECT_NE(msg.find("economy counter"), std::string::npos) << msg;
    EXPECT_NE(msg.find("btc_av_price"), std::string::npos) << msg;
    EXPECT_EQ(c.logic.btc_av_price.size(), kMaxLots);
    EXPECT_EQ(run("call Logic.NextMove"), "ok");
}

// Sets the fields directly, because a load would bring the year down to 9999 first. Adding 1 to
// the largest signed integer is undefined in C++, so the steps themselves have to stop there.
TEST(SaturatingCounters, TheMonthsStepsStopAtTheTop) {
    Saved_objects g;
    g.date.year = ne::kI32Max;
    g.date.mon = 11;
    g.date.Change();
    EXPECT_EQ(g.date.year, ne::kI32Max);
    EXPECT_EQ(g.date.mon, 0);
    g.log.e_count = ne::kI32Max;
    g.log.e_index = 0;
    // The counter at its top counts as a finished stretch: it starts again at 0 and the index
    // moves from 0 to 1, without first being raised past its range.
    g.log.EindexChange();
    EXPECT_EQ(g.log.e_count, 0);
    EXPECT_EQ(g.log.e_index, 1);
    int64_t big = ne::kI64Max;
    ne::sat_inc(big);
    EXPECT_EQ(big, ne::kI64Max);
}

// The reader must take kMaxLots values and then pass over the remaining 3. If it stopped at the
// cap, the next "9" would be taken for the count of the following list and the rest would shift.
// The 5 in av_revenue, which comes later, shows that the place was kept.
TEST(SaveFileLists, ACountBeyondAnyGameIsCutButItsLinesAreStillSkipped) {
    Saved_objects a;
    a.bus.av_revenue = {5};
    auto lines = ne::split_lines(save_file_text(a.refs()));
    // btc_av_price claims more than the cap and holds that many lines.
    const size_t count_at = 388;
    lines[count_at] = std::to_string(kMaxLots + 3);
    lines.insert(lines.begin() + count_at + 1, kMaxLots + 3, "9");
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    Saved_objects b;
    SaveFileRead res = read_save_file(text, b.refs());
    // A cut list still counts as a complete read; the cut is told through a note, and there must
    // be exactly one.
    EXPECT_TRUE(res.complete);
    EXPECT_EQ(b.log.btc_av_price.size(), kMaxLots);
    EXPECT_EQ(b.bus.av_revenue, (std::deque<int32_t>{5}));  // the lists after it are where they were
    ASSERT_EQ(res.notes.size(), 1u);
    EXPECT_NE(res.notes[0].find("btc_av_price"), std::string::npos) << res.notes[0];
    EXPECT_NE(res.notes[0].find(std::to_string(kMaxLots) + " of them"), std::string::npos) << res.notes[0];
}

TEST(SaveFileLists, ACountPastTheEndIsAShortFileWithoutANote) {
    Saved_objects a;
    auto lines = ne::split_lines(save_file_text(a.refs()));
    // Keeps indexes 0 to 388, the last being the first list's count. That count then claims 5
    // entries while a single line follows, so the list comes back as {1}. Unlike a count beyond
    // the cap, this passes without a note.
    lines.resize(389);
    lines[388] = "5";
    lines.push_back("1");
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    Saved_objects b;
    SaveFileRead res = read_save_file(text, b.refs());
    EXPECT_TRUE(res.complete);
    EXPECT_TRUE(res.notes.empty());
    EXPECT_EQ(b.log.btc_av_price, std::vector<int32_t>{1});
}

// The preference and settings files meet the same things.
class HostileSettings : public ::testing::Test {
protected:
    // Silences the log for the expected warnings. mkdtemp writes the final name into its argument,
    // so the template must be a writable array and not a pointer to a literal.
    void SetUp() override {
        ne::set_log_quiet(true);
        char tmpl[] = "/tmp/nestegg-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // The quiet switch belongs to the whole program, not to the fixture, so it is put back for the
    // tests that run afterwards.
    void TearDown() override {
        ne::set_log_quiet(false);
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    // Empties the folder but keeps it. The star is left outside the quotes for the shell to
    // expand, and it does not match names that begin with a dot.
    void clear() {
        std::string cmd = "rm -rf '" + dir + "'/*";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string dir;
};

TEST_F(HostileSettings, PreferencesAreSetAsideAndTheStoreWorks) {
    for (const Hostile& h : hostile_entries()) {
        SCOPED_TRACE(h.name);
        clear();
        const std::string path = dir + "/prefs.json";
        h.make(path, dir);
        // The warning comes while the store is being opened, so the capture starts first and the
        // log speaks for that one call. It is silenced again before the text is fetched.
        testing::internal::CaptureStderr();
        ne::set_log_quiet(false);
        auto p = ne::make_file_prefs(dir);
        ne::set_log_quiet(true);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p->all().empty());
        EXPECT_NE(err.find(h.says), std::string::npos) << err;
        // Checked before SetInt: the preferences are set aside on opening, whereas a bad Save.txt
        // waits until a save is due.
        EXPECT_EQ(kind_at(path + ".bad"), h.kept_as);
        EXPECT_TRUE(p->SetInt("Language", 3));
        // Read through a second store, so the value has to come from the new prefs.json and not
        // from the first store's memory.
        EXPECT_EQ(ne::make_file_prefs(dir)->GetInt("Language"), 3);
    }
}

TEST_F(HostileSettings, StoreLinksTurnOffInsteadOfWaiting) {
    for (const Hostile& h : hostile_entries()) {
        SCOPED_TRACE(h.name);
        clear();
        h.make(dir + "/settings.json", dir);
        // Has to return at once even on a pipe with no writer. Both addresses come back empty,
        // whatever stood in place of the settings.
        Store_links s = load_store_links(dir);
        EXPECT_TRUE(s.app_page.empty());
        EXPECT_TRUE(s.dev_page.empty());
    }
}

TEST_F(HostileSettings, AFileOverItsLimitIsNotRead) {
    const std::string path = dir + "/f";
    ASSERT_TRUE(ne::write_file_atomic(path, std::string(100, 'x')));
    // The limit is inclusive: 100 bytes are refused at 99 and read in full at 100. A refused file
    // gives no text at all, not its first 99 bytes.
    ne::FileRead r = ne::read_regular_file(path, 99);
    EXPECT_EQ(r.problem, ne::ReadProblem::TooLarge);
    EXPECT_FALSE(r.text.has_value());
    EXPECT_NE(r.error.find(path), std::string::npos);
    EXPECT_EQ(ne::read_regular_file(path, 100).text, std::string(100, 'x'));
    EXPECT_EQ(ne::read_regular_file(dir + "/none", 100).problem, ne::ReadProblem::Missing);
    // A file whose size says nothing is still held to the limit while reading.
    EXPECT_TRUE(ne::read_regular_file("/proc/self/status", 1u << 20).text.has_value());
    // The proc file system reports a size of 0 for this file, so a check of the size alone would
    // let it past a limit of 8. The bytes have to be counted as they arrive.
    EXPECT_EQ(ne::read_regular_file("/proc/self/status", 8).problem, ne::ReadProblem::TooLarge);
}

// Temporary files: a fresh private name each time, never through a link,
// leftovers of a killed run removed when the folder is taken.
TEST_F(HostileSettings, PlantedLinksAreNeverWrittenThrough) {
    const std::string target = dir + "/victim";
    ASSERT_TRUE(ne::write_file_atomic(target, "mine"));
    // The plain ".tmp" names are those a simple writer would pick for its temporary file. Opening
    // one for writing would follow the link and overwrite the victim, which must still read "mine"
    // at the end.
    for (const char* name : {"/Save.txt.tmp", "/prefs.json.tmp"})
        ASSERT_EQ(::symlink(target.c_str(), (dir + name).c_str()), 0);
    ::chmod(dir.c_str(), 01777);  // a folder anyone may write to
    ASSERT_TRUE(ne::write_file_atomic(dir + "/Save.txt", "save"));
    auto p = ne::make_file_prefs(dir);
    EXPECT_TRUE(p->SetInt("Language", 1));
    EXPECT_EQ(ne::read_file(target), "mine");
    EXPECT_EQ(ne::read_file(dir + "/Save.txt"), "save");
}

TEST_F(HostileSettings, NewFilesArePrivateAndReplacedOnesKeepTheirPermissions) {
    const std::string path = dir + "/Save.txt";
    ASSERT_TRUE(ne::write_file_atomic(path, "1"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An atomic write puts a new file in the old one's place, so the old permissions do not carry
    // over by themselves. 0640 differs from the 0600 of a fresh file, which shows that they were
    // copied.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ne::write_file_atomic(path, "2"));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ne::read_file(path), "2");
}

TEST_F(HostileSettings, TakingTheFolderRemovesOnlyOurLeftovers) {
    const std::string target = dir + "/victim";
    ASSERT_TRUE(ne::write_file_atomic(target, "mine"));
    // What counts as a leftover is the ending: ".tmp-" and ten lower-case letters or digits.
    // "short" has five characters and "ABCDEFGHIJ" is in capitals, so both files stay, as does the
    // plain ".tmp".
    const struct {
        const char* name;
        bool stale;
    } entries[] = {
        {"Save.txt.tmp-abcdefghij", true},  {"prefs.json.tmp-0123456789", true}, {"Save.txt", false},
        {"Save.txt.tmp", false},            {"notes.tmp-short", false},          {"Save.txt.tmp-ABCDEFGHIJ", false},
    };
    for (const auto& e : entries) ASSERT_TRUE(ne::write_file_atomic(dir + "/" + e.name, "x"));
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/x.tmp-linkedlink").c_str()), 0);
    // The name fits the pattern, but it is a folder, and folders are left standing.
    ASSERT_EQ(::mkdir((dir + "/d.tmp-abcdefghij").c_str(), 0755), 0);
    ne::DataLock lock;
    ASSERT_TRUE(lock.acquire(dir));
    for (const auto& e : entries) EXPECT_EQ(ne::path_exists(dir + "/" + e.name), !e.stale) << e.name;
    // The link's target still exists, so this can be false only if the link itself is gone. The
    // next check shows that the target was not touched.
    EXPECT_FALSE(ne::path_exists(dir + "/x.tmp-linkedlink"));
    EXPECT_EQ(ne::read_file(target), "mine");
    EXPECT_TRUE(ne::path_exists(dir + "/d.tmp-abcdefghij"));
}

// One copy of the game per folder.
TEST_F(HostileSettings, ASecondCopyOnTheSameFolderIsRefused) {
    ne::DataLock first;
    ASSERT_TRUE(first.acquire(dir));
    // Both locks live in one process. A lock that belongs to the process, as fcntl record locks
    // do, would be granted twice here.
    ne::DataLock second;
    std::string err;
    EXPECT_FALSE(second.acquire(dir, &err));
    EXPECT_NE(err.find("another copy"), std::string::npos) << err;
    EXPECT_NE(err.find(dir), std::string::npos) << err;
    first.release();
    EXPECT_TRUE(second.acquire(dir));

    // Through the programs' set-up, as a second program would meet it.
    ne::ConsoleOptions opt;
    // A folder of its own, because second still holds dir. From here on a holds this one until the
    // test ends, which the refusals below depend on.
    opt.data_dir = dir + "/game";
    ne::App a, b;
    EXPECT_EQ(ne::setup_app(a, opt), "");
    // setup_app returns an empty text on success and the reason otherwise.
    std::string refused = ne::setup_app(b, opt);
    EXPECT_NE(refused.find("another copy"), std::string::npos) << refused;
    // In the language the settings there choose, read without changing them.
    const std::string german = R"({"Language": 3})";
    ASSERT_TRUE(ne::write_file_atomic(opt.data_dir + "/prefs.json", german));
    ne::App b2;
    EXPECT_EQ(ne::setup_app(b2, opt), "eine andere Kopie des Spiels benutzt bereits den Datenordner " + opt.data_dir +
                                          "; schließe sie zuerst oder wähle mit --data-dir einen anderen Ordner");
    // A copy that was refused does not own the folder, so reading the language must not rewrite
    // the file, not even to tidy its spacing.
    EXPECT_EQ(ne::read_file(opt.data_dir + "/prefs.json"), german);
    // Test runs with settings in memory share nothing and take no lock.
    opt.memory_prefs = true;
    // Uses the same data_dir while a still holds it, so success here means that the lock was not
    // asked for.
    ne::App c;
    EXPECT_EQ(ne::setup_app(c, opt), "");
}

// Outputs a command is pointed at: written relative to the folder opened
// once, never through a link anywhere in the path, a read-only file only
// when asked, and never one of the game's own files.
TEST_F(HostileSettings, OutputsLandOnlyWhereTheyWerePointed) {
    auto write_text = [](const std::string& p, const std::string& t) { ASSERT_TRUE(ne::write_file_atomic(p, t)); };
    const std::string data = dir + "/data";
    // A row runs in a fixed order: make, open, the check against the game's files, meanwhile,
    // write, after. Several rows differ from a neighbour in one point, such as the read-only file
    // with and without replace.
    const struct {
        const char* name;
        std::function<void()> make;
        std::string path;
        bool replace;
        std::function<void()> meanwhile;  // between the check and the write
        const char* refused;               // nullptr: written
        std::function<void()> after;       // every file's data is still somewhere
    } cases[] = {
        {"the folder swapped for a link while working",
         [&] { ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0755), 0); ASSERT_EQ(::mkdir((dir + "/elsewhere").c_str(), 0755), 0); },
         dir + "/sub/out.json", false,
         [&] {
             // The folder opened as sub is now called sub2, and sub leads to elsewhere. Writing by
             // path would land in elsewhere; writing relative to the open folder lands in sub2, as
             // the checks expect.
             ASSERT_EQ(::rename((dir + "/sub").c_str(), (dir + "/sub2").c_str()), 0);
             ASSERT_EQ(::symlink((dir + "/elsewhere").c_str(), (dir + "/sub").c_str()), 0);
         },
         nullptr,
         [&] {
             EXPECT_EQ(ne::read_file(dir + "/sub2/out.json"), "new");
             EXPECT_FALSE(ne::path_exists(dir + "/elsewhere/out.json"));
         }},
        {"a link to a folder in the path",
         [&] { ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0755), 0); ASSERT_EQ(::symlink("real", (dir + "/via").c_str()), 0); },
         dir + "/via/out.json", false, nullptr, "is a symbolic link to a folder",
         [&] { EXPECT_FALSE(ne::path_exists(dir + "/real/out.json")); }},
        {"a read-only file", [&] { write_text(dir + "/ro.json", "old"); ASSERT_EQ(::chmod((dir + "/ro.json").c_str(), 0444), 0); },
         dir + "/ro.json", false, nullptr, "is read-only", [&] { EXPECT_EQ(ne::read_file(dir + "/ro.json"), "old"); }},
        {"a read-only file the command may replace",
         [&] { write_text(dir + "/ro.json", "old"); ASSERT_EQ(::chmod((dir + "/ro.json").c_str(), 0444), 0); },
         dir + "/ro.json", true, nullptr, nullptr, [&] { EXPECT_EQ(ne::read_file(dir + "/ro.json"), "new"); }},
        {"the data folder's save", [&] { write_text(data + "/Save.txt", "save"); }, data + "/Save.txt", false, nullptr,
         "one of the game's own files", [&] { EXPECT_EQ(ne::read_file(data + "/Save.txt"), "save"); }},
        {"a kept copy of it", [&] { write_text(data + "/Save.txt.bad-2", "kept"); }, data + "/./Save.txt.bad-2", false,
         nullptr, "one of the game's own files", [&] { EXPECT_EQ(ne::read_file(data + "/Save.txt.bad-2"), "kept"); }},
        {"the records not yet written", [] {}, data + "/PastGames.json", false, nullptr, "one of the game's own files",
         [&] { EXPECT_FALSE(ne::path_exists(data + "/PastGames.json")); }},
        {"another name of the preferences",
         [&] { write_text(data + "/prefs.json", "{}"); ASSERT_EQ(::link((data + "/prefs.json").c_str(), (dir + "/p.json").c_str()), 0); },
         dir + "/p.json", false, nullptr, "one of the game's own files", [&] { EXPECT_EQ(ne::read_file(data + "/prefs.json"), "{}"); }},
        {"a file of its own beside them", [] {}, data + "/report.json", false, nullptr, nullptr,
         [&] { EXPECT_EQ(ne::read_file(data + "/report.json"), "new"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data folder is made anew for each row, since some rows write into it and others
        // expect a name there to be unused.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'/* && mkdir '" + data + "'").c_str()), 0);
        c.make();
        ne::OutputFile out;
        ne::Wording why;
        bool ok = out.open(c.path, &why, c.replace);
        // A separate step after open, which knows nothing of the data folder. It must recognise a
        // name not yet on disk (PastGames.json), a path with "./" in it, and a hard link under
        // another name, which comparing paths alone would miss.
        if (ok && out.is_among(data, data_folder_files())) {
            ok = false;
            why = ne::Wording::of("ne_output_data_file", {{"file", c.path}});
        }
        // Runs just when the output was accepted, in the gap where the path may change meaning
        // between check and write.
        if (ok && c.meanwhile) c.meanwhile();
        if (ok) ok = out.write("new", &why);
        EXPECT_EQ(ok, c.refused == nullptr) << ne::english(why);
        if (c.refused != nullptr) {
            EXPECT_NE(ne::english(why).find(c.refused), std::string::npos) << ne::english(why);
        }
        // Also runs after a refusal, where it checks that old contents are intact and that opening
        // left no new file behind.
        c.after();
    }
}

// One file named for two outputs is seen before either is opened.
TEST_F(HostileSettings, OneFileForTwoOutputsIsSeenBeforehand) {
    ASSERT_TRUE(ne::write_file_atomic(dir + "/a.json", "a"));
    ASSERT_EQ(::link((dir + "/a.json").c_str(), (dir + "/b.json").c_str()), 0);
    // x.svg does not exist, so the two spellings must match by folder and name; a.json and b.json
    // are one file with two names and must match by identity. Two different names for files not
    // yet there stay different.
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {dir + "/x.svg", dir + "/./x.svg", true},   {dir + "/a.json", dir + "/b.json", true},
        {dir + "/x.svg", dir + "/x.json", false},   {dir + "/a.json", dir + "/x.json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ne::same_output(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(ConsoleArgs, AnEmptyDataFolderIsAnError) {
    // The value is present but empty, which is not the same as a flag at the end of the line with
    // nothing after it. The parser must refuse it and name the flag.
    const char* argv[] = {"nestegg-cli", "--data-dir", ""};
    ne::ConsoleOptions opt;
    std::vector<std::string> rest;
    std::string err;
    EXPECT_FALSE(ne::parse_console_args(3, const_cast<char**>(argv), opt, rest, err));
    EXPECT_NE(err.find("--data-dir"), std::string::npos) << err;
}

// Texts from files or settings can hold anything; a log line stays one line.
TEST(LogLines, WhatCouldForgeOrHideALineIsEscaped) {
    // A backslash is doubled, so that text containing a written "\n" cannot be confused with an
    // escaped line break. Some literals are split in two because a hex escape takes in the hex
    // digits that follow: "\xae" and "evil" in one piece would swallow the e. The NUL case gives
    // its length, or the string would end after "nul".
    const struct {
        std::string in, out;
    } cases[] = {
        {"https://a.example/x", "https://a.example/x"},
        {"a\nwarning: forged", "a\\nwarning: forged"},
        {"cr\r tab\t", "cr\\r tab\\t"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"back\\slash", "back\\\\slash"},
        {"\xe2\x80\xae" "evil", "\\u{202E}evil"},       // right-to-left override
        {"\xe2\x81\xa6" "x", "\\u{2066}x"},              // left-to-right isolate
        {"\xc2\x85" "next", "\\u{0085}next"},            // C1 next line
        {"\xe1\x83\xa5\xe1\x83\x90", "\xe1\x83\xa5\xe1\x83\x90"},  // Georgian stays
        {"\xff\xc3", "\\xff\\xc3"},                      // not UTF-8
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ne::log_escaped(c.in), c.out) << c.out;
    testing::internal::CaptureStderr();
    ne::set_log_quiet(false);
    // Goes through warn itself to show that it escapes its message: the line break inside becomes
    // two visible characters, and the one real line end is the one warn adds.
    ne::warn("not opening a page that is not a web address: x\ny\xe2\x80\x8f");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "warning: not opening a page that is not a web address: x\\ny\\u{200F}\n");
}

}  // namespace
