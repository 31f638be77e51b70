// The catalogue's reading loop and the choice of the language file.
#include <gtest/gtest.h>

#include <string>

#include "lang/text_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace {

// The quiet flag is not restored to an earlier value but set to false after each test, so tests
// that follow start with the log on.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override { ne::set_log_quiet(true); }
    void TearDown() override { ne::set_log_quiet(false); }
};

using ReadingLoop = Quiet;
using LanguageChoice = Quiet;

// The rules in the table: the last matching element in document order decides, at whatever depth,
// and one without `name` clears the entry. A well-formed document counts as read even when no key
// in it is known.
TEST_F(ReadingLoop, DocumentRules) {
    struct Case {
        const char* what;
        const char* xml;
        const char* date;     // expected catalogue entry `date`
        const char* january;  // expected catalogue entry `january`
    } cases[] = {
        {"plain", R"(<t><date name="Date: "/><january name="Jan"/></t>)", "Date: ", "Jan"},
        {"later element wins", R"(<t><date name="first"/><x/><date name="second"/></t>)", "second", ""},
        {"later element without the attribute clears", R"(<t><date name="first"/><date/></t>)", "", ""},
        {"missing attribute", R"(<t><date other="x"/><january name="Jan"/></t>)", "", "Jan"},
        {"root element is a key", R"(<date name="root"><january name="J"/></date>)", "root", "J"},
        {"deeply nested key", R"(<a><b><c><d><e><january name="deep"/></e></d></c></b></a>)", "", "deep"},
        {"later nested beats earlier top-level", R"(<t><date name="top"/><a><date name="inner"/></a></t>)", "inner", ""},
        {"names are case-sensitive", R"(<t><Date name="x"/><DATE name="y"/><date_ name="z"/><January name="J"/></t>)",
         "", ""},
        {"content, other attributes, comments, PIs ignored",
         R"(<?xml version="1.0"?><!-- c --><t><?pi x?><date a="1" name="D" b="2">content<!-- c --></date><![CDATA[x]]><january name="J"/></t>)",
         "D", "J"},
        {"character references and entities", R"(<t><date name="a&#10;b &amp; &lt;c&gt;"/></t>)", "a\nb & <c>", ""},
        {"unknown elements passed over", R"(<t><dates name="x"/><jan name="y"/></t>)", "", ""},
    };
    for (const auto& c : cases) {
        // A new catalogue for each case, so an expected "" shows that this document set nothing
        // and not that an earlier one was cleared.
        Text_manager t;
        EXPECT_TRUE(t.ReadText(c.xml)) << c.what;
        EXPECT_EQ(t.date, c.date) << c.what;
        EXPECT_EQ(t.january, c.january) << c.what;
    }
}

// Reading is all or nothing. Several of these texts have a complete `date` element before the
// fault, so a reader that stored entries as it went would leave "D" behind.
TEST_F(ReadingLoop, MalformedOrEmptySetsNothing) {
    const char* bad[] = {
        "",
        "   ",
        "not xml at all",
        R"(<t><date name="D"/><january name="J">)",              // unclosed
        R"(<t><date name="D"/></u>)",                            // mismatched
        R"(<t><date name="D/></t>)",                             // broken attribute
        R"(<!-- only a comment -->)",
    };
    for (const char* xml : bad) {
        Text_manager t;
        EXPECT_FALSE(t.ReadText(xml)) << xml;
        EXPECT_EQ(t.date, "") << xml;
        EXPECT_EQ(t.january, "") << xml;
        for (const auto& p : t.positions) EXPECT_EQ(p, "") << xml;
    }
}

TEST_F(ReadingLoop, PositionsComeFromTheSixJobKeysAndAreResetEachRead) {
    Text_manager t;
    ASSERT_TRUE(t.ReadText(R"(<t><job_ceo name="CEO"/><job_assist name="Assistant"/><job_manager name="Manager"/>
        <job_supervis name="Supervisor"/><job_headof name="Head"/><job_vp name="VP"/></t>)"));
    // The index belongs to the key and not to the place in the document: `job_ceo` is read first
    // above but lands in the last entry, 5.
    const char* want[] = {"Assistant", "Manager", "Supervisor", "Head", "VP", "CEO"};
    // Must stop the test on failure, since the loop below indexes up to 5.
    ASSERT_EQ(t.positions.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(t.positions[i], want[i]) << i;

    // A file without the job elements leaves all six entries empty, even
    // after an earlier read; malformed text resets them too.
    ASSERT_TRUE(t.ReadText(R"(<t><date name="D"/></t>)"));
    for (const auto& p : t.positions) EXPECT_EQ(p, "");
    // Fills entry 4 first, so that the failed read after it has something to reset.
    ASSERT_TRUE(t.ReadText(R"(<t><job_vp name="VP"/></t>)"));
    EXPECT_FALSE(t.ReadText("<t>"));
    for (const auto& p : t.positions) EXPECT_EQ(p, "");
}

// `find` gives the address of the catalogue's own string, not of a copy, which is why pointers are
// compared. Keys are case-sensitive, and an unknown or empty key gives null.
TEST_F(ReadingLoop, FindReachesFieldsAndPositions) {
    Text_manager t;
    ASSERT_TRUE(t.ReadText(R"(<t><Gold name="Gold bars"/><_IT_text name="IT"/><job_vp name="VP"/></t>)"));
    ASSERT_NE(t.find("Gold"), nullptr);
    EXPECT_EQ(t.find("Gold"), &t.Gold);
    EXPECT_EQ(*t.find("_IT_text"), "IT");
    EXPECT_EQ(t.find("job_vp"), &t.positions[4]);
    EXPECT_EQ(t.find("gold"), nullptr);
    EXPECT_EQ(t.find("NewGame"), nullptr);  // a title-screen key, not the catalogue's
    EXPECT_EQ(t.find(""), nullptr);
}

// A reader that called itself for each level could run out of stack at 100000 levels. The one key
// sits at the very bottom, so finding it shows that the whole depth was passed.
TEST_F(ReadingLoop, DeepNestingAndManyElementsDoNotCrash) {
    std::string deep;
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) deep += "<a>";
    deep += R"(<date name="bottom"/>)";
    for (int i = 0; i < depth; ++i) deep += "</a>";
    Text_manager t;
    EXPECT_TRUE(t.ReadText(deep));
    EXPECT_EQ(t.date, "bottom");

    // Counting starts at 0 and the last of the 20000 elements wins, hence "19999".
    std::string many = "<t>";
    for (int i = 0; i < 20000; ++i) many += "<date name=\"" + std::to_string(i) + "\"/>";
    many += "</t>";
    EXPECT_TRUE(t.ReadText(many));
    EXPECT_EQ(t.date, "19999");
}

// The position in this list is what the "Language" preference stores, so changing the order would
// give players with a stored choice another language. The case of the codes is part of the
// resource name.
TEST_F(LanguageChoice, ResourceNamesInListOrder) {
    const char* codes[] = {"EN", "rus", "ukr", "DE", "GE", "TU", "PL", "FR", "ES", "PT", "ID", "IT", "UZ"};
    ASSERT_EQ(Text_manager::Lang().size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Text_manager::Lang()[static_cast<size_t>(i)], codes[i]);
        EXPECT_EQ(language_resource(i), std::string("Lang/") + codes[i]);
    }
    // -1 and 13 are the first values outside either end; they and the extremes fall back to
    // English.
    for (int i : {-1, 13, 99, INT32_MIN, INT32_MAX}) EXPECT_EQ(language_resource(i), "Lang/EN") << i;
}

TEST_F(LanguageChoice, StoredPreferenceChoosesTheFile) {
    struct Case {
        const char* what;
        bool set;
        int value;
        const char* file;
    } cases[] = {
        {"no preference", false, 0, "Lang/EN"}, {"German", true, 3, "Lang/DE"},  {"Georgian", true, 4, "Lang/GE"},
        {"Uzbek", true, 12, "Lang/UZ"},         {"too large", true, 99, "Lang/EN"}, {"negative", true, -1, "Lang/EN"},
        {"Russian", true, 1, "Lang/rus"},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so that "no preference" really has no key.
        ne::MemoryPrefs prefs;
        if (c.set) prefs.SetInt("Language", c.value);
        Text_manager t;
        t.LoadText(prefs);
        // `filename` is static and shared by all catalogues; it tells only of the latest
        // `LoadText`.
        EXPECT_EQ(Text_manager::filename, c.file) << c.what;

        // The catalogue holds what the reading loop makes of that file.
        Text_manager direct;
        // Where the resource is absent, `direct` stays unread and the comparisons below expect `t`
        // to be just as empty.
        if (auto res = ne::text_resource(c.file)) {
            ASSERT_TRUE(direct.ReadText(*res)) << c.file;
            EXPECT_FALSE(t.date.empty()) << c.what;
        }
        EXPECT_EQ(t.date, direct.date) << c.what;
        EXPECT_EQ(t.trade, direct.trade) << c.what;
        EXPECT_EQ(t.positions, direct.positions) << c.what;
    }

    // A "Language" stored as another type counts as absent.
    ne::MemoryPrefs prefs;
    // Read as a number, "3" would choose Lang/DE. The loop above ended on Lang/rus, so English
    // here also shows that the name was set anew.
    prefs.SetString("Language", "3");
    Text_manager t;
    t.LoadText(prefs);
    EXPECT_EQ(Text_manager::filename, "Lang/EN");
}

// Here the English file must be present: an unread catalogue would fail the checks for non-empty
// texts.
TEST_F(LanguageChoice, EnglishFileFillsTheCatalogue) {
    ne::MemoryPrefs prefs;
    Text_manager t;
    t.LoadText(prefs);
    // Checked first, so that an empty text below is put down to the English file and not to a
    // wrong choice of language.
    ASSERT_EQ(Text_manager::filename, "Lang/EN");
    EXPECT_FALSE(t.close_btn_txt.empty());
    EXPECT_FALSE(t.rate_txt.empty());
    for (const auto& p : t.positions) EXPECT_FALSE(p.empty());
}

}  // namespace
