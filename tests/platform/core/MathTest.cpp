/*
 * Pins down exact results of the math and time helpers: rounding, number and clock formats,
 * angles, seeded random draws, curves and day numbers. The tests use fixed inputs and share no
 * state or fixture.
 */
#include <gtest/gtest.h>

#include "platform/math/Curve.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"

using namespace game;

// A tie goes to the even neighbour, so 8.5 gives 8 and 5.5 gives 6. A value too large for an int
// is held at INT32_MAX, and NaN becomes 0.
TEST(MathTest, RoundingTiesToEvenAndTruncation) {
    struct Case {
        double in;
        int round, trunc;
    } cases[] = {{8.5, 8, 8}, {5.5, 6, 5}, {-2.5, -2, -2}, {-2.6, -3, -2}, {0.49, 0, 0}, {1e12, INT32_MAX, INT32_MAX}};
    for (auto c : cases) {
        EXPECT_EQ(mathf::roundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(mathf::truncToInt(c.in), c.trunc) << c.in;
    }
    EXPECT_EQ(mathf::roundToInt(NAN), 0);
}

TEST(MathTest, NumberFormats) {
    EXPECT_EQ(mathf::formatN0(1234567.4), "1,234,567");
    EXPECT_EQ(mathf::formatN0(-1000), "-1,000");
    EXPECT_EQ(mathf::formatN0(999), "999");
    EXPECT_EQ(mathf::formatWhole(2.5), "2");
    EXPECT_EQ(mathf::formatWhole(-0.4), "0");
    EXPECT_EQ(mathf::formatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(mathf::formatPadded(7, 2), "07");
    EXPECT_EQ(mathf::formatClock(65), "01:05");
    EXPECT_EQ(mathf::formatClock(3725), "1:02:05");
}

TEST(MathTest, AnglesAndQuaternions) {
    EXPECT_NEAR(Quat::euler(-90).eulerZ(), 270, 1e-3);
    EXPECT_NEAR((Quat::euler(30) * Quat::euler(50)).eulerZ(), 80, 1e-3);
    Vec2 r = Quat::euler(90) * Vec2{1, 0};
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
    // The signed shortest way from the first angle to the second: 350 to 10 passes through 0, so
    // it is 20 and not -340.
    EXPECT_NEAR(mathf::deltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(mathf::deltaAngle(10, 350), -20, 1e-4);
    EXPECT_NEAR(mathf::repeat(-30, 360), 330, 1e-4);
}

TEST(MathTest, RandomRangesAndSeeding) {
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3)) << "same seed, same draws";
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer top is exclusive";
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = a.range(1.f, 2.f);
        // The result is dropped, but the draw keeps b level with a; without it the next integer
        // comparison would fall at different points of the sequence.
        b.range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(MathTest, CurveEvaluatesKeysAndClamps) {
    Curve c = Curve::linearKeys({{0, 0}, {1, 10}, {2, 0}});
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.evaluate(3), 0);
    // The keys span 0 to 2, so with looping 2.5 maps back to 0.5, halfway between the values 0 and
    // 10.
    c.postWrap = CurveWrap::Loop;
    EXPECT_FLOAT_EQ(c.evaluate(2.5f), 5);
}

TEST(MathTest, DayNumbersCountCalendarDays) {
    // Two minutes apart but on either side of midnight, so the day numbers differ by one.
    DateTime a{2026, 12, 31, 23, 59, 0}, b{2027, 1, 1, 0, 1, 0};
    EXPECT_EQ(b.dayNumber() - a.dayNumber(), 1);
    DateTime epoch{1970, 1, 1};
    EXPECT_EQ(epoch.dayNumber(), 0);
    DateTime leap{2028, 3, 1}, feb{2028, 2, 28};
    EXPECT_EQ(leap.dayNumber() - feb.dayNumber(), 2);
}
