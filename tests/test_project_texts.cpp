// The texts the game adds to the catalogue: in every language file, each with
// the place for what the game fills in, and the notice in the chosen language.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "lang/project_texts.h"
#include "lang/text_manager.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/xml.h"

namespace {
// The {name} marks of a text.
std::set<std::string> marks_of(std::string_view text) {
    static const std::regex mark(R"(\{(\w+)\})");
    std::set<std::string> out;
    std::string s(text);
    for (std::sregex_iterator it(s.begin(), s.end(), mark), end; it != end; ++it) out.insert((*it)[1].str());
    return out;
}
}  // namespace

TEST(ProjectTexts, EveryLanguageFileHasEachKeyOnceWithItsPlaceholder) {
    for (int i = 0; i < static_cast<int>(Text_manager::Lang().size()); ++i) {
        std::string res = language_resource(i);
        auto text = ne::text_resource(res);
        ASSERT_TRUE(text) << res;
        std::map<std::string, int> count;
        std::map<std::string, std::string> value;
        ASSERT_TRUE(ne::xml_visit(*text, [&](std::string_view e, std::optional<std::string_view> name) {
            if (e.substr(0, 3) != "ne_") return;
            ++count[std::string(e)];
            value[std::string(e)] = name ? std::string(*name) : std::string();
        }));
        for (auto key : ne::project_keys()) {
            std::string k(key);
            EXPECT_EQ(count[k], 1) << res << " " << k;
            EXPECT_FALSE(value[k].empty()) << res << " " << k;
            bool en_fills = ne::english_text(key).find("{0}") != std::string_view::npos;
            EXPECT_EQ(value[k].find("{0}") != std::string::npos, en_fills) << res << " " << k;
            // A translation that lost or misspelt a mark would show the raw mark, or drop a file name.
            EXPECT_EQ(marks_of(value[k]), marks_of(ne::english_text(key))) << res << " " << k << ": " << value[k];
        }
        EXPECT_EQ(count.size(), ne::project_keys().size()) << res << " has an unknown ne_ key";
    }
}

TEST(ProjectTexts, TheEnglishFallbackIsTheEnglishFileWordForWord) {
    // The fallback is written from the English file at build time: marks,
    // quotes and non-ASCII letters must come through as the file's reader sees them.
    auto text = ne::text_resource("Lang/EN");
    ASSERT_TRUE(text);
    std::map<std::string, std::string> en;
    ASSERT_TRUE(ne::xml_visit(*text, [&](std::string_view e, std::optional<std::string_view> name) {
        if (e.substr(0, 3) == "ne_" && name) en[std::string(e)] = std::string(*name);
    }));
    for (auto key : ne::project_keys()) EXPECT_EQ(ne::english_text(key), en[std::string(key)]) << key;
    EXPECT_EQ(ne::english_text("ne_kept_as_key"),
              "The saved text is not lost: it is kept under \"{key}\" when this game is next saved.");
    EXPECT_EQ(ne::english_text("ne_not_a_key"), "");
    EXPECT_EQ(ne::english_text(""), "");
}

TEST(ProjectTexts, FollowTheChosenLanguageAndFallBackToEnglish) {
    ne::MemoryPrefs prefs;
    EXPECT_EQ(ne::project_text(&prefs, "ne_save_failed", "disk full"), "This month could not be saved: disk full");
    EXPECT_EQ(ne::project_text(nullptr, "ne_load_title"), "Saved game");
    prefs.SetInt("Language", 3);  // German
    EXPECT_EQ(ne::project_text(&prefs, "ne_save_failed", "disk full"),
              "Dieser Monat konnte nicht gespeichert werden: disk full");
    prefs.SetInt("Language", 99);  // no such language: the English file
    EXPECT_EQ(ne::project_text(&prefs, "ne_load_title"), "Saved game");
    EXPECT_EQ(ne::project_text(&prefs, "ne_not_a_key"), "");
}

// The language kept between changes of a store, and a line read once per
// language, follow every change of every store (a copy reads as its original).
TEST(ProjectTexts, TheKeptLanguageAndLinesFollowEveryChangeOfTheStores) {
    ne::MemoryPrefs a, b;
    ne::ProjectLine line("ne_save_failed"), plain("ne_load_title");
    auto check = [&](const ne::Prefs& p, int language) {
        EXPECT_EQ(language_index(p), language);
        EXPECT_EQ(line.in(language_index(p), "disk full"), ne::project_text(&p, "ne_save_failed", "disk full"));
        EXPECT_EQ(plain.in(language_index(p)), ne::project_text(&p, "ne_load_title"));
    };
    check(a, 0);
    a.SetInt("Language", 3);
    check(a, 3);
    check(b, 0);
    check(a, 3);
    b.SetInt("Language", 1);
    check(b, 1);
    check(a, 3);
    a.SetString("Language", "3");  // of another type: as if absent
    check(a, 0);
    a.SetInt("Language", 5);
    check(a, 5);
    a.DeleteKey("Language");
    check(a, 0);
    ne::MemoryPrefs c = b;
    check(c, 1);
    c.SetInt("Language", 2);
    check(c, 2);
    check(b, 1);
}

TEST(ProjectTexts, MessagesAreWordedInTheChosenLanguageWithTheirMarksFilledOnce) {
    ne::MemoryPrefs german;
    german.SetInt("Language", 3);
    const ne::Wording folder =
        ne::Wording::of("ne_file_not_regular", {{"file", "/d/Save.txt"}, {"what", "ne_kind_folder", true}});
    // A file name that looks like a mark is said as it is, not filled again.
    const ne::Wording odd = ne::Wording::of("ne_file_failed", {{"file", "/d/{reason}"}, {"reason", "I/O error"}});
    const ne::Wording kept_key =
        ne::Wording::of("ne_keep_aside_failed", {{"file", "Save_string.bad"}, {"reason", "ne_store_failed", true}});
    struct Case {
        const ne::Wording* w;
        const ne::Prefs* prefs;
        std::string said;
    } cases[] = {
        {&folder, nullptr, "/d/Save.txt is not a regular file but a folder"},
        {&folder, &german, "/d/Save.txt ist keine gewöhnliche Datei, sondern ein Ordner"},
        {&odd, nullptr, "/d/{reason} could not be read (I/O error)"},
        {&kept_key, &german,
         "der beschädigte Spielstand konnte nicht als Save_string.bad aufbewahrt werden (in den Speicher des Browsers "
         "konnte nicht geschrieben werden (vielleicht ist er voll))"},
    };
    for (const auto& c : cases) EXPECT_EQ(ne::project_text(c.prefs, *c.w), c.said);
    EXPECT_EQ(ne::english(folder), "/d/Save.txt is not a regular file but a folder");
    EXPECT_EQ(ne::project_text(&german, ne::Wording::as_is("std::bad_alloc")), "std::bad_alloc");
    // A mark the text does not know stays as it is.
    EXPECT_EQ(ne::fill_marks("{a} {b} {", {{"a", "1"}}), "1 {b} {");
}
