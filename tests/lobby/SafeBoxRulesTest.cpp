// The safe box's rules without its screen: units, typed amounts, entries, box texts, answer
// codes, record times and the get-back signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "support/TestClock.h"

namespace {

namespace safebox = moduleMarvessaLobby::safebox;
using qor::Value;

TEST(SafeBoxRules, UnitsAreWholeTenThousandsExactOverTheWholeRange) {
    const struct {
        Value coins;
        std::int64_t units;
    } cases[] = {{0, 0},
                 {9999, 0},
                 {10000, 1},
                 {25000, 2},
                 {std::int64_t{1000000000000000}, std::int64_t{100000000000}},
                 {INT64_MAX, INT64_MAX / 10000},
                 {-50000, 0},
                 {Value(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(safebox::unitsOf(c.coins), c.units) << c.coins.toText();
    }
    // One below a unit more: INT64_MAX is not a double, so any trip through one would show.
    EXPECT_EQ(safebox::unitsOf(std::int64_t{9007199254749999}), 900719925474);
}

TEST(SafeBoxRules, TypedAmountsAreCutToTheOfferAndRefusedWhenNoNumberOrNegative) {
    const struct {
        const char* text;
        std::int64_t most;
        std::optional<std::int64_t> units;
    } cases[] = {{"3", 2, 2},
                 {"5", 2, 2},
                 {"2.7", 2, 2},
                 {"1.9", 5, 1},
                 {"0", 2, 0},
                 {"-1", 2, std::nullopt},
                 {"abc", 2, std::nullopt},
                 {"", 2, std::nullopt},
                 {"nan", 2, std::nullopt},
                 {"1e30", 7, 7},
                 {"3", 0, 0},
                 {"99999999999999999999", 4, 4},
                 {"-0.5", 3, 0},
                 {"inf", 3, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(safebox::typedUnits(c.text, c.most), c.units) << c.text;
    }
}

TEST(SafeBoxRules, PasswordsAreSixDigitsAndPhonesEleven) {
    EXPECT_TRUE(safebox::isSafePassword("012345"));
    for (const char* bad : {"12345", "1234567", "12a456", "12 456", "", "１２３４５６"}) {
        EXPECT_FALSE(safebox::isSafePassword(bad)) << bad;
    }
    EXPECT_TRUE(safebox::isPhoneNumber("01234567890"));
    EXPECT_TRUE(safebox::isPhoneNumber("98765432109"));
    for (const char* bad : {"1380013800", "138001380000", "1380013800x"}) {
        EXPECT_FALSE(safebox::isPhoneNumber(bad)) << bad;
    }
}

TEST(SafeBoxRules, ResultTextsGoByCodeFirstThenByType) {
    const struct {
        const char* type;
        Value code;
        const char* text;
    } cases[] = {
        {"updateInLayer", -92, "输入格式有误"},
        {"updateOutLayer", -93, "设置失败"},
        {"updateModifyLayer", -94, "成功"},
        {"updateRecordLayer", -97, "短信发送失败"},
        {"onSetPwdAck", -98, "手机号与绑定手机号不一致"},
        {"getbackPwd", -99, "已发送短信,请查收"},
        {"updateInLayer", -100, "操作失败,网络超时"},
        {"updateInLayer", 0, "存入成功"},
        {"updateInLayer", -1, "存入有误,请稍后重试"},
        {"updateInLayer", -2, "存入金额有误"},
        {"updateInLayer", -3, "非VIP用户不能存入"},
        {"updateInLayer", -4, "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。"},
        {"updateOutLayer", 0, "领取成功"},
        {"updateOutLayer", -1, "领取有误,请稍后重试"},
        {"updateOutLayer", -2, "取出金额有误"},
        {"updateOutLayer", -3, "取现密码有误"},
        {"updateOutLayer", -4, "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。"},
        {"updateRecordLayer", -1, "记录为空"},
        {"updateRecordLayer", 0, "未知错误"},
        {"updateModifyLayer", 0, "修改成功"},
        {"updateModifyLayer", -1, "修改有误,请稍后重试"},
        {"updateModifyLayer", -2, "原密码有误"},
        {"updateInLayer", -7, "未知错误"},
        {"updateModifyLayer", 1, "未知错误"},
        {"onSetPwdAck", Value(), "未知错误"},
        {"getbackPwd", "abc", "未知错误"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safebox::resultText(c.type, c.code), c.text) << c.type << " " << c.code.toText();
    }
}

TEST(SafeBoxRules, ProgressTextsByKind) {
    EXPECT_EQ(safebox::progressText("save"), "正在存入金币，请稍后...");
    EXPECT_EQ(safebox::progressText("remove"), "正在取出金币，请稍后...");
    EXPECT_EQ(safebox::progressText("modify"), "正在获取数据，请稍后...");
    EXPECT_EQ(safebox::progressText("his"), "正在获取数据，请稍后...");
    EXPECT_EQ(safebox::progressText("bind"), "正在绑定手机号，请稍后...");
    EXPECT_EQ(safebox::progressText("getpwd"), "正在处理，请稍后...");
    EXPECT_EQ(safebox::progressText("other"), "正在处理，请稍后...");
}

TEST(SafeBoxRules, PasswordAnswersMapToTheirCodes) {
    EXPECT_EQ(safebox::setPasswordCode(0), Value(-94));
    EXPECT_EQ(safebox::setPasswordCode(-2), Value(-92));
    EXPECT_EQ(safebox::setPasswordCode(-1), Value(-93));
    EXPECT_EQ(safebox::setPasswordCode(-7), Value(-7));
    const struct {
        Value result;
        Value code;
    } getback[] = {{0, -99},  {"0", -99}, {-2, -98}, {"-3", -97},
                   {-1, -96}, {-4, -95},  {5, 5},    {Value(), Value()}};
    for (const auto& c : getback) {
        EXPECT_EQ(safebox::getbackCode(c.result), c.code) << c.result.toText();
    }
}

TEST(SafeBoxRules, RecordTimesAreLocalCalendarTime) {
    testing_support::TestClock clock;
    EXPECT_EQ(safebox::recordTime(1454936709), "2016-02-08 21:05:09");
    EXPECT_EQ(safebox::recordTime(0), "1970-01-01 08:00:00");
}

TEST(SafeBoxRules, TheGetBackSignatureIsOverTheRawValuesWithACapitalKey) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(safebox::getbackSignature("10086", "13800138000", "t+k&=", key),
              "2ee76a5c2de944fb5df2111fabcb44b6");
}

}  // namespace
