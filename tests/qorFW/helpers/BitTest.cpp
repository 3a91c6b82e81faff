#include "qorFW/bit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/LogCapture.h"

namespace {

using qorFW::bit;

std::string digitsText(const bit::Digits& digits) {
    std::string text;
    for (const auto d : digits) {
        text.push_back(static_cast<char>('0' + d));
    }
    return text;
}

TEST(Bit, PowersRunFromTheTopBitDown) {
    EXPECT_EQ(bit::data32.front(), 2147483648U);
    EXPECT_EQ(bit::data32[30], 2U);
    EXPECT_EQ(bit::data32.back(), 1U);
}

TEST(Bit, BinaryFormOfEdgeOperands) {
    struct Case {
        double number;
        std::string digits;
    };
    const Case cases[] = {
        {0, std::string(32, '0')},
        {5, std::string(29, '0') + "101"},
        {5.7, std::string(29, '0') + "101"},
        {-1, std::string(32, '0')},
        {2147483648.0, "1" + std::string(31, '0')},
        {4294967295.0, std::string(32, '1')},
        {4294967296.0, std::string(32, '1')},
        {1e300, std::string(32, '1')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digitsText(bit::d2b(c.number)), c.digits) << c.number;
    }
    EXPECT_EQ(bit::b2d(bit::d2b(4294967296.0)), 4294967295U);
    EXPECT_EQ(bit::b2d(bit::d2b(123456789.0)), 123456789U);
}

TEST(Bit, Operations) {
    using Binary = std::function<std::uint32_t(double, double)>;
    struct Case {
        const char* name;
        Binary op;
        double a;
        double b;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"xor", bit::_xor, 5, 3, 6},
        {"xor", bit::_xor, 4294967295.0, 1, 4294967294U},
        {"xor", bit::_xor, -5, 3, 3},
        {"and", bit::_and, -1, 7, 0},
        {"and", bit::_and, 12, 10, 8},
        {"and", bit::_and, 5e12, 4294967295.0, 4294967295U},
        {"or", bit::_or, 12, 3.9, 15},
        {"rshift", bit::_rshift, 2147483649.0, 1, 1073741824U},
        {"rshift", bit::_rshift, 5, 0, 0},
        {"rshift", bit::_rshift, 4294967295.0, 31, 1},
        {"rshift", bit::_rshift, 4294967295.0, 32, 0},
        {"rshift", bit::_rshift, 8, -1, 0},
        {"lshift", bit::_lshift, 5, 0, 0},
        {"lshift", bit::_lshift, 3, 31, 2147483648U},
        {"lshift", bit::_lshift, 1, 32, 0},
        {"lshift", bit::_lshift, 4294967295.0, 4, 4294967280U},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.op(c.a, c.b), c.result) << c.name << "(" << c.a << ", " << c.b << ")";
    }
    EXPECT_EQ(bit::_not(0), 4294967295U);
    EXPECT_EQ(bit::_not(-7), 4294967295U);
    EXPECT_EQ(bit::_not(4294967295.0), 0U);
}

TEST(Bit, PrintWritesTheDigitsAsOneLine) {
    testing_support::LogCapture log;
    bit::print(bit::d2b(6));
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].find(std::string(29, '0') + "110"), std::string::npos);
}

}  // namespace
