/*
 * Checks how numbers become text and come back: grouped integers, floats in a short general form,
 * and the parsers for integers, floats and bools. The inputs are literals held against exact
 * results, and a parser's refusal shows as a result that tests false. The tests share no state, so
 * they need no order.
 */
#include <gtest/gtest.h>

#include "platform/numfmt.h"

TEST(NumberTexts, GroupedPattern) {
    struct Case {
        int64_t v;
        const char* grouped;
        const char* grouped0;
    } cases[] = {
        {0, "", "0"},          {7, "7", "7"},
        {999, "999", "999"},   {1000, "1,000", "1,000"},
        {-1750, "-1,750", "-1,750"}, {1234567, "1,234,567", "1,234,567"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
    };
    // In this table the two formatters differ at 0 alone: one gives an empty text, the other "0".
    // INT64_MIN is the edge case of the sign, since its positive counterpart does not fit in
    // int64_t.
    for (const auto& c : cases) {
        EXPECT_EQ(ne::fmt_group(c.v), c.grouped) << c.v;
        EXPECT_EQ(ne::fmt_group0(c.v), c.grouped0) << c.v;
    }
}

TEST(NumberTexts, FloatGeneralForm) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {
        {0.105f * 100, "10.5"}, {0.015f * 100, "1.5"},  {0.175f * 100, "17.5"},  {0.245f * 100, "24.5"},
        {25.0f, "25"},          {12345678.f, "1.234568E+07"}, {0.00001f, "1E-05"}, {1234567.f, "1234567"},
        {0.0001f, "0.0001"},    {-2.5f, "-2.5"},         {0.1f, "0.1"},          {87.5f, "87.5"},
    };
    // Seven significant digits are kept, so 12345678 rounds to 1.234568E+07 while 1234567 stays
    // plain.
    for (const auto& c : cases) EXPECT_EQ(ne::fmt_float(c.v), c.text);
}

TEST(NumberTexts, Parsing) {
    EXPECT_EQ(ne::parse_int(" -42 "), -42);
    EXPECT_EQ(ne::parse_int("+7"), 7);
    EXPECT_FALSE(ne::parse_int("1,000"));
    EXPECT_FALSE(ne::parse_int("12.0"));
    EXPECT_FALSE(ne::parse_int(""));
    EXPECT_FALSE(ne::parse_int("99999999999999999999"));
    EXPECT_EQ(ne::parse_int("9223372036854775807"), INT64_MAX);
    EXPECT_FALSE(ne::parse_int("9223372036854775808"));
    EXPECT_EQ(ne::parse_int("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(ne::parse_int("-9223372036854775809"));
    // Ten above the maximum: the last digit is again 7, so the overflow has to be noticed in the
    // digits before it.
    EXPECT_FALSE(ne::parse_int("9223372036854775817"));
    // White space is the "C" locale's six bytes, nothing else.
    EXPECT_EQ(ne::parse_int("\t\v\f\r\n 5 \n\t"), 5);
    // The literal is in two parts because "\x1c5" would be read as one hex escape.
    EXPECT_FALSE(ne::parse_int("\x1c" "5"));
    EXPECT_FALSE(ne::parse_int("5\xA0"));
    EXPECT_FALSE(ne::parse_int("\x08" "5"));
    EXPECT_FALSE(ne::parse_i32("2147483648"));
    EXPECT_EQ(ne::parse_i32("-2147483648"), INT32_MIN);
    // Reading back gives the rounded 12345680, not the 12345678 that was formatted above.
    EXPECT_EQ(ne::parse_float("1.234568E+07"), 12345680.f);
    EXPECT_EQ(ne::parse_float("1,000.5"), 1000.5f);
    EXPECT_EQ(ne::parse_float(" 0.1 "), 0.1f);
    EXPECT_FALSE(ne::parse_float("abc"));
    EXPECT_FALSE(ne::parse_float("1e"));
    EXPECT_EQ(ne::parse_bool(" TRUE "), true);
    EXPECT_EQ(ne::parse_bool("false"), false);
    EXPECT_FALSE(ne::parse_bool("1"));
}
