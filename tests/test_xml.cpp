// The XML reader under the language files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml.h"

TEST(XmlReader, RejectsWhatIsNotWellFormed) {
    const char* bad[] = {"<a/><b/>", "x<a/>", "<a/>tail", "<a x='1' x='2'/>", "", "<a>", "<a></b>"};
    for (const char* text : bad) {
        int visited = 0;
        EXPECT_FALSE(ne::xml_visit(text, [&](std::string_view, std::optional<std::string_view>) { ++visited; })) << text;
        // Nothing may be reported even when the fault comes late: "<a/><b/>" starts with a sound
        // element, yet its count stays 0.
        EXPECT_EQ(visited, 0) << text;
    }
    std::vector<std::string> seen;
    // The declaration and the comment are not visited, a parent comes before its children, and
    // &#10; arrives as a real newline. Without a name attribute there is no value, shown as "-".
    EXPECT_TRUE(ne::xml_visit("<?xml version='1.0'?>\n<!-- c --><r name='0'><k name='a&#10;b'/><j/></r>\n",
                              [&](std::string_view n, std::optional<std::string_view> v) {
                                  seen.push_back(std::string(n) + "=" + (v ? std::string(*v) : "-"));
                              }));
    EXPECT_EQ(seen, (std::vector<std::string>{"r=0", "k=a\nb", "j=-"}));
}
