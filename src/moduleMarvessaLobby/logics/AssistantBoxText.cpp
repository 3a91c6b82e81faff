/*
 * Chooses the words of the payment assistant box from a parameter table whose type field selects
 * the branch, and answers the small questions around dialling and exchanging. Nothing is stored
 * here: the results depend on the arguments, and the caller owns the random generator. A showmsg
 * in the parameter comes before the built-in payment texts, except in one App Store help case on
 * iOS.
 */
#include "moduleMarvessaLobby/logics/AssistantBoxText.h"

#include <array>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Crypto.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using kinds = LobbyLogic::assistantType;

constexpr std::array<const char*, AssistantBoxText::kPayingLines> kCheers = {
    "主人真大方，主人万岁万岁万万岁！", "逛街购物神马的最喜欢了！",
    "主人刷卡的样子最帅了，超爱主人，么么..."};
constexpr const char* kSmsFailed = "主人，购物失败了，短信支付失败，暂时无法购买！";
constexpr const char* kTryAnother = "要不咱们换种方式购买吧。";
constexpr const char* kOrderTaken =
    "主人，您的订单已提交。订单处理完成后，会自动通知您订单结果并发放所购物品。如有疑问，请联系客"
    "服！";
constexpr const char* kArrived =
    "主人，您购买的商品已经成功到账，请注意查收！如有疑问，请联系客服！";
constexpr const char* kTimedOut = "主人，购物失败了，订单支付超时，暂时无法购买！";

// A missing field becomes an empty piece of the sentence.
std::string text(const Value& v) {
    return v.isNil() ? std::string() : v.toText();
}

bool given(const Value& v) {
    return !v.isNil();
}

// The order of the tests decides. The App Store help replaces even a given showmsg, so it has to
// come first. Without a showmsg, a failure with a boxid and no isOtherPay gets the plain SMS text;
// the remaining cases add the hint to pay another way.
std::string failedText(const Value& p, const AssistantBoxText::Context& c) {
    const bool otherPay = p["isOtherPay"].isTrue();
    if (c.ios && c.helpForAppStore && !otherPay && given(p["showmsg"]) &&
        c.iapType == "IAPAppStore") {
        return "很抱歉，购买失败了！不会充值？充值失败？无法使用APP充值？请添加公众微信号“" +
               c.publicAccount + "”获得帮助！";
    }
    if (given(p["showmsg"])) {
        return text(p["showmsg"]);
    }
    if (!otherPay && given(p["boxid"])) {
        return kSmsFailed;
    }
    return std::string(kSmsFailed) + kTryAnother;
}

std::string resultText(const Value& p) {
    if (given(p["showmsg"])) {
        return text(p["showmsg"]);
    }
    // A ret of 0 reads as delivered, and a code such as 1 gets the timeout text.
    return p["ret"].toNumber() == Value(0) ? kArrived : kTimedOut;
}

}  // namespace

std::string AssistantBoxText::contentOf(const Value& p, const Context& c) {
    switch (p["type"].toNumber().asInteger()) {
        case kinds::AssistantOfHuaFeiQuan:
            return "是否确认兑换" + text(p["data"]["name"]) + "？";
        case kinds::AssistantPayOK:
            return kOrderTaken;
        case kinds::AssistantPayFail:
            return failedText(p, c);
        case kinds::AssistantPayRet:
            return resultText(p);
        case kinds::AssistantQuickPay: {
            const Value box = p["boxData"];
            return "是否确认购买" + text(box["boxname"]) + "（" + text(box["desc"]) + "）,价格￥" +
                   text(box["price"]) + "？";
        }
        case kinds::AssistantConfirmTip: {
            const Value box = p["boxInfo"];
            return "您正在请求购买" + text(box["boxname"]) + ",价格" + text(box["price"]) +
                   "元,购买成功后可获得" + text(box["desc"]) + ",取消不扣费。";
        }
        default:
            return {};
    }
}

std::string AssistantBoxText::payingLine(std::mt19937& generator) {
    // The distribution includes both ends, hence the minus 1: three lines give the indexes 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, kPayingLines - 1);
    return kCheers[pick(generator)];
}

bool AssistantBoxText::usesResultForm(std::int64_t kind) {
    return kind == kinds::AssistantPayOK || kind == kinds::AssistantPayFail ||
           kind == kinds::AssistantPayRet || kind == kinds::AssistantConfirmTip;
}

bool AssistantBoxText::canDial(bool ios, bool checkApple, std::int64_t simType) {
    return !ios && !checkApple && simType >= 1 && simType <= 3;
}

std::string AssistantBoxText::dialNumber(std::string_view servicePhone, std::string_view fallback) {
    return std::string(servicePhone.empty() ? fallback : servicePhone);
}

std::string AssistantBoxText::exchangeTicket(std::string_view uid, std::string_view packageName,
                                             std::string_view key) {
    // Names and order are part of the hashed text: uid 7, package a.b and key k hash as
    // "uid=7&pn=a.b&key=k". The values go in without escaping.
    return platform::crypto::md5Hex("uid=" + std::string(uid) + "&pn=" + std::string(packageName) +
                                    "&key=" + std::string(key));
}

}  // namespace moduleMarvessaLobby
