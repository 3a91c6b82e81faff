#include "qorFW/LogEventDefine.h"

#include <gtest/gtest.h>

namespace {

using qor::Value;
using qorFW::UMengLogEventDefine;

TEST(LogEventDefine, IdsAndLabelsAreTheTextsSent) {
    qorFW::loadLogEventDefine();
    EXPECT_EQ(UMengLogEventDefine.size(), 20U);
    const Value& c = UMengLogEventDefine;
    struct Case {
        const char* group;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"LogEventID", "LobbyScene", "LobbySceneAction"},
        {"LogEventID", "NewAwardExchangeScene", "NewAwardExchangeScene"},
        {"LogEventID", "forestParty", "forestPartyMiniGame"},
        {"loginEventID", "loginSuccess", "loginSuccess"},
        {"CumulateLogEventID", "setInMoney", "setInMoney"},
        {"monkeyActiveEventID", "synthesisType", "monkeyActive_synthesisType"},
        {"LobbyScene", "loginSelect", "_Login_R"},
        {"LobbyScene", "activityIcon", "活动Icon"},
        {"SafeScene", "modifyAffirm", "修改密碼"},
        {"shopScene", "quick_MoneyHigh", "快捷支付>1000"},
        {"forestParty", "enterWithTaskAward", "任务奖励未领取"},
        {"normalSynthesisResult", "success", "合成成功"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c[k.group][k.key], Value(k.text)) << k.group << "." << k.key;
    }
    EXPECT_EQ(c["synthesisType"].length(), 8);
    EXPECT_EQ(c["synthesisType"][0 + 1], Value("普通合成"));
    EXPECT_EQ(c["synthesisType"][7 + 1], Value("积分 + 100%成功 + 指定合成结果"));
    EXPECT_EQ(c["monkeyResultType"].length(), 3);
    EXPECT_EQ(c["monkeyResultType"][2 + 1], Value("异国巨猴"));
    EXPECT_EQ(c["logEventTemData"]["haveTaskAward"], Value(0));
    EXPECT_EQ(c["logEventTemData"]["ifPlayForestParty"], Value(0));
}

TEST(LogEventDefine, ForestPartyEntryIsLoggedOncePerRun) {
    qorFW::loadLogEventDefine();
    EXPECT_FALSE(qorFW::forestPartyEntryLabel(103).has_value());
    EXPECT_EQ(qorFW::forestPartyEntryLabel(108), "任务奖励已领取");
    EXPECT_EQ(UMengLogEventDefine["logEventTemData"]["ifPlayForestParty"], Value(1));
    EXPECT_FALSE(qorFW::forestPartyEntryLabel(108).has_value());

    qorFW::loadLogEventDefine();
    UMengLogEventDefine["logEventTemData"]["haveTaskAward"] = 1;
    EXPECT_EQ(qorFW::forestPartyEntryLabel(108), "任务奖励未领取");
}

}  // namespace
