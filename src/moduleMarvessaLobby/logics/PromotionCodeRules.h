#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The codes popup's rules without its screen: which typed activation codes are sent, the signed
// redeem and promotion addresses, the help line and the promoter award's title.
class PromotionCodeRules {
  public:
    static constexpr std::size_t kActivationCodeLength = 128;
    static constexpr std::size_t kPromotionCodeLength = 8;

    // Refused when empty or holding a space anywhere.
    static bool isValidActivationCode(std::string_view code);
    // "uid=" id "&gameid=" game "&giftkey=" code, the key directly behind the code.
    static std::string redeemSignText(std::string_view uid, int gameId, std::string_view code,
                                      std::string_view activationKey);
    // The redeem's address, every value percent-encoded, signed over the raw code. Never logged.
    static std::string redeemAddress(std::string_view uid, std::string_view ticket, int gameId,
                                     std::string_view code, std::string_view activationKey);
    // MD5 of "uid=" id "&key=" promotion key.
    static std::string promotionSign(std::string_view uid, std::string_view promotionKey);
    // The set help text, else the maker's WeChat id and the QQ group (the known one, else the
    // default) as one line.
    static std::string helpLine(std::string_view helpText, std::string_view weChatId,
                                std::string_view knownGroup, std::string_view defaultGroup);
    // "领取" + the short amount + "奖励".
    static std::string awardTitle(const qor::Value& amount);
};

}  // namespace moduleMarvessaLobby
