#include "forms/model/CKWB_Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

TEST(CKWB_MathTest, RoundsAsPercentZeroFShowsTheValue)
{
    const struct {
        float value;
        int rounded;
    } cases[] = {
        {0.0f, 0},
        {0.4f, 0},
        {0.5f, 0},  // an exact half goes to the even neighbour
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {2.51f, 3},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {-2.6f, -3},
        {1234.49f, 1234},
        {99999.5f, 100000},
        {16777217.0f, 16777216},  // the float nearest to it: single precision has 24 bits
        {2147483520.0f, 2147483520},  // the largest float below 2^31
    };
    CKWB_Math math;
    for (const auto& c : cases)
        EXPECT_EQ(math.Round(c.value), c.rounded) << c.value;
}

TEST(CKWB_MathTest, ValuesOutsideTheRangeOfIntGiveItsNearestEnd)
{
    CKWB_Math math;
    EXPECT_EQ(math.Round(2147483648.0f), INT_MAX);
    EXPECT_EQ(math.Round(-2147483648.0f), INT_MIN);
    EXPECT_EQ(math.Round(-3.0e9f), INT_MIN);
    EXPECT_EQ(math.Round(std::numeric_limits<float>::max()), INT_MAX);
    EXPECT_EQ(math.Round(std::numeric_limits<float>::lowest()), INT_MIN);
    // Printed without digits, read back as nothing.
    EXPECT_EQ(math.Round(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(math.Round(std::numeric_limits<float>::infinity()), 0);
}
