// The texts the game adds to the catalogue: in every language file, each with
// the place for what the game fills in, and the notice in the chosen language.
#include <gtest/gtest.h>

#include <map>

#include "lang/project_texts.h"
#include "lang/text_manager.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/xml.h"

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
            bool en_fills = ne::project_english(key).find("{0}") != std::string_view::npos;
            EXPECT_EQ(value[k].find("{0}") != std::string::npos, en_fills) << res << " " << k;
        }
        EXPECT_EQ(count.size(), ne::project_keys().size()) << res << " has an unknown ne_ key";
    }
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
