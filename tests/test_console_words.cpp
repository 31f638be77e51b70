// A console line's words are split as a "C" locale stream splits them (the
// console did so through one, and scripts and fuzz inputs were written for it).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontends/console.h"

TEST(ConsoleWords, SplitAsAStreamSplits) {
    const std::string lines[] = {
        "",
        "   ",
        "frame",
        "  call  Logic.NextMove  ",
        "a\tb\nc\vd\fe\rf",
        "text\r",
        std::string("nul\0inside word", 15),
        "\x85next-line \xa0nbsp \xc2\xa0 \xe3\x80\x80ideographic",
        "\x1f\x1c\x1d\x1e not spaces in C",
        "press #3\t\t#4",
    };
    for (const std::string& line : lines) {
        std::vector<std::string> expected;
        std::istringstream in(line);
        std::string w;
        while (in >> w) expected.push_back(w);
        EXPECT_EQ(ne::console_words(line), expected) << line;
    }
}
