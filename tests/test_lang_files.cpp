// Every language file embedded into the program: well-formed, every key once
// with a text, joined texts keep their spaces, and nothing left untranslated
// except the names that stay the same in that language.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lang/text_manager.h"
#include "platform/resources.h"
#include "platform/xml.h"

namespace {

// The 248 keys of a complete file: the catalogue's and the title screen's
// (close_btn_txt belongs to both).
const std::set<std::string>& all_keys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> k;
#define TEXT_KEY(name) k.insert(#name);
#define POSITION_KEY(name, index) k.insert(#name);
#include "lang/text_keys.def"
#undef POSITION_KEY
#undef TEXT_KEY
#define TITLE_KEY(name, ...) k.insert(#name);
#include "lang/title_keys.def"
#undef TITLE_KEY
        return k;
    }();
    return keys;
}

struct LangFile {
    bool ok = false;
    std::string error;
    // Every element of a key, in file order: its "name" attribute, if any.
    std::map<std::string, std::vector<std::optional<std::string>>> elements;
};

LangFile parse(std::string_view resource) {
    LangFile f;
    auto text = ne::text_resource(resource);
    if (!text) {
        f.error = "not embedded";
        return f;
    }
    const auto& keys = all_keys();
    f.ok = ne::xml_visit(
        *text,
        [&](std::string_view element, std::optional<std::string_view> name) {
            std::string e(element);
            if (!keys.count(e)) return;
            f.elements[e].push_back(name ? std::optional<std::string>(std::string(*name)) : std::nullopt);
        },
        &f.error);
    return f;
}

const LangFile& english() {
    static const LangFile en = parse("Lang/EN");
    return en;
}

// The one text of a key, or nullopt when it is not there exactly once with
// its attribute (the completeness test reports those).
std::optional<std::string> text_of(const LangFile& f, const std::string& key) {
    auto it = f.elements.find(key);
    if (it == f.elements.end() || it->second.size() != 1) return std::nullopt;
    return it->second.front();
}

bool has_visible_text(const std::string& s) {
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return true;
    return false;
}

std::vector<std::string> lang_files() {
    std::vector<std::string> out;
    for (auto n : ne::resource_names())
        if (n.substr(0, 5) == "Lang/") out.emplace_back(n);
    return out;
}

std::string code_of(const std::string& resource) { return resource.substr(5); }

// Keys whose text may equal the English one. In every language: the coin's
// ticker and the made-up company names of the four stocks.
const std::set<std::string> kSameEverywhere = {"btc", "name_btc", "Infel", "Logist", "prod", "fin"};

// Per language: unit abbreviations (" t", " kg", " bbl"), punctuation ("!"),
// abbreviations such as "IT", and words the language writes exactly as
// English does ("Bank", "Menu", "April", "Total:", "Finance").
const std::map<std::string, std::set<std::string>>& same_as_english_allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"rus", {"Achieve_goals2"}},
        {"ukr", {"Achieve_goals2"}},
        {"DE", {"april", "august", "Banking", "barley_have", "bus_type_it", "cotton_have", "Gold",
          "Gold_have", "job_manager", "name_bank", "news_stagn", "november", "september", "steel_have",
          "sugar_have"}},
        {"GE", {"Achieve_goals2"}},
        {"TU", {"Achieve_goals2", "barley_have", "cotton_have", "Gold_have", "steel_have", "sugar_have"}},
        {"PL", {"_IT_text", "Achieve_goals2", "barley_have", "bus_type_it", "cotton_have", "Gold_have",
          "log_it_stock", "name_bank", "name_menu", "oil_have", "steel_have", "sugar_have"}},
        {"FR", {"_Fin_text", "_Prod_text", "barley_have", "bus_type_finance", "bus_type_production",
          "cotton_have", "Gold_have", "job_assist", "log_fin_stock", "log_prod_stock", "name_menu",
          "news_stagn", "oil_have", "steel_have", "sugar_have"}},
        {"ES", {"barley_have", "cotton_have", "Gold_have", "news_cris", "oil_have", "steel_have",
          "sugar_have", "Total"}},
        {"PT", {"Achieve_goals2", "barley_have", "cotton_have", "Gold_have", "job_supervis", "name_menu",
          "oil_have", "steel_have", "sugar_have", "Total"}},
        {"ID", {"Achieve_goals2", "april", "barley_have", "cotton_have", "Gold_have", "name_bank",
          "name_menu", "november", "september", "steel_have", "sugar_have", "Total"}},
        {"IT", {"barley_have", "cotton_have", "Gold_have", "name_menu", "oil_have", "steel_have",
          "sugar_have"}},
        {"UZ", {"_IT_text", "Achieve_goals2", "Banking", "barley_have", "bus_type_it", "cotton_have",
          "Gold_have", "log_it_stock", "name_bank", "steel_have", "sugar_have"}},
    };
    return allowed;
}

TEST(LanguageFiles, KeyListHas248Keys) { EXPECT_EQ(all_keys().size(), 248u); }

TEST(LanguageFiles, EveryLanguageIsEmbedded) {
    std::string missing;
    for (const auto& code : Text_manager::Lang())
        if (!ne::text_resource("Lang/" + code)) missing += " Lang/" + code;
    EXPECT_TRUE(missing.empty()) << "language files not embedded:" << missing;
}

class EachLanguageFile : public ::testing::TestWithParam<std::string> {};

TEST_P(EachLanguageFile, WellFormedWithEveryKeyOnceAndNonEmpty) {
    LangFile f = parse(GetParam());
    ASSERT_TRUE(f.ok) << GetParam() << " is not well-formed: " << f.error;
    std::string missing, repeated, no_attr, empty;
    for (const auto& key : all_keys()) {
        auto it = f.elements.find(key);
        if (it == f.elements.end()) {
            missing += " " + key;
            continue;
        }
        if (it->second.size() > 1) repeated += " " + key + "(x" + std::to_string(it->second.size()) + ")";
        for (const auto& v : it->second) {
            if (!v) no_attr += " " + key;
            else if (!has_visible_text(*v)) empty += " " + key;
        }
    }
    EXPECT_TRUE(missing.empty()) << GetParam() << " lacks:" << missing;
    EXPECT_TRUE(repeated.empty()) << GetParam() << " repeats:" << repeated;
    EXPECT_TRUE(no_attr.empty()) << GetParam() << " has no \"name\" attribute on:" << no_attr;
    EXPECT_TRUE(empty.empty()) << GetParam() << " has empty texts for:" << empty;
}

// The game joins these texts with numbers or other texts; a lost space runs
// the words together ("Cash:1,200").
// The twelve files measured against the English one.
class EachTranslation : public ::testing::TestWithParam<std::string> {};

TEST_P(EachTranslation, JoinedTextsKeepTheirEdgeSpaces) {
    LangFile f = parse(GetParam());
    ASSERT_TRUE(f.ok) << f.error;
    ASSERT_TRUE(english().ok);
    std::string lost;
    for (const auto& key : all_keys()) {
        auto en = text_of(english(), key);
        auto tr = text_of(f, key);
        if (!en || !tr || en->empty() || tr->empty()) continue;
        const std::string& t = *tr;
        if (en->front() == ' ' && t.front() != ' ') lost += " " + key + "(leading)";
        if (en->back() == ' ' && t.back() != ' ') lost += " " + key + "(trailing)";
    }
    EXPECT_TRUE(lost.empty()) << GetParam() << " lost the space the English text has at:" << lost;
}

TEST_P(EachTranslation, OnlyAllowedTextsSameAsEnglish) {
    const std::string code = code_of(GetParam());
    LangFile f = parse(GetParam());
    ASSERT_TRUE(f.ok) << f.error;
    ASSERT_TRUE(english().ok);
    const auto& allowed_all = same_as_english_allowed();
    auto al = allowed_all.find(code);
    static const std::set<std::string> none;
    const std::set<std::string>& allowed = al == allowed_all.end() ? none : al->second;

    std::string same, stale;
    for (const auto& key : all_keys()) {
        auto en = text_of(english(), key);
        auto tr = text_of(f, key);
        bool identical = en && tr && *en == *tr;
        bool ok_same = kSameEverywhere.count(key) || allowed.count(key);
        if (identical && !ok_same) same += "\n  " + key + " = \"" + *tr + "\"";
        if (!identical && allowed.count(key)) stale += " " + key;
    }
    EXPECT_TRUE(same.empty()) << GetParam() << " has texts identical to English (translate them, or allow them "
                              << "in same_as_english_allowed if the name stays the same):" << same;
    if (!stale.empty()) std::cout << "[ note ] " << GetParam() << " allowlist entries now translated:" << stale << "\n";
}

std::vector<std::string> translations() {
    std::vector<std::string> out;
    for (const auto& f : lang_files())
        if (f != "Lang/EN") out.push_back(f);
    return out;
}

std::string param_name(const ::testing::TestParamInfo<std::string>& i) { return code_of(i.param); }

INSTANTIATE_TEST_SUITE_P(Lang, EachLanguageFile, ::testing::ValuesIn(lang_files()), param_name);
INSTANTIATE_TEST_SUITE_P(Lang, EachTranslation, ::testing::ValuesIn(translations()), param_name);

}  // namespace
