#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"

#include <algorithm>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"

namespace moduleMarvessaLobby::monkey {
namespace {

using PopType = LobbyLogic::MonkeyActivityPopType;

constexpr std::string_view kMonkeys = "100个小猴子";
constexpr std::string_view kCard = "1张合成卡";

int optionPoints(int flag, bool usePoints) {
    int points = 0;
    points += (flag & 4) != 0 ? 5 : 0;
    points += (flag & 2) != 0 ? 5 : 0;
    points += usePoints ? 5 : 0;
    return points;
}

}  // namespace

HighlightedText costQuestion(int flag, bool usePoints) {
    HighlightedText out;
    out.text = "请确认是否消耗" + std::string(kMonkeys);
    out.highlights.emplace_back(kMonkeys);
    if (!usePoints) {
        out.text += "+" + std::string(kCard);
        out.highlights.emplace_back(kCard);
    }
    const int points = optionPoints(flag, usePoints);
    if (points > 0) {
        const std::string pointsText = std::to_string(points) + "积分";
        out.text += "+" + pointsText;
        out.highlights.push_back(pointsText);
    }
    out.text += "进行合成？";
    return out;
}

std::optional<AnswerTips> refusalTips(int ret) {
    switch (ret) {
        case -1:
            return AnswerTips{PopType::IntegralNotEnough, "积分不足，充值能获得积分！"};
        case -2:
            return AnswerTips{PopType::IntegralSysthesisConfirm, {}};
        case -3:
            return AnswerTips{PopType::MonkeyNotEnough,
                              "猴子不足100，玩森林舞会能获得大量猴子噢！"};
        case -4:
            return AnswerTips{PopType::Warning, "亲，您今天已经合成满6次啦，休息一下，明天再来呗~"};
        case -5:
            return AnswerTips{PopType::Warning, "本期活动已经结束，敬请期待下期活动开始吧！"};
        default:
            return std::nullopt;
    }
}

bool isKnownAnswer(int ret) {
    return ret == 0 || ret == 1 || refusalTips(ret).has_value();
}

bool isPhoneNumber(std::string_view text) {
    return text.size() == 11 && text.front() == '1' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view carrierName(int carrier) {
    switch (carrier) {
        case 1:
            return "移动";
        case 2:
            return "联通";
        case 3:
            return "电信";
        default:
            return {};
    }
}

int productOfCarrier(int carrier) {
    return carrier >= 1 && carrier <= 3 ? carrier : 0;
}

std::string exchangeSignText(std::string_view uid, std::string_view accountName,
                             std::string_view productId, std::string_view key) {
    std::string text = "uid=";
    text.append(uid).append("&AccountName=").append(accountName);
    text.append("&ProductID=").append(productId).append("&key=").append(key);
    return text;
}

}  // namespace moduleMarvessaLobby::monkey
