// The random source: one value per draw, scripted values first.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.h"

TEST(RandomSource, ScriptedValuesComeFirstThenTheGenerator) {
    ne::Random r(5);
    r.queue(0.25f);
    r.queue(1.0f);
    r.queue(0.0f);
    EXPECT_EQ(r.value(), 0.25f);
    EXPECT_EQ(r.range(-0.2f, 0.21f), -0.2f + (0.21f + 0.2f) * 1.0f);  // one value fixes the draw
    EXPECT_EQ(r.range(1.0f, 3.0f), 1.0f);
    EXPECT_EQ(r.draws(), 3u);
    ne::Random same(5);
    for (int i = 0; i < 100; ++i) {
        float v = r.value();
        ASSERT_EQ(v, same.value());  // a seed replays the game
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomSource, OutOfRangeScriptedValuesAreHeldToTheUnitInterval) {
    ne::Random r;
    r.queue(-1.0f);
    r.queue(2.0f);
    r.queue(NAN);
    EXPECT_EQ(r.value(), 0.0f);
    EXPECT_EQ(r.value(), 1.0f);
    EXPECT_EQ(r.value(), 0.0f);
}
