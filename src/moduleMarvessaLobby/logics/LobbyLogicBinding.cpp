// Phone binding: the status of the account, the reward for binding, the verification codes of
// the binding and password-reset screens, and the lottery exchange.
#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Page that requestHTTPLottery passes to jumpToExtend after a successful exchange.
constexpr int kLotteryPage = 10;
// Goes out as the "type" of the pop-up that showBindingAssistant opens.
constexpr int kBindSuggestion = 1100;

// Maps the "ret" code of a lottery reply to the text for the player. A code outside the table
// gives an empty string, which the caller takes as a sign to show no box. Code 0 has no entry
// because the caller handles success before it asks for a text.
std::string lotteryText(const Value& ret) {
    static const std::pair<int, const char*> texts[] = {{1, "已经处理，请不要重复操作"},
                                                        {-1, "未知错误"},
                                                        {-2, "用户未登录"},
                                                        {-3, "传入参数错误"},
                                                        {-4, "验签失败"},
                                                        {-5, "该道具暂时不支持"},
                                                        {-6, "用户道具数量不足"}};
    // The code is turned into a number first, so the comparison below is between numbers even if
    // the reply carries the code as text.
    const Value code = ret.toNumber();
    for (const auto& [value, text] : texts) {
        if (code == Value(value)) {
            return text;
        }
    }
    return {};
}

// Joins the parts of the local time without padding: 5 March 2024, 07:08:09 gives "202435789". Two
// calls a second apart give different texts, so a request that needs the flag twice has to call
// this once and keep the result.
std::string operateFlag() {
    const platform::LocalTime now = platform::Clock::current().now();
    return std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day) +
           std::to_string(now.hour) + std::to_string(now.minute) + std::to_string(now.second);
}

// Gives an empty string while there is no gBaseLogic, so the URL and signature builders can call
// it without their own check.
std::string packageName() {
    return gBaseLogic ? gBaseLogic->packageName : std::string();
}

}  // namespace

// Asks for the binding status only for a logged-in player outside review mode. The step travels as
// a non-nil kind, which makes the reply handler take its second branch as well.
void LobbyLogic::judgeShowBindingAssistant(int step) {
    if (isReview() || !userHasLogined) {
        return;
    }
    requestHttpBindingPhone(Value(step));
}

// Fetches the binding status over HTTP and hands the reply on in two ways: as an event for
// listeners and through get_bind_status for this object's own state and the lobby view. Without
// gBaseLogic nothing is sent and no event follows.
void LobbyLogic::requestHttpBindingPhone(const Value& kind) {
    if (!gBaseLogic) {
        return;
    }
    const std::string url = qorFW::supplant(
        Value(app::URL)["CHECKBINDINGPHINE"].toText(), {"pid", "ticket", "pn", "version"},
        Value::record({{"pid", accountId()},
                       {"ticket", userData["ply_ticket_"].toText()},
                       {"pn", packageName()},
                       {"version", app::SHOW_VERSION}}));
    // The callback holds a weak pointer, so a pending request does not keep the logic alive, and a
    // late reply finds out through lock() that the logic is gone.
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak, kind](const Value& reply) {
        if (const auto self = weak.lock()) {
            if (!reply.isNil()) {
                // Listeners hear of the reply before get_bind_status stores the reward, so a
                // listener that reads bindReward here still sees the earlier value.
                self->dispatchLogicEvent("MSG_get_bind_status", reply);
                self->get_bind_status(reply);
            }
            // This branch tests the kind, not the reply, so a nil reply can reach get_bind_status,
            // which drops it because it is no table.
            if (!kind.isNil()) {
                self->get_bind_status(reply, kind);
            }
        }
        // Stands outside the lock() check on purpose of order: the UI is unblocked for a nil reply
        // too, and even when the logic no longer exists. Moved inside, a block could outlast the
        // logic.
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
    });
}

// Takes over the reward and passes the status to the lobby view. The second parameter has no name
// and no effect on the result; anything but a table is ignored.
void LobbyLogic::get_bind_status(const Value& reply, const Value&) {
    if (!reply.isTable()) {
        return;
    }
    // A reply without a numeric reward leaves the earlier bindReward in place. The reward is taken
    // before "ret" is checked, so it is updated even by a reply whose status is then dropped.
    if (const Value reward = reply["bindReward"].toNumber(); !reward.isNil()) {
        bindReward = reward.asInteger();
    }
    // Only 0 and 1 count as a status worth showing; with any other code the view keeps what it
    // shows.
    const Value ret = reply["ret"].toNumber();
    if (ret != Value(0) && ret != Value(1)) {
        return;
    }
    // The cast gives null when the scene has no view or the view is of another type, so a reply
    // that arrives on another screen changes no view.
    const auto view =
        lobbyScene ? std::dynamic_pointer_cast<LobbyScene>(lobbyScene->view) : nullptr;
    if (view) {
        view->updateBindingStatus(reply);
    }
}

// Builds the suggestion to bind a phone from the last known bindReward, so get_bind_status should
// have run before if the text is to name the current reward. The status goes along unchanged in
// the pop-up's record.
void LobbyLogic::showBindingAssistant(const Value& status) {
    // The reward is shown in units of 10000 by whole division: 50000 reads as 5万, and 58000 reads
    // as 5万 too.
    const std::string msg =
        "主人,您的游戏币已经步入小康水平,为了您的账户安全,绑定下手机吧!绑定成功后,我还会送主人" +
        std::to_string(bindReward / 10000) + "万游戏币哦!";
    showYouXiTanChu(Value::record({{"type", kBindSuggestion},
                                   {"msg", msg},
                                   {"status", status},
                                   {"btnConfirmText", "果断绑定"},
                                   {"btnCancleText", "下次再说"}}));
}

// Requests a verification code for a phone number. It works without a login, with a substitute
// pid. The callback runs only for a non-nil reply; without gBaseLogic, or on a nil reply, the
// caller hears nothing and must not wait for it.
void LobbyLogic::getMoblieBindCode(const std::string& phone, const std::string& flag,
                                   std::function<void(const Value&)> callback) {
    if (!gBaseLogic) {
        return;
    }
    const std::string id = accountId();
    // A ticket counts only if it is held as text; any other kind of value is treated like no
    // ticket.
    const Value held = userData.get("ply_ticket_");
    const std::string ticket = held.isText() ? held.asText() : std::string();
    // The id and the ticket are used together or not at all. With an id but no ticket the request
    // goes out as pid "0" with an empty ticket, not as a half-known account.
    const bool known = !id.empty() && !ticket.empty();
    const std::string pid = known ? id : "0";
    const std::string sessionTicket = known ? ticket : std::string();
    // The signature covers the same values that fill the URL below. Change a value, a name or the
    // order here and the signed text no longer agrees with the one the request used until now.
    const std::string sign = platform::crypto::md5Hex(
        "pid=" + pid + "&ticket=" + sessionTicket + "&pn=" + packageName() +
        "&version=" + std::string(app::SHOW_VERSION) + "&phone=" + phone + "&flag=" + flag +
        "&key=" + app::BIND_CODE_KEY());
    const std::string url =
        qorFW::supplant(Value(app::URL)["GET_VERIFICATION_CODE"].toText(),
                        {"sign", "phone", "flag", "ticket", "pn", "pid", "version"},
                        Value::record({{"sign", sign},
                                       {"phone", phone},
                                       {"flag", flag},
                                       {"ticket", sessionTicket},
                                       {"pn", packageName()},
                                       {"pid", pid},
                                       {"version", app::SHOW_VERSION}}));
    gBaseLogic->HTTPGetdata(url, 0, [callback = std::move(callback)](const Value& reply) {
        if (!reply.isNil() && callback) {
            callback(reply);
        }
    });
}

// Exchanges a number of lottery items over HTTP. Success opens the lottery page with the same
// number; a known error code opens a message box. With no address set it logs a line and sends
// nothing.
void LobbyLogic::requestHTTPLottery(std::int64_t num) {
    const std::string address = app::LOTTERY_URL();
    if (address.empty()) {
        platform::Log::info("lottery exchange: no address is set");
        return;
    }
    if (!gBaseLogic) {
        return;
    }
    const std::string id = accountId();
    // Read once and kept, because the signed text and the URL must carry the same flag; a second
    // call could fall into the next second.
    const std::string flag = operateFlag();
    const std::string count = std::to_string(num);
    const std::string sign = platform::crypto::md5Hex(
        "pid=" + id + "&item=lottery&num=" + count + "&operateFlag=" + flag +
        "&pn=" + packageName() + "&key=" + app::LOTTERY_KEY());
    const std::string url = qorFW::supplant(
        address +
            "?pid={pid}&ticket={ticket}&item=lottery&num={num}&operateFlag={operateFlag}&pn="
            "{pn}&version={version}&sign={sign}",
        {"pid", "ticket", "num", "operateFlag", "pn", "version", "sign"},
        Value::record({{"pid", id},
                       {"ticket", userData["ply_ticket_"].toText()},
                       {"num", count},
                       {"operateFlag", flag},
                       {"pn", packageName()},
                       {"version", app::SHOW_VERSION},
                       {"sign", sign}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    // The number is copied into the callback, since the page opened on success needs the amount
    // that was requested, which is not read from the reply.
    gBaseLogic->HTTPGetdata(url, 0, [weak, num](const Value& reply) {
        const auto self = weak.lock();
        if (!self || reply.isNil()) {
            return;
        }
        if (reply["ret"].toNumber() == Value(0)) {
            if (const auto manager = self->pluginManager()) {
                manager->jumpToExtend(kLotteryPage, Value::record({{"number", num}}));
            }
            return;
        }
        // A code without a text in lotteryText ends here silently.
        if (const std::string text = lotteryText(reply["ret"]); !text.empty()) {
            qorFW::qorMessageBox(text, "温馨提示");
        }
    });
}

}  // namespace moduleMarvessaLobby
