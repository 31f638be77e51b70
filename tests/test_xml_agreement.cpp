// The desktop's XML reader takes and refuses what the browser's does. The
// table is shared with the browser tests, which put it through the web build.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/xml.h"

namespace {

bool reads(std::string_view text, std::string* why = nullptr) {
    return ne::xml_visit(text, [](std::string_view, std::optional<std::string_view>) {}, why);
}

TEST(XmlAgreement, TheSharedTableOfCases) {
    std::ifstream f(std::string(NESTEGG_SOURCE_DIR) + "/tests/xml_cases.json");
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    auto cases = nlohmann::json::parse(ss.str());
    ASSERT_GT(cases.size(), 40u);
    for (const auto& c : cases) {
        std::string text = c["text"].get<std::string>(), why;
        EXPECT_EQ(reads(text, &why), c["ok"].get<bool>()) << text << " (" << why << ")";
        if (!c["ok"].get<bool>()) {
            EXPECT_FALSE(why.empty()) << text;
        }
    }
}

// Bytes a browser never hands its parser as they are (it decodes them first):
// refused here, and refused by the page before they reach the module.
TEST(XmlAgreement, BytesThatAreNoUtf8TextAreRefused) {
    const std::string bad[] = {
        "<a>\xff</a>",              // no UTF-8 at all
        "<a>\xc0\xaf</a>",          // an overlong "/"
        "<a>\xed\xa0\x80</a>",      // a surrogate
        "<a>\xf4\x90\x80\x80</a>",  // beyond U+10FFFF
        "<a name='\xe2\x82'/>",     // cut short
        std::string("<a>\0</a>", 8),
    };
    for (const auto& t : bad) EXPECT_FALSE(reads(t)) << t;
    EXPECT_TRUE(reads("<a name='\xe1\x83\x90\xca\xbb'/>"));  // Georgian and U+02BB
}

TEST(XmlAgreement, DeepNestingStaysCheap) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<p:a xmlns:p='u'>";
    for (int i = 0; i < 100000; ++i) deep += "</p:a>";
    EXPECT_TRUE(reads(deep));
}

}  // namespace
