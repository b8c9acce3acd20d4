/*
 * Draws from two equally seeded generators in lockstep, checking that paired results match exactly
 * and stay in bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

TEST(Random, SameSeedSameDrawsAndBoundsHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Value();
        // Every draw from a needs the same draw from b, or later comparisons could fall out of
        // step.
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
        // Unlike the integer overload, the float check accepts the upper bound itself.
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives the lower bound
}
