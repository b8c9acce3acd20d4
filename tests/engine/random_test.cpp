#include <gtest/gtest.h>

#include "engine/core/random.h"

TEST(Random, SameSeedSameDrawsAndBoundsHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const int r = a.Range(3, 6);
        EXPECT_EQ(r, b.Range(3, 6));
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);  // upper bound excluded
        const float f = a.Range(-2.0f, 2.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 2.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives the lower bound
}

#if defined(__GLIBCXX__)
#include <limits>
#include <random>

// The integer ranges are the game's own code, so that every platform draws the same numbers;
// with libstdc++ they are the very numbers its uniform_int_distribution drew before, so the
// desktop's runs (and the balance measured on them) are unchanged. The spans run from one to
// the whole of int, where most draws are thrown back.
TEST(Random, IntegerRangesDrawWhatLibstdcxxDrewFromTheSameGenerator) {
    const std::pair<int, int> ranges[] = {{0, 2}, {3, 6}, {-5, 5}, {0, 7}, {0, 1000}, {1, 1 << 30},
                                          {0, (1 << 30) + 7}, {-(1 << 30), (1 << 30) + 1},
                                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (uint32_t seed : {1u, 7u, 123456789u}) {
        engine::Random ours(seed);
        std::mt19937 theirs(seed);
        for (int i = 0; i < 20000; ++i) {
            const auto [lo, hi] = ranges[i % std::size(ranges)];
            std::uniform_int_distribution<int> d(lo, hi - 1);
            ASSERT_EQ(ours.Range(lo, hi), d(theirs)) << "seed " << seed << ", draw " << i << ", [" << lo << ", " << hi << ")";
        }
    }
}
#endif

// Each number of a small span comes up about as often as the others (20,000 draws of 7: about
// 2,857 each; a fair die stays within 10 % of that far beyond any seed's luck).
TEST(Random, IntegerRangesAreEven) {
    engine::Random r(5);
    int counts[7] = {};
    for (int i = 0; i < 20000; ++i) ++counts[r.Range(10, 17) - 10];
    for (int c : counts) {
        EXPECT_GT(c, 2571);
        EXPECT_LT(c, 3143);
    }
}
