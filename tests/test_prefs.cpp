// The native preference store: one JSON file, written on every change, that
// never takes the game down when it is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

// Checks a preference store kept as prefs.json in a temporary directory of its own for each test,
// by writing through one store object and reading through another. The fixture creates the
// directory and silences the log first, then clears the simulated write failure, restores the log
// and deletes the directory. Since open() builds a new store on each call, a value seen through a
// second one must have come from disk. Unreadable files are expected to be kept as prefs.json.bad,
// while single unusable entries are just dropped. One test needs no file and drives an in-memory
// subclass that can refuse changes.
class FilePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ne::set_log_quiet(true);
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/nestegg-prefs-XXXXXX";
        char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir = d;
    }
    void TearDown() override {
        // The switch belongs to no store object, so left on it would make the writes of the next
        // test fail too.
        ne::set_write_failure_for_tests(false);
        ne::set_log_quiet(false);
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string file() const { return dir + "/prefs.json"; }
    std::string bad() const { return dir + "/prefs.json.bad"; }
    // An ASSERT in a helper returns from the helper only; the calling test goes on after the
    // failure is recorded.
    void write(const std::string& text) { ASSERT_TRUE(ne::write_file_atomic(file(), text)); }
    std::unique_ptr<ne::Prefs> open() { return ne::make_file_prefs(dir); }
    std::string dir;
};

TEST_F(FilePrefsTest, ValuesKeepTheirTypesAcrossRuns) {
    // JSON inside a JSON string: quotes, a backslash, a newline and a two-byte UTF-8 letter all
    // have to survive escaping and parsing.
    const std::string save = "{\"gold\":\"12\",\n\"note\":\"quote \\\" and \xc3\xa9\"}";
    {
        auto p = open();
        p->SetInt("Language", 4);
        p->SetFloat("MusicVolume", 0.3f);
        p->SetFloat("SoundVolume", 1.0f);  // a whole float must not come back as an integer
        p->SetString("planshet", "OK");
        p->SetString("Save_string", save);
        p->SetInt("rate_count", -1);
    }
    auto p = open();
    // The getters return optionals, and an empty one equals no value, so each EXPECT_EQ also
    // proves that the key is present.
    EXPECT_EQ(p->GetInt("Language"), 4);
    EXPECT_EQ(p->GetFloat("MusicVolume"), 0.3f);
    EXPECT_EQ(p->GetFloat("SoundVolume"), 1.0f);
    EXPECT_FALSE(p->GetInt("SoundVolume").has_value());
    EXPECT_FALSE(p->GetFloat("Language").has_value());
    EXPECT_EQ(p->GetString("planshet"), "OK");
    EXPECT_EQ(p->GetString("Save_string"), save);
    EXPECT_EQ(p->GetInt("rate_count"), -1);
    EXPECT_FALSE(ne::file_exists(bad()));
}

TEST_F(FilePrefsTest, EveryChangeIsOnDiskAtOnce) {
    auto writer = open();
    writer->SetInt("rate", 1);
    writer->SetString("Save_string", "x");
    // The writer is still alive here, so the value must have been written by SetInt itself and not
    // on destruction.
    EXPECT_EQ(open()->GetInt("rate"), 1);
    writer->DeleteKey("Save_string");
    auto reader = open();
    EXPECT_FALSE(reader->HasKey("Save_string"));
    EXPECT_TRUE(reader->HasKey("rate"));
}

TEST_F(FilePrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The binary case passes its length of 5 because it holds a zero byte; without it the string
    // would end after two bytes.
    const std::string cases[] = {
        "",                              // empty
        "not json at all",               // garbage
        "{\"Language\": 1,",             // cut off mid-write
        "[1, 2, 3]",                     // not an object
        "\"Language\"",                  // a bare text
        std::string("\xff\xfe\x00{}", 5),  // binary
    };
    // The rounds share one directory, so the previous .bad file is removed first; otherwise a
    // stale copy could stand in for this round's.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        (void)std::remove(bad().c_str());
        write(text);
        testing::internal::CaptureStderr();
        // The log is on only while the store opens, so the captured text holds what opening
        // reports: one line, counted by its newline.
        ne::set_log_quiet(false);
        auto p = open();
        ne::set_log_quiet(true);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p->all().empty());
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("prefs.json"), std::string::npos) << err;
        EXPECT_EQ(ne::read_file(bad()), text);
        // The store is usable and writes a good file again.
        p->SetInt("Language", 2);
        EXPECT_EQ(open()->GetInt("Language"), 2);
        // The good write must leave the damaged text in the .bad file untouched.
        EXPECT_EQ(ne::read_file(bad()), text);
    }
}

TEST_F(FilePrefsTest, ADirectoryInTheWayIsSetAsideToo) {
    // A directory named prefs.json can be neither read nor replaced as a file, so saving works
    // only once it is out of the way.
    ASSERT_EQ(::mkdir(file().c_str(), 0755), 0);
    auto p = open();
    EXPECT_TRUE(p->all().empty());
    p->SetString("planshet", "OK");
    EXPECT_EQ(open()->GetString("planshet"), "OK");
}

TEST_F(FilePrefsTest, EntriesOfOtherKindsAreAbsentAndTheRestIsKept) {
    write(R"({"Language": "one", "MusicVolume": 2, "SoundVolume": 0.5, "rate_count": 1.5, "rate": 1,
              "planshet": null, "x": [1], "y": {"a": 1}, "big": 99999999999, "neg": -2147483648,
              "huge": 1e300, "flag": true})");
    auto p = open();
    EXPECT_FALSE(p->GetInt("Language").has_value());
    EXPECT_FALSE(p->GetFloat("MusicVolume").has_value());  // an integer is not a float
    EXPECT_EQ(p->GetFloat("SoundVolume"), 0.5f);
    EXPECT_FALSE(p->GetInt("rate_count").has_value());
    EXPECT_EQ(p->GetInt("rate"), 1);
    EXPECT_FALSE(p->HasKey("planshet"));
    // 99999999999 does not fit a 32-bit int, and the entry is dropped rather than cut down to fit.
    EXPECT_FALSE(p->HasKey("big"));
    // Written as a subtraction because 2147483648 alone does not fit an int; the result is the
    // lowest int, which must still be accepted.
    EXPECT_EQ(p->GetInt("neg"), -2147483647 - 1);
    // 1e300 is far above the largest float, about 3.4e38.
    EXPECT_FALSE(p->HasKey("huge"));
    EXPECT_FALSE(p->HasKey("flag"));
    EXPECT_FALSE(ne::file_exists(bad()));
}

// What the game reads back is what the store holds: a write that failed
// leaves the old value, in the file and in memory, and says so.
TEST_F(FilePrefsTest, AFailedWriteKeepsTheOldValueOnDiskAndInMemory) {
    auto p = open();
    EXPECT_TRUE(p->SetInt("Language", 1));
    EXPECT_TRUE(p->SetString("planshet", "OK"));
    ne::set_write_failure_for_tests(true);
    EXPECT_FALSE(p->SetInt("Language", 5));
    EXPECT_FALSE(p->SetFloat("MusicVolume", 0.1f));
    EXPECT_FALSE(p->DeleteKey("planshet"));
    EXPECT_TRUE(p->DeleteKey("never_there"));  // nothing to write
    EXPECT_EQ(p->GetInt("Language"), 1);
    EXPECT_FALSE(p->HasKey("MusicVolume"));
    EXPECT_EQ(p->GetString("planshet"), "OK");
    ne::set_write_failure_for_tests(false);
    EXPECT_EQ(open()->GetInt("Language"), 1);
    // This successful write would also carry the refused changes to disk if they had lingered in
    // memory, which the reopened store then rules out.
    EXPECT_TRUE(p->SetInt("rate", 1));
    auto again = open();
    EXPECT_EQ(again->GetInt("Language"), 1);
    EXPECT_FALSE(again->HasKey("MusicVolume"));
    EXPECT_EQ(again->GetString("planshet"), "OK");
    EXPECT_EQ(again->GetInt("rate"), 1);
}

// A store that writes entry by entry (the browser's) sees each change once,
// and a refusal undoes just that change.
TEST(PrefsWrites, APerEntryStoreSeesEachChangeAndCanRefuseIt) {
    class EntryStore : public ne::Prefs {
    public:
        std::vector<std::string> seen;
        bool refuse = false;

    protected:
        bool persist_change(const std::string& key, const Value* v) override {
            // A null value means deletion. The call is recorded before the answer, so refused
            // changes appear in the list as well.
            seen.push_back(key + (v ? "=" : " deleted"));
            return !refuse;
        }
        bool persist() override {
            ADD_FAILURE() << "a per-entry store is never written whole";
            return false;
        }
    };
    EntryStore s;
    EXPECT_TRUE(s.SetString("Save_string", "a"));
    EXPECT_TRUE(s.SetInt("rate", 1));
    s.refuse = true;
    // Refusal has three cases to undo: an overwritten value returns to "a", a new key vanishes
    // again, and a deleted key comes back.
    EXPECT_FALSE(s.SetString("Save_string", "b"));
    EXPECT_FALSE(s.SetInt("Language", 3));
    EXPECT_FALSE(s.DeleteKey("rate"));
    EXPECT_EQ(s.GetString("Save_string"), "a");
    EXPECT_FALSE(s.HasKey("Language"));
    EXPECT_EQ(s.GetInt("rate"), 1);
    s.refuse = false;
    EXPECT_TRUE(s.DeleteKey("rate"));
    EXPECT_FALSE(s.HasKey("rate"));
    // Six calls: two accepted sets, two refused sets, a refused delete and its accepted repeat.
    EXPECT_EQ(s.seen, (std::vector<std::string>{"Save_string=", "rate=", "Save_string=", "Language=", "rate deleted",
                                                "rate deleted"}));
}

TEST_F(FilePrefsTest, ANonFiniteFloatReadsBackAsAbsent) {
    // JSON has no number for NaN, so the entry is lost, but the file must still parse and not be
    // set aside.
    open()->SetFloat("MusicVolume", NAN);
    auto p = open();
    EXPECT_FALSE(p->GetFloat("MusicVolume").has_value());
    EXPECT_FALSE(ne::file_exists(bad()));
}

}  // namespace
