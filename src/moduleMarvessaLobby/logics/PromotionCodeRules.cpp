/*
 * Builds the signed redeem address, the promotion signature and two display lines from its
 * arguments, without keeping state. redeemAddress hashes the text of redeemSignText and sends the
 * result as sign, so the address and the signature must be made from the same id, game and code.
 * The activation key goes into the hashed text only, not into the address.
 */
#include "moduleMarvessaLobby/logics/PromotionCodeRules.h"

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Crypto.h"
#include "qorFW/BaseFunctions/TextHelpers.h"

namespace moduleMarvessaLobby {

using qor::Value;

// Nothing is trimmed here, so a space at either end refuses the code as well.
bool PromotionCodeRules::isValidActivationCode(std::string_view code) {
    return !code.empty() && code.find(' ') == std::string_view::npos;
}

std::string PromotionCodeRules::redeemSignText(std::string_view uid, int gameId,
                                               std::string_view code,
                                               std::string_view activationKey) {
    // Id 7, game 3 and code AB give uid=7&gameid=3&giftkey=AB with the key right after it. Any
    // change of order or spelling changes the MD5.
    return "uid=" + std::string(uid) + "&gameid=" + std::to_string(gameId) +
           "&giftkey=" + std::string(code) + std::string(activationKey);
}

std::string PromotionCodeRules::redeemAddress(std::string_view uid, std::string_view ticket,
                                              int gameId, std::string_view code,
                                              std::string_view activationKey) {
    const std::string sign =
        platform::crypto::md5Hex(redeemSignText(uid, gameId, code, activationKey));
    // The names in the list must match those in the record: the id travels as pid and the code as
    // cdk, although the signed text calls them uid and giftkey.
    return qorFW::supplant(Value(app::URL)["CDKAWARD"].toText(),
                           {"pid", "ticket", "cdk", "gameid", "sign"},
                           Value::record({{"pid", std::string(uid)},
                                          {"ticket", std::string(ticket)},
                                          {"cdk", std::string(code)},
                                          {"gameid", gameId},
                                          {"sign", sign}}));
}

// Here the key has a field name of its own, unlike in redeemSignText, so the two texts cannot
// share one builder as they stand.
std::string PromotionCodeRules::promotionSign(std::string_view uid, std::string_view promotionKey) {
    return platform::crypto::md5Hex("uid=" + std::string(uid) +
                                    "&key=" + std::string(promotionKey));
}

std::string PromotionCodeRules::helpLine(std::string_view helpText, std::string_view weChatId,
                                         std::string_view knownGroup,
                                         std::string_view defaultGroup) {
    if (!helpText.empty()) {
        return std::string(helpText);
    }
    const std::string_view group = knownGroup.empty() ? defaultGroup : knownGroup;
    return std::string(weChatId) + " 或 QQ群：" + std::string(group) + " 获取激活码。";
}

std::string PromotionCodeRules::awardTitle(const Value& amount) {
    return "领取" + LobbyLogic::GetMoneyShortString(amount).toText() + "奖励";
}

}  // namespace moduleMarvessaLobby
