/*
 * Pins down the seeded generator behind Random: the exact sequence for a seed, the bounds of its
 * draws, and how evenly they spread. Random is used through static calls that share one state, so
 * each test calls InitState before it draws and does not depend on the tests run earlier. Fixed
 * seeds also make the statistical checks repeatable, since the same code gives the same counts on
 * each run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <map>
#include <vector>

#include "tests/support/CaseName.h"

namespace engine {
namespace {

// Takes 200 rounds of an int, a ranged float and a unit value, so comparing two results covers all
// three kinds of draw and their interleaving. The ints, -50 to 49, convert to float exactly.
std::vector<float> Draws(int seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) {
        out.push_back(static_cast<float>(Random::Range(-50, 50)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
    EXPECT_NE(Draws(0), Draws(-1));
}

// Pinned outputs: the algorithm and the mappings are the game's own, so these must hold on
// every compiler and standard library. A change here changes every seeded sequence.
TEST(Random, SequenceForASeedIsPinned) {
    Random::InitState(12345);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{538, 581, 478, 941, 295, 117}));

    Random::InitState(12345);
    // The same seed replays the same draws through another mapping: 0.538890779 of the span 0 to
    // 1000 is the 538 above, and 0.581685722 is the 581.
    EXPECT_EQ(Random::value(), 0.538890779f);
    EXPECT_EQ(Random::value(), 0.581685722f);

    Random::InitState(-7);
    EXPECT_EQ(Random::Range(-2.5f, 10.0f), 2.42125869f);
    EXPECT_EQ(Random::Range(-2.5f, 10.0f), 1.91652131f);
}

struct IntRange {
    int min, max;
    int lowest, highest;  // the bounds every draw must respect
};

void PrintTo(const IntRange& c, std::ostream* os) { *os << "from " << c.min << " to " << c.max; }

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInsideItsBounds) {
    const IntRange& r = GetParam();
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(r.min, r.max);
        ASSERT_GE(v, r.lowest);
        ASSERT_LE(v, r.highest);
    }
}

// The last row has a span of 2^32 - 1, which a signed int subtraction of max and min cannot hold.
INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         ::testing::Values(IntRange{0, 1, 0, 0},            // the top is excluded
                                           IntRange{5, 5, 5, 5},            // empty: min
                                           IntRange{7, 3, 7, 7},            // reversed: min
                                           IntRange{-3, 3, -3, 2},
                                           IntRange{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
                                           IntRange{INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
                                           IntRange{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}),
                         lumora_test::PrintedName());

TEST(Random, IntRangeReachesEveryValueEvenly) {
    Random::InitState(3);
    std::map<int, int> counts;
    // 60000 draws over the six values -3 to 2 should give about 10000 each; the limits leave 10
    // percent either way.
    for (int i = 0; i < 60000; ++i) ++counts[Random::Range(-3, 3)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 2);
    for (auto [value, count] : counts) {
        EXPECT_GT(count, 9000) << value;
        EXPECT_LT(count, 11000) << value;
    }
}

// A span that does not divide 2^32 must still be uniform: with a plain modulo, the first third
// of a 3 * 2^30 span would take half of the draws.
TEST(Random, WideIntRangeIsNotBiased) {
    Random::InitState(5);
    const int firstThirdEnd = INT_MIN + (1 << 30);
    const int n = 60000;
    int inFirstThird = 0;
    // The span is 3 * 2^30, so about 20000 draws belong below firstThirdEnd. The limits are 18600
    // and 21600, well short of the 30000 a plain modulo would give.
    for (int i = 0; i < n; ++i) inFirstThird += Random::Range(INT_MIN, 1 << 30) < firstThirdEnd;
    EXPECT_GT(inFirstThird, n * 31 / 100);
    EXPECT_LT(inFirstThird, n * 36 / 100);
}

// Unlike in the int ranges, max itself is an allowed result, and a reversed pair covers the same
// interval instead of collapsing to min.
struct FloatRange {
    float min, max;
    float lowest, highest;
};

void PrintTo(const FloatRange& c, std::ostream* os) { *os << "from " << c.min << " to " << c.max; }

class RandomFloatRange : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatRange, StaysInsideItsBounds) {
    const FloatRange& r = GetParam();
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(r.min, r.max);
        ASSERT_GE(v, r.lowest);
        ASSERT_LE(v, r.highest);
    }
}

// For -FLT_MAX to FLT_MAX, max - min overflows to infinity in float, yet each draw must still come
// out finite.
INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRange,
                         ::testing::Values(FloatRange{0, 1, 0, 1},
                                           FloatRange{2, 2, 2, 2},
                                           FloatRange{5, -5, -5, 5},  // either order
                                           FloatRange{0.1f, 0.3f, 0.1f, 0.3f},
                                           FloatRange{-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
                                           FloatRange{1e-30f, 2e-30f, 1e-30f, 2e-30f}),
                         lumora_test::PrintedName());

TEST(Random, ValueCoversTheUnitInterval) {
    Random::InitState(21);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace engine
