#include "qorFW/BaseFunctions/Formatting.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace {

using qor::Value;
using namespace qorFW;

struct AmountCase {
    Value amount;
    Value text;
};

TEST(Formatting, NumberChangeComparesWithAbove) {
    const AmountCase cases[] = {
        {123456789, "1亿"}, {100000000, "10000万"}, {100000001, "1亿"}, {10001, "1万"},
        {10000, "10000"},   {-25000, "-2万"},       {12.5, "12.5"},     {-12.5, "-12.5"},
        {"150000", "15万"}, {"abc", "abc"},         {199999999, "1亿"}, {0, "0"},
        {Value(), Value()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberChange(c.amount), c.text) << c.amount.toText();
    }
}

TEST(Formatting, NumberToWan) {
    const std::pair<double, std::string> cases[] = {
        {100001, "10万"}, {100000, "100000"}, {99999.9, "99999"}, {1234567, "123万"}, {0, "0"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(NumberToWan(amount), text) << amount;
    }
}

TEST(Formatting, GetMoneyShortStringCutsInWholeNumbers) {
    const AmountCase cases[] = {
        {123456789, "1.23亿"},
        {12345678, "1.23千万"},
        {1500000, "1.5百万"},
        // Floating-point arithmetic would give 1.14 here.
        {1150000, "1.15百万"},
        {1010000, "1.01百万"},
        {10000, "1万"},
        {10099, "1万"},
        {99999999, "9.99千万"},
        {100000000, "1亿"},
        {999999999999.0, "9999.99亿"},
        {29000000, "2.9千万"},
        {12345.67, "1.23万"},
        {9999, 9999},
        {"9999", "9999"},
        {"1150000", "1.15百万"},
        {-20000, -20000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetMoneyShortString(c.amount), c.text) << c.amount.toText();
    }
    EXPECT_TRUE(GetMoneyShortString(9999).isNumber());
}

TEST(Formatting, GetFormatMoneyStrSwitchesAtAMillion) {
    EXPECT_EQ(getFormatMoneyStr(1234567), "123w");
    EXPECT_EQ(getFormatMoneyStr(1000000), "100w");
    EXPECT_EQ(getFormatMoneyStr(999999), "999999");
}

TEST(Formatting, ToMonetaryGroupsCharactersFromTheEnd) {
    testing_support::LogCapture log;
    EXPECT_EQ(toMonetary(1234567), "1,234,567");
    EXPECT_TRUE(log.contains("toMonetary:1234567"));
    EXPECT_EQ(toMonetary(123), "123");
    EXPECT_EQ(toMonetary(123456), "123,456");
    EXPECT_EQ(toMonetary("-123"), "-,123");
    EXPECT_EQ(toMonetary(-1234.5), "-,123,4.5");
    EXPECT_EQ(toMonetary(Value()), "");
    EXPECT_TRUE(log.contains("has error toMonetary, num is error type"));
}

TEST(Formatting, Tostring64WritesPlainDigits) {
    testing_support::LogCapture log;
    const AmountCase cases[] = {
        {1234567890123LL, "1234567890123"},
        {1000000000, "1000000000"},
        {1000000001, "1000000001"},
        {42, "42"},
        {42.9, "42"},
        {9007199254740993LL, "9007199254740993"},
        {9007199254740992.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {-5, "-5"},
        {"0012", "0012"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tostring64(c.amount), c.text.asText()) << c.amount.toText();
    }
    EXPECT_EQ(tostring64(true), "0");
    EXPECT_TRUE(log.contains("has error tostring64, num is not number"));
}

TEST(Formatting, Sizes) {
    EXPECT_EQ(formatSize(1500000000), "1.500G");
    EXPECT_EQ(formatSize(2500000), "2.50M");
    EXPECT_EQ(formatSize(1500), "1.5K");
    EXPECT_EQ(formatSize(1000), "1000");
    EXPECT_EQ(formatSize(1000000), "1000.0K");
    EXPECT_EQ(formatSizeK(1500, false), "1.5");
    EXPECT_EQ(formatSizeK(1500, true), "1.5K");
}

TEST(Formatting, RoundAndBits) {
    EXPECT_EQ(qorFW::round(2.5), 3);
    EXPECT_EQ(qorFW::round(-2.5), -2);
    EXPECT_EQ(qorFW::round(2.4), 2);
    EXPECT_DOUBLE_EQ(qorFW::round(1.2345, 2), 1.23);
    EXPECT_EQ(unsigned_ten2two(6), Value("110"));
    EXPECT_EQ(unsigned_ten2two(1), Value("1"));
    EXPECT_EQ(unsigned_ten2two(4294967296.0), Value("1" + std::string(32, '0')));
    EXPECT_EQ(unsigned_ten2two(0), Value(0));
    EXPECT_EQ(unsigned_ten2two(-3), Value(-3));
    EXPECT_EQ(unsigned_ten2two(2.5), Value(2.5));
    struct AndCase {
        double a;
        double b;
        double value;
        std::string digits;
    };
    const AndCase cases[] = {
        {12, 10, 8, "1000"},
        {5, 12, 4, "100"},
        {5, 2, 0, ""},
        {0, 7, 0, ""},
        {-1, 7, 0, ""},
        {7.5, 7, 0, ""},
        {8589934591.0, 4294967296.0, 4294967296.0, "1" + std::string(32, '0')}};
    for (const auto& c : cases) {
        const AndResult r = unsigned_andop(c.a, c.b);
        EXPECT_EQ(r.value, c.value) << c.a << " & " << c.b;
        EXPECT_EQ(r.digits, c.digits) << c.a << " & " << c.b;
    }
    const auto flags = bit8::d2b(6);
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_FALSE(flags[7]);
    EXPECT_TRUE(bit8::d2b(128)[7]);
    EXPECT_EQ(bit8::data8.front(), 128);
}

TEST(Formatting, ClockTimes) {
    testing_support::LogCapture log;
    EXPECT_EQ(Time_TranslateStringToInt("01:02:03"), 3723);
    EXPECT_TRUE(log.contains("Time_TranslateStringToInt(stringTime)\t01:02:03"));
    EXPECT_EQ(Time_TranslateIntToString(3723), "01:02:03");
    EXPECT_EQ(Time_TranslateIntToString(0), "00:00:00");
    EXPECT_EQ(Time_TranslateIntToString(360000), "100:00:00");
    EXPECT_EQ(Time_TranslateIntToString(-61), "-00:01:01");
}

TEST(Formatting, MidnightOfTheLocalDay) {
    testing_support::TestClock clock;
    // 2026-01-01 00:00 in UTC+8 is 1767196800; the clock stands at 08:00 local time that day.
    clock.clock().setUtcOffset(8 * 3600);
    clock.clock().setWallSeconds(1767225600.5);
    EXPECT_EQ(get00ofday(), 1767196800);
    EXPECT_EQ(get00ofday(1767196800), 1767196800);
    EXPECT_EQ(get00ofday(1767196799), 1767196800 - 86400);
    clock.clock().setUtcOffset(-5 * 3600);
    EXPECT_EQ(get00ofday(1767225600), 1767157200);
}

TEST(Formatting, CompareStringVersion) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"1.0", "1", 0},   {"1.2.10", "1.2.9", 1}, {"1", "1.0.1", -1}, {"2", "10", -1},
        {"", "", 1},       {"1", "", 1},           {"", "1", -1},      {"1..2", "1.2", 0},
        {"1.0.0", "1", 0}, {"1.0.1", "1", 1},      {"3.1", "3.01", 0}, {"22092", "22093", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareStringVersion(c.a, c.b), c.result) << c.a << " vs " << c.b;
    }
}

TEST(Formatting, SmallHelpers) {
    const std::int64_t before = gRandomKey;
    EXPECT_EQ(getRandomKey(), before + 1);
    EXPECT_EQ(getRandomKey(), before + 2);
    nullFunc();
    EXPECT_EQ(pathTransform("a/b.png"), "a/b.png");
    EXPECT_FALSE(isSimulator());
}

}  // namespace
