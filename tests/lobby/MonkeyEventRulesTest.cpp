// The monkey event's synthesis options, cost question, answers and phone form without a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"
#include "moduleMarvessaLobby/logics/MonkeySynthesisOptions.h"

namespace {

using moduleMarvessaLobby::MonkeySynthesisOptions;
using PopType = moduleMarvessaLobby::LobbyLogic::MonkeyActivityPopType;
namespace monkey = moduleMarvessaLobby::monkey;

// Each option reserves 5 points, so a balance of 10 covers both whichever is pressed first. In the
// flag the chosen type counts 4 and the bet counts 2, which makes 6 with both on.
TEST(MonkeySynthesisOptions, TenPointsSetBothOptionsInEitherOrder) {
    for (const bool betFirst : {false, true}) {
        MonkeySynthesisOptions options;
        options.reset(10, 0);
        const auto first = betFirst ? options.bet() : options.choose(1);
        const auto second = betFirst ? options.choose(1) : options.bet();
        EXPECT_TRUE(first.allowed && second.allowed);
        EXPECT_EQ(first.numberText, "-5");
        EXPECT_EQ(second.numberText, "-5");
        // The width goes with the sign of the text: 30 for -5 here, and 40 for the +5 given back
        // when an option is switched off.
        EXPECT_EQ(second.numberWidth, 30);
        EXPECT_EQ(options.flag(), 6);
        EXPECT_EQ(options.chosenType(), 1);
        EXPECT_EQ(options.points(), 10) << "the balance itself is not touched";
    }
}

// The first option reserves all 5 points, which leaves 0 for the second. The refusal depends on
// the cards held: with one card the normal synthesis is offered for confirmation, with none the
// player is told that the points are short.
TEST(MonkeySynthesisOptions, FivePointsRefuseTheSecondOptionWithTheTextThatFitsTheCards) {
    const struct {
        int cards;
        int kind;
    } cases[] = {{1, PopType::NormalSysthesisConfirm}, {0, PopType::IntegralNotEnough}};
    for (const auto& c : cases) {
        MonkeySynthesisOptions options;
        options.reset(5, c.cards);
        ASSERT_TRUE(options.choose(0).allowed);
        const auto refused = options.bet();
        EXPECT_FALSE(refused.allowed);
        EXPECT_EQ(refused.refusalKind, c.kind);
        // No number text comes with a refusal, since no points were reserved or given back.
        EXPECT_TRUE(refused.numberText.empty());
        EXPECT_EQ(options.flag(), 4) << "a refusal changes nothing";
    }
}

TEST(MonkeySynthesisOptions, SecondPressClearsMovedChoiceKeepsTheReservationOffIsAlwaysAllowed) {
    MonkeySynthesisOptions options;
    options.reset(5, 0);
    ASSERT_EQ(options.choose(0).numberText, "-5");
    // Going from type 0 to type 2 keeps the 5 points already reserved. Reserving anew would need
    // 10 points and be refused with this balance of 5.
    const auto moved = options.choose(2);
    EXPECT_TRUE(moved.allowed);
    EXPECT_TRUE(moved.numberText.empty()) << "a moved choice gives no second -5";
    EXPECT_EQ(options.chosenType(), 2);
    // Pressing the chosen type again switches it off: the 5 points come back, the type returns to
    // -1 and the flag to 0.
    const auto cleared = options.choose(2);
    EXPECT_EQ(cleared.numberText, "+5");
    EXPECT_EQ(cleared.numberWidth, 40);
    EXPECT_EQ(options.chosenType(), -1);
    EXPECT_EQ(options.flag(), 0);

    // This succeeds only because the cleared choice has freed its 5 points.
    ASSERT_TRUE(options.bet().allowed);
    options.reset(0, 0);
    // Had the bet survived the reload, this press would switch it off, which is allowed even with
    // 0 points. The refusal therefore proves that reset() cleared it.
    EXPECT_FALSE(options.bet().allowed) << "a reload clears the options";
    options.reset(5, 0);
    options.bet();
    // The same balance is loaded again, so the bet goes off because of the reload itself and not
    // because points are lacking.
    options.reset(5, 0);
    EXPECT_FALSE(options.betOn());
}

// Paying with points replaces the card by 5 points, and the options are added to that in one sum:
// flag 6 costs 10, so the points form asks for 15 and the card form for one card and 10. With flag
// 0 the card form leaves the points part out.
TEST(MonkeyEventRules, CostQuestionNamesTheCardOrThePointsAndTheOptions) {
    const struct {
        int flag;
        bool usePoints;
        const char* text;
        std::vector<std::string> highlights;
    } cases[] = {
        {0, false, "请确认是否消耗100个小猴子+1张合成卡进行合成？", {"100个小猴子", "1张合成卡"}},
        {4,
         false,
         "请确认是否消耗100个小猴子+1张合成卡+5积分进行合成？",
         {"100个小猴子", "1张合成卡", "5积分"}},
        {6,
         false,
         "请确认是否消耗100个小猴子+1张合成卡+10积分进行合成？",
         {"100个小猴子", "1张合成卡", "10积分"}},
        {6, true, "请确认是否消耗100个小猴子+15积分进行合成？", {"100个小猴子", "15积分"}},
        {0, true, "请确认是否消耗100个小猴子+5积分进行合成？", {"100个小猴子", "5积分"}},
    };
    for (const auto& c : cases) {
        const auto question = monkey::costQuestion(c.flag, c.usePoints);
        EXPECT_EQ(question.text, c.text);
        // The highlights follow the order of the parts in the sentence.
        EXPECT_EQ(question.highlights, c.highlights) << c.text;
    }
}

// The answers -1 to -5 each lead to a tip. For -2 the tip is a confirmation and its text is empty,
// so only its kind tells what to open.
TEST(MonkeyEventRules, RefusingAnswersOpenTheirTipsAndOthersAreKnownOrNot) {
    const struct {
        int ret;
        int kind;
        const char* text;
    } cases[] = {{-1, PopType::IntegralNotEnough, "积分不足，充值能获得积分！"},
                 {-2, PopType::IntegralSysthesisConfirm, ""},
                 {-3, PopType::MonkeyNotEnough, "猴子不足100，玩森林舞会能获得大量猴子噢！"},
                 {-4, PopType::Warning, "亲，您今天已经合成满6次啦，休息一下，明天再来呗~"},
                 {-5, PopType::Warning, "本期活动已经结束，敬请期待下期活动开始吧！"}};
    for (const auto& c : cases) {
        const auto tips = monkey::refusalTips(c.ret);
        ASSERT_TRUE(tips.has_value()) << c.ret;
        EXPECT_EQ(tips->kind, c.kind);
        EXPECT_EQ(tips->text, c.text);
        EXPECT_TRUE(monkey::isKnownAnswer(c.ret));
    }
    // 0 and 1 are known answers without a tip, so a caller must not take a missing tip for an
    // unknown answer.
    for (const int ret : {0, 1}) {
        EXPECT_FALSE(monkey::refusalTips(ret).has_value());
        EXPECT_TRUE(monkey::isKnownAnswer(ret));
    }
    // -6 and 2 lie directly outside the known range of -5 to 1.
    for (const int ret : {-6, 2, 99}) {
        EXPECT_FALSE(monkey::isKnownAnswer(ret)) << ret;
    }
}

// A number is valid with exactly eleven characters, all digits, the first being 1. The entries
// with a space, a plus or a hyphen are also eleven long, so a check of the length alone would let
// them through.
TEST(MonkeyEventRules, PhoneNumbersAreElevenDigitsFromOne) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"13800138000", true},  {"1380013800", false},  {"138001380001", false},
                 {"23800138000", false}, {"1380013800 ", false}, {"1380 138000", false},
                 {"+3800138000", false}, {"1380013800-", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(monkey::isPhoneNumber(c.text), c.valid) << "'" << c.text << "'";
    }
}

// Carriers outside 1 to 3 are no error: carrier 0 has an empty name and carrier 4 gives product 0.
TEST(MonkeyEventRules, CarriersNameTheirProductsAndTheSignTextIsCapitalised) {
    EXPECT_EQ(monkey::carrierName(1), "移动");
    EXPECT_EQ(monkey::carrierName(2), "联通");
    EXPECT_EQ(monkey::carrierName(3), "电信");
    EXPECT_EQ(monkey::carrierName(0), "");
    EXPECT_EQ(monkey::productOfCarrier(2), 2);
    EXPECT_EQ(monkey::productOfCarrier(4), 0);
    // The whole text is compared, so the order of the fields and the capitals in AccountName and
    // ProductID are part of the rule.
    EXPECT_EQ(monkey::exchangeSignText("42", "1", "0", "k"),
              "uid=42&AccountName=1&ProductID=0&key=k");
}

}  // namespace
