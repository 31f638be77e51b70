// Carrying a game between the save file and the web record, and the store
// writes the browser build relies on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/fs.h"
#include "platform/prefs.h"
#include "save/web_convert.h"
#include "save/saved_objects.h"

namespace {

// A game with something in every kind of field, revenue history included.
std::string busy_save_file() {
    Saved_objects g;
    g.log.gold = 1234567890123LL;
    g.log.btc = 7;
    g.log.btc_av_price = {70000, 36000};
    g.log.btc_av_count = {10, 5};
    g.log.btc_insider = 0.15f;
    g.log._btc_insider = -2;
    g.log.limit_age = 65;
    g.date.year = 2021;
    g.date.mon = 4;
    g.bank.rating = 3;
    g.bus.business_open = true;
    g.bus.max_rev_percent = 0.3f;
    g.bus.av_revenue = {5, -6, 7};
    g.pers.health = 87.5f;
    g.pers.age = 30;
    g.news.fin_news_count = 2;
    for (int i = 0; i < 25; ++i) g.graph.oil_prices[i] = 80 + i;
    return save_file_text(g.refs());
}

// A store whose writes fail, as a full or disabled browser storage does.
class RefusingPrefs : public ne::Prefs {
public:
    bool refuse = false;

protected:
    bool persist_change(const std::string&, const Value*) override {
        if (refuse) last_error_ = "QuotaExceededError";
        return !refuse;
    }
};

TEST(WebConvert, FileToRecordToFileKeepsAllButTheRevenueHistory) {
    std::string file = busy_save_file();
    std::string record, back, err;
    ASSERT_TRUE(save_file_to_web_record(file, record, err)) << err;
    ASSERT_TRUE(web_record_to_save_file(record, back, err)) << err;
    // The only difference: the revenue history's three entries are gone.
    std::vector<std::string> a = ne::split_lines(file), b = ne::split_lines(back);
    ASSERT_EQ(a.size(), b.size() + 3);
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.end() - 4), std::vector<std::string>(b.begin(), b.end() - 1));
    EXPECT_EQ(a[a.size() - 4], "3");
    EXPECT_EQ(b.back(), "0");
    // And a record read back gives the same record.
    std::string again;
    ASSERT_TRUE(save_file_to_web_record(back, again, err)) << err;
    EXPECT_EQ(again, record);
}

TEST(WebConvert, FilesThatAreNoUsableGameAreRefused) {
    std::string good = busy_save_file();
    std::vector<std::string> lines = ne::split_lines(good);
    auto join = [](const std::vector<std::string>& ls) {
        std::string s;
        for (const auto& l : ls) s += l + "\n";
        return s;
    };
    std::vector<std::string> garbled = lines;
    garbled[40] = "forty";
    std::vector<std::string> bad_count = lines;
    bad_count[388] = "many";  // the first lot list's length
    std::vector<std::string> out_of_range = lines;
    out_of_range[56] = "9";   // credit rating
    std::vector<std::string> infinite = lines;
    infinite[78] = "Infinity";  // health: no web record can hold it
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"blank lines", "\n\n  \n"},
        {"a sentence", "not a save\n"},
        {"cut short", join(std::vector<std::string>(lines.begin(), lines.begin() + 200))},
        {"a word among the values", join(garbled)},
        {"a list length that is no number", join(bad_count)},
        {"a rating beyond the table", join(out_of_range)},
        {"an infinite health", join(infinite)},
        {"a web record", "{\"gold\":5}"},
    };
    for (const auto& [name, text] : cases) {
        std::string record = "untouched", err;
        EXPECT_FALSE(save_file_to_web_record(text, record, err)) << name;
        EXPECT_FALSE(err.empty()) << name;
        EXPECT_EQ(record, "untouched") << name;
    }
    std::string record, err;
    EXPECT_TRUE(save_file_to_web_record("\xEF\xBB\xBF" + good, record, err)) << err;  // as an editor may save it
}

TEST(WebConvert, RecordsThatAreNoGameAreRefused) {
    for (const char* text : {"", "[1,2]", "{\"gold\":", "{\"rating\":9}", "\"gold\"", "{\"health\":1e300}"}) {
        std::string file = "untouched", err;
        EXPECT_FALSE(web_record_to_save_file(text, file, err)) << text;
        EXPECT_FALSE(err.empty()) << text;
        EXPECT_EQ(file, "untouched") << text;
    }
}

// A record brought in must hold every value of a game: the reader alone would
// take a missing or mistyped value as a zero and make a game of zeros.
TEST(WebConvert, RecordsLackingValuesAreRefusedAndTheValuesNamed) {
    std::string whole;
    std::string err;
    ASSERT_TRUE(save_file_to_web_record(busy_save_file(), whole, err)) << err;
    // The whole record with one key taken out (no value) or given another value.
    auto with = [&](const char* key, const char* value) {
        auto j = nlohmann::ordered_json::parse(whole);
        if (value == nullptr) j.erase(key);
        else j[key] = nlohmann::ordered_json::parse(value);
        return j.dump();
    };
    struct Case {
        std::string record;
        const char* named;
    } cases[] = {
        {"{}", "gold"},
        {"{\"gold\":\"x\"}", "gold"},
        {"{\"gold\":[[[[1]]]]}", "gold"},
        {with("mon", nullptr), "mon"},                       // one key taken out
        {with("health", "\"87.5\""), "health"},         // a number as text
        {with("job", "1"), "job"},                      // a flag as a number
        {with("year", "2021.5"), "year"},               // a whole number with a fraction
        {with("btc_prices", "[[1],[2]]"), "btc_prices"},  // a list of lists
        {with("btc_av_count", "{}"), "btc_av_count"},     // an object for a list
    };
    for (const Case& c : cases) {
        std::string file = "untouched";
        EXPECT_FALSE(web_record_to_save_file(c.record, file, err)) << c.record.substr(0, 80);
        EXPECT_NE(err.find("not a saved game"), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(file, "untouched");
    }
    // Floats may be written without a fraction; the whole record goes through.
    std::string file;
    EXPECT_TRUE(web_record_to_save_file(with("health", "87"), file, err)) << err;
    EXPECT_TRUE(web_record_to_save_file(whole, file, err)) << err;
}

// What the player reads names what happened in the game's words: neither the
// JSON parser's messages nor the browser's error names reach them.
TEST(WebConvert, MessagesCarryNoLibraryWords) {
    ne::MemoryPrefs german;
    ASSERT_TRUE(german.SetInt("Language", 3));
    std::string file, err;
    EXPECT_FALSE(web_record_to_save_file("{\"gold\":1,", file, err, &german));
    EXPECT_EQ(err, "Dies ist kein gespeichertes Spiel: der gespeicherte Text ist kein gültiges JSON: er bricht vor "
                   "seinem Ende ab.");
    EXPECT_FALSE(web_record_to_save_file("{\"gold\":N}", file, err, &german));
    EXPECT_EQ(err.find("json.exception"), std::string::npos) << err;
    EXPECT_NE(err.find("bei Zeichen 9"), std::string::npos) << err;
    RefusingPrefs store;
    ASSERT_TRUE(store.SetInt("Language", 3));
    store.refuse = true;
    EXPECT_FALSE(save_file_into_stored_record(store, busy_save_file(), err));
    EXPECT_EQ(err.find("Quota"), std::string::npos) << err;
}

TEST(WebConvert, ImportIntoTheStoreKeepsTheOldRecordOnAnyFailure) {
    RefusingPrefs prefs;
    ASSERT_TRUE(prefs.SetString("Save_string", "{\"gold\":1}"));
    std::string err;
    EXPECT_FALSE(save_file_into_stored_record(prefs, "not a save\n", err));
    EXPECT_EQ(stored_record(prefs), "{\"gold\":1}");
    prefs.refuse = true;
    EXPECT_FALSE(save_file_into_stored_record(prefs, busy_save_file(), err));
    // The browser's own name of the failure goes to the log, not to the player.
    EXPECT_EQ(err.find("QuotaExceededError"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
    EXPECT_EQ(stored_record(prefs), "{\"gold\":1}");
    prefs.refuse = false;
    ASSERT_TRUE(save_file_into_stored_record(prefs, busy_save_file(), err)) << err;
    std::string file;
    ASSERT_TRUE(stored_record_to_save_file(prefs, file, err)) << err;
    EXPECT_EQ(ne::split_lines(file)[0], "1234567890123");
    ASSERT_TRUE(prefs.DeleteKey("Save_string"));
    EXPECT_FALSE(stored_record_to_save_file(prefs, file, err));
    EXPECT_EQ(err, "There is no saved game.");
}

// An import over a stored game keeps that game aside; when it cannot, the
// import is refused and both stay as they were.
TEST(WebConvert, ImportKeepsTheReplacedRecordOrStoresNothing) {
    RefusingPrefs prefs;
    ASSERT_TRUE(prefs.SetString("Save_string", "{\"gold\":1}"));
    std::string err;
    ASSERT_TRUE(save_file_into_stored_record(prefs, busy_save_file(), err)) << err;
    EXPECT_EQ(prefs.GetString(kReplacedRecordKey, ""), "{\"gold\":1}");
    std::string imported = stored_record(prefs);
    ASSERT_TRUE(prefs.DeleteKey(kReplacedRecordKey));
    prefs.refuse = true;
    EXPECT_FALSE(save_file_into_stored_record(prefs, busy_save_file(), err));
    EXPECT_EQ(stored_record(prefs), imported);
    EXPECT_FALSE(prefs.HasKey(kReplacedRecordKey));
}

// The page's Import and Export speak the player's language, down to what the
// game's readers say of the file.
TEST(WebConvert, ImportAndExportErrorsAreInThePlayersLanguage) {
    ne::MemoryPrefs german;
    ASSERT_TRUE(german.SetInt("Language", 3));
    std::vector<std::string> lines = ne::split_lines(busy_save_file());
    lines[56] = "9";  // credit rating
    std::string file;
    for (const auto& l : lines) file += l + "\n";
    std::string err;
    EXPECT_FALSE(save_file_into_stored_record(german, file, err));
    EXPECT_EQ(err, "Dies ist kein brauchbares gespeichertes Spiel: Kreditwürdigkeit: der Wert 9 liegt außerhalb von "
                   "0..4 und wurde auf 4 gesetzt.");
    EXPECT_FALSE(german.HasKey("Save_string"));
    EXPECT_FALSE(stored_record_to_save_file(german, file, err));
    EXPECT_EQ(err, "Es gibt kein gespeichertes Spiel.");
    EXPECT_FALSE(web_record_to_save_file("{\"rating\":9}", file, err, &german));
    EXPECT_EQ(err, "Dieses gespeicherte Spiel ist beschädigt: Kreditwürdigkeit: der Wert 9 liegt außerhalb von 0..4 und "
                   "wurde auf 4 gesetzt.");
}

TEST(PrefsWrites, AStoreThatRefusesKeepsThePreviousValueInMemory) {
    RefusingPrefs prefs;
    ASSERT_TRUE(prefs.SetInt("Language", 3));
    prefs.refuse = true;
    EXPECT_FALSE(prefs.SetInt("Language", 4));
    EXPECT_FALSE(prefs.SetFloat("MusicVolume", 0.5f));
    EXPECT_FALSE(prefs.DeleteKey("Language"));
    EXPECT_EQ(prefs.GetInt("Language"), 3);
    EXPECT_FALSE(prefs.HasKey("MusicVolume"));
    EXPECT_EQ(prefs.last_error(), "QuotaExceededError");
}

// The web build's month save through a store that refuses: the notice, the old
// record kept, the game goes on.
class RefusedWebSave : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform_setter::platform = Platform_setter::Platforms::web;
        auto p = std::make_unique<RefusingPrefs>();
        store = p.get();
        app.services().prefs = std::move(p);
    }
    RefusingPrefs* store = nullptr;
};

TEST_F(RefusedWebSave, TheNoticeIsShownAndTheOldRecordStays) {
    GameplayScreen& g = start();
    g.save.Save();
    std::string kept = stored_record(*store);
    ASSERT_FALSE(kept.empty());
    store->refuse = true;
    g.logic.gold += 5;
    g.save.Save();
    EXPECT_EQ(stored_record(*store), kept);
    EXPECT_TRUE(g.save.save_failed->shown());
    EXPECT_EQ(g.save.save_failed_txt->text().find("QuotaExceededError"), std::string::npos);
    EXPECT_NE(g.save.save_failed_txt->text().find("it may be full"), std::string::npos) << g.save.save_failed_txt->text();
    EXPECT_EQ(run("record"), kept);
}

// The console's inputs by widget name, as the browser test scripts use them:
// only what the player can reach, and the frames the input needs run before
// the answer.
TEST_F(GameFixture, InputsByNameReachWhatThePlayerReachesAndSettle) {
    EXPECT_EQ(run("press no_such_button"), "error: no reachable widget named no_such_button");
    EXPECT_EQ(run("press easy_btn"), "error: no reachable widget named easy_btn");  // its panel is closed
    EXPECT_EQ(run("press new_game_btn"), "ok");
    EXPECT_EQ(run("press easy_btn"), "ok");
    EXPECT_EQ(run("screen"), "gameplay");  // no frame command needed
    EXPECT_EQ(run("record"), "");          // nothing saved before the first month
}

}  // namespace
