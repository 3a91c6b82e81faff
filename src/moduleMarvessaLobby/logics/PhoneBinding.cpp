#include "moduleMarvessaLobby/logics/PhoneBinding.h"

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Crypto.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby::phoneBinding {
namespace {

using qor::Value;

constexpr std::string_view kFlag = "bind";
constexpr std::string_view kBound = "已经成功绑定到手机";

qorFW::KDPluginManager* plugins() {
    return gBaseLogic ? gBaseLogic->KDPluginManager.get() : nullptr;
}

std::string packageName() {
    return gBaseLogic ? gBaseLogic->packageName : std::string();
}

std::string imei() {
    auto* manager = plugins();
    return manager ? manager->getDeviceIMEI() : std::string();
}

std::string replyText(const Value& reply) {
    const Value msg = reply["msg"];
    return msg.isNil() ? std::string() : msg.toText();
}

void onReply(LobbyLogic& lobby, const std::string& phone, const Value& reply) {
    if (!reply.isTable()) {
        return;
    }
    if (reply["ret"].toNumber() == Value(0)) {
        const Value held = lobby.bindingPhoneNum;
        const bool numberHeld = held.isText() && !held.asText().empty();
        auto* manager = plugins();
        const bool noWebsiteInfo = manager && manager->distributions.isSet("noWebsiteInfo");
        lobby.showLobbyCommonPopup(successPopup(reply, numberHeld, phone, noWebsiteInfo));
        Value status = reply.deepCopy();
        status["ret"] = 1;
        status["phone"] = phone;
        lobby.dispatchLogicEvent("MSG_get_bind_status", status);
    } else {
        lobby.showLobbyCommonPopup(Value::record({{"msg", replyText(reply)}}));
    }
    lobby.bindingPhoneNum = Value();
}

}  // namespace

std::string timeText(const platform::LocalTime& time) {
    return std::to_string(time.year) + std::to_string(time.month) + std::to_string(time.day) +
           std::to_string(time.hour) + std::to_string(time.minute) + std::to_string(time.second);
}

std::string requestAddress(const LobbyLogic& lobby, const Entries& entries) {
    const std::string pid = lobby.userData["ply_guid_"].toText();
    const std::string ticket = lobby.userData["ply_ticket_"].toText();
    const std::string password = platform::crypto::md5Hex(entries.password);
    const std::string time = timeText(platform::Clock::current().now());
    const std::string device = imei();
    const std::string sign = platform::crypto::md5Hex(
        "pid=" + pid + "&ticket=" + ticket + "&phone=" + entries.phone + "&code=" + entries.code +
        "&password=" + password + "&pn=" + packageName() + "&imei=" + device + "&time=" + time +
        "&flag=" + std::string(kFlag) + "#" + app::BIND_PHONE_KEY());
    return qorFW::supplant(Value(app::URL)["UIDBINDINGPHINE"].toText(),
                           {"sign", "time", "phone", "flag", "ticket", "name", "imei", "pn", "pid",
                            "code", "password", "version"},
                           Value::record({{"sign", sign},
                                          {"time", time},
                                          {"phone", entries.phone},
                                          {"flag", kFlag},
                                          {"ticket", ticket},
                                          {"name", ""},
                                          {"imei", device},
                                          {"pn", packageName()},
                                          {"pid", pid},
                                          {"code", entries.code},
                                          {"password", password},
                                          {"version", app::SHOW_VERSION}}));
}

void send(const std::shared_ptr<LobbyLogic>& lobby, const Entries& entries) {
    if (!lobby || !gBaseLogic) {
        return;
    }
    const std::string address = requestAddress(*lobby, entries);
    lobby->bindingPhoneNum = entries.phone;
    gBaseLogic->HTTPGetdata(
        address, 0,
        [weak = std::weak_ptr<LobbyLogic>(lobby), phone = entries.phone](const Value& reply) {
            if (const auto self = weak.lock()) {
                onReply(*self, phone, reply);
            }
        });
}

Value successPopup(const Value& reply, bool numberHeld, const std::string& phone,
                   bool noWebsiteInfo) {
    const std::string msg = replyText(reply);
    const std::string site = app::OFFICIAL_SITE();
    if (numberHeld) {
        std::string text = msg;
        if (text.empty()) {
            text = std::string(kBound) + phone;
            if (!noWebsiteInfo) {
                text += ",手机账号可以登录官网" + site + "了解更多精彩游戏!";
            }
        }
        return Value::record({{"msg", text}});
    }
    if (noWebsiteInfo) {
        return Value::record({{"msg", "主人,您已经成功绑定了手机."}});
    }
    return Value::record({{"msg", "主人,您已经成功绑定了手机,密码丢失可访问官网" + site + "找回."},
                          {"btnConfirmText", "确定"}});
}

}  // namespace moduleMarvessaLobby::phoneBinding
