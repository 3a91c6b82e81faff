// The codes popup's rules: typed activation codes, the signed redeem, the promotion signature,
// the help line and the award title.
#include <gtest/gtest.h>

#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/PromotionCodeRules.h"
#include "platform/core/Crypto.h"

namespace {

using moduleMarvessaLobby::PromotionCodeRules;
using qor::Value;

TEST(PromotionCodeRules, EmptyCodesAndCodesWithASpaceAreRefused) {
    const struct {
        std::string code;
        bool sent;
    } cases[] = {{"", false},    {"a b", false},   {" ab", false},
                 {"ab ", false}, {"AB12cd", true}, {std::string(128, 'x'), true}};
    for (const auto& c : cases) {
        EXPECT_EQ(PromotionCodeRules::isValidActivationCode(c.code), c.sent) << c.code;
    }
}

TEST(PromotionCodeRules, TheRedeemIsSignedOverTheRawCodeWithTheKeyRightBehindIt) {
    EXPECT_EQ(PromotionCodeRules::redeemSignText("10086", 41, "AB12", "k16"),
              "uid=10086&gameid=41&giftkey=AB12k16");
    app::URL =
        Value::record({{"CDKAWARD",
                        "http://web/gift/key/activation?uid={pid}&ticket={ticket}&giftkey={cdk}"
                        "&gameid={gameid}&sign={sign}"}});
    const std::string sign = platform::crypto::md5Hex("uid=10086&gameid=41&giftkey=a&b#ck16");
    // A typed "&" or "#" is encoded in the address, not in the signed text.
    EXPECT_EQ(PromotionCodeRules::redeemAddress("10086", "T1", 41, "a&b#c", "k16"),
              "http://web/gift/key/activation?uid=10086&ticket=T1&giftkey=a%26b%23c&gameid=41"
              "&sign=" +
                  sign);
    app::URL = Value();
}

TEST(PromotionCodeRules, ThePromotionSignatureAndTheHelpLine) {
    EXPECT_EQ(PromotionCodeRules::promotionSign("10086", "abc"),
              platform::crypto::md5Hex("uid=10086&key=abc"));
    EXPECT_EQ(PromotionCodeRules::helpLine("请联系客服", "wx1", "111", "222"), "请联系客服");
    EXPECT_EQ(PromotionCodeRules::helpLine("", "wx1", "111", "222"),
              "wx1 或 QQ群：111 获取激活码。");
    EXPECT_EQ(PromotionCodeRules::helpLine("", "wx1", "", "222"), "wx1 或 QQ群：222 获取激活码。");
}

TEST(PromotionCodeRules, TheAwardTitleCarriesTheShortAmount) {
    EXPECT_EQ(PromotionCodeRules::awardTitle(150000), "领取15W奖励");
}

}  // namespace
