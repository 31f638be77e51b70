// The random source: one value per draw, scripted values first.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

// The game's own twister must give the standard engine's numbers: every seed
// of every saved game and lab run depends on it. Seeds at the edges, and far
// past several refills of the state (312 words each).
TEST(RandomSource, TheTwisterGivesTheStandardEnginesNumbers) {
    const uint64_t seeds[] = {0, 1, 5, 5489, 0x7fffffffffffffffu, 0xffffffffffffffffu, 0x9e3779b97f4a7c15u};
    for (uint64_t seed : seeds) {
        std::mt19937_64 standard(seed);
        ne::Twister64 own(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(own(), standard()) << "seed " << seed << ", draw " << i;
        // Seeding again starts over, in the middle of a state as at its start.
        standard.seed(seed + 1);
        own.seed(seed + 1);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(own(), standard()) << "reseeded " << seed << ", draw " << i;
    }
    std::mt19937_64 standard;
    ne::Twister64 own;
    for (int i = 0; i < 400; ++i) ASSERT_EQ(own(), standard()) << "default seed, draw " << i;
}
