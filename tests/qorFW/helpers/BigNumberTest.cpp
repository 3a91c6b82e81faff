#include "extensions/BigNumber.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using namespace extensions;

constexpr std::int64_t kMax = 4294967295;

void expectHalves(const BigNumber& value, std::int64_t l, std::int64_t h) {
    EXPECT_EQ(value.l, l);
    EXPECT_EQ(value.h, h);
}

TEST(BigNumber, MakingAndReading) {
    expectHalves(i64(7), 7, 0);
    expectHalves(i64_ax(2, 3), 3, 2);
    EXPECT_EQ(i64u(-1), kMax);
    EXPECT_EQ(i64u(4294967296), 0);
    EXPECT_EQ(i64u(5), 5);
    EXPECT_EQ(i64_toInt(i64_ax(1, 0)), qor::Value(4294967296LL));
    EXPECT_EQ(i64_toInt(i64_ax(2097151, kMax)), qor::Value(9007199254740991LL));
    EXPECT_EQ(i64_toInt(i64_ax(2147483647, kMax)), qor::Value(INT64_MAX));
    // Past 63 bits the value is a double.
    EXPECT_DOUBLE_EQ(i64_toInt(i64_ax(kMax, kMax)).asNumber(), 18446744073709551615.0);
    const BigNumber a = i64_ax(5, 6);
    const BigNumber copy = i64_clone(a);
    EXPECT_EQ(copy, a);
    EXPECT_NE(&copy, &a);
}

TEST(BigNumber, AddAndSubtractCarryBetweenHalves) {
    expectHalves(i64_add(i64_ax(0, kMax), i64(1)), 0, 1);
    expectHalves(i64_add(i64_ax(3, kMax), i64_ax(4, kMax)), kMax - 1, 8);
    // A carry out of the high half is kept, not wrapped.
    expectHalves(i64_add(i64_ax(kMax, kMax), i64(1)), 0, 4294967296);
    expectHalves(i64_neg(i64(0)), 0, 4294967296);
    expectHalves(i64_neg(i64(1)), kMax, kMax);
    const BigNumber minusOne = i64_sub(i64(0), i64(1));
    expectHalves(minusOne, kMax, -1);
    EXPECT_EQ(i64_toInt(minusOne), qor::Value(-1));
    expectHalves(i64_sub(i64_ax(1, 0), i64(1)), kMax, 0);
}

TEST(BigNumber, BitwiseOperationsWorkOnEachHalf) {
    const BigNumber a = i64_ax(0xF0F0F0F0, 0x0000FFFF);
    const BigNumber b = i64_ax(0xFF00FF00, 0xFFFF0000);
    expectHalves(i64_and(a, b), 0, 0xF000F000);
    expectHalves(i64_or(a, b), kMax, 0xFFF0FFF0);
    expectHalves(i64_xor(a, b), kMax, 0x0FF00FF0);
    expectHalves(i64_not(a), 0xFFFF0000, 0x0F0F0F0F);
}

TEST(BigNumber, Multiples) {
    struct Case {
        BigNumber value;
        std::int64_t count;
        BigNumber product;
    };
    const BigNumber a = i64_ax(1, 2147483648);
    const Case cases[] = {
        {a, INT64_MIN, a},
        {a, 0, a},
        {a, 1, a},
        {a, 2, i64_ax(3, 0)},
        {a, 3, i64_ax(4, 2147483648)},
        // Counts no loop would get through, exact.
        {i64(kMax), 4294967297, i64_ax(kMax, kMax)},
        {i64(1), INT64_MAX, i64_ax(2147483647, kMax)},
        {i64_ax(1, 0), INT64_MAX, i64_ax(INT64_MAX, 0)},
        // Minus one (from a subtraction) times three.
        {i64_ax(-1, kMax), 3, i64_ax(-1, kMax - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const auto product = i64_by(c.value, c.count);
        ASSERT_TRUE(product);
        EXPECT_EQ(*product, c.product);
    }
}

TEST(BigNumber, MultiplesAreTheRepeatedSums) {
    for (const BigNumber& a : {i64(kMax), i64_ax(7, 4000000000), i64_ax(-1, kMax), i64(0)}) {
        BigNumber sum = a;
        for (std::int64_t n = 2; n <= 40; ++n) {
            sum = i64_add(sum, a);
            EXPECT_EQ(i64_by(a, n), sum) << a.h << ":" << a.l << " times " << n;
        }
    }
}

TEST(BigNumber, MultiplesOutsideSixtyFourBitsAreRefused) {
    testing_support::LogCapture log;
    EXPECT_FALSE(i64_by(i64_ax(2, 0), INT64_MAX));
    EXPECT_FALSE(i64_by(i64_ax(INT64_MAX, kMax), 2));
    EXPECT_TRUE(log.contains("i64_by: 9223372036854775807 times the high half 2 leaves 64 bits"));
    EXPECT_FALSE(i64_by(i64_ax(0, -1), 2));
    EXPECT_FALSE(i64_by(i64_ax(0, 4294967296), 2));
    EXPECT_TRUE(log.contains("i64_by: the low half 4294967296 is refused"));
}

TEST(BigNumber, Shifts) {
    struct Case {
        bool left;
        BigNumber value;
        int count;
        BigNumber result;
    };
    const Case cases[] = {
        {true, i64(1), 0, i64(1)},
        {true, i64(1), 32, i64_ax(1, 0)},
        {true, i64(1), 63, i64_ax(2147483648, 0)},
        {true, i64_ax(1, 0x80000001), 1, i64_ax(3, 2)},
        {true, i64_ax(kMax, kMax), 4, i64_ax(kMax, kMax - 15)},
        {true, i64(kMax), 40, i64_ax(0xFFFFFF00, 0)},
        {false, i64_ax(1, 0), 32, i64(1)},
        {false, i64_ax(1, 0), 0, i64_ax(1, 0)},
        {false, i64_ax(3, 2), 1, i64_ax(1, 0x80000001)},
        {false, i64_ax(kMax, kMax), 63, i64(1)},
        {false, i64_ax(kMax, kMax), 36, i64(0x0FFFFFFF)},
    };
    for (const auto& c : cases) {
        const BigNumber got = c.left ? i64_lshift(c.value, c.count) : i64_rshift(c.value, c.count);
        EXPECT_EQ(got, c.result) << (c.left ? "lshift " : "rshift ") << c.count;
    }
}

TEST(BigNumber, ComparisonsTakeTheHighHalfFirst) {
    const BigNumber big = i64_ax(1, 0);
    const BigNumber small = i64_ax(0, kMax);
    EXPECT_TRUE(i64_gt(big, small));
    EXPECT_TRUE(i64_ge(big, small));
    EXPECT_FALSE(i64_lt(big, small));
    EXPECT_TRUE(i64_le(small, big));
    EXPECT_TRUE(i64_ge(big, i64_clone(big)));
    EXPECT_TRUE(i64_le(big, i64_clone(big)));
    EXPECT_FALSE(i64_gt(big, i64_clone(big)));
    EXPECT_TRUE(i64_eq(big, i64_ax(1, 0)));
    EXPECT_TRUE(i64_ne(big, i64_ax(1, 1)));
    EXPECT_TRUE(i64_ne(big, i64_ax(0, 0)));
    EXPECT_FALSE(i64_ne(small, i64_ax(0, kMax)));
}

}  // namespace
