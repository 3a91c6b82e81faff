// The payment side of the application controller: the native payment and share results, the
// order-result poll, the queue of pay results waiting to be shown, and what the host bridge
// tells at start (sound switch, channel name).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

using Assistant = LobbyLogicInterface::assistantType;

constexpr std::string_view kNativeBridgeClass = "com/qorvath/utils/NativeBridge";
constexpr std::string_view kAssistantBox = "ExchangeConfirmBox";
constexpr double kOrderRetrySeconds = 5.0;
constexpr int kOrderRequests = 6;
constexpr double kPayResultSeconds = 1.0;
constexpr std::int64_t kVipIndex = 7;
// A code the native side never sends: a result without a readable code counts as a failure.
constexpr std::int64_t kUnreadableCode = -1;

// The box lists of the lobby in the order a paid box is looked up.
constexpr std::array<qor::Value LobbyLogicInterface::*, 5> kBoxLists = {
    &LobbyLogicInterface::paymentItemList, &LobbyLogicInterface::addPaymentItemList,
    &LobbyLogicInterface::VIPItemList, &LobbyLogicInterface::payItemPromotion,
    &LobbyLogicInterface::payItemListByMonthCard};

std::int64_t resultCode(const qor::Value& code) {
    const qor::Value number = code.toNumber();
    return number.isNumber() ? number.asInteger() : kUnreadableCode;
}

qor::Value paidBoxId(const qor::Value& payInfo) {
    const qor::Value given = payInfo["boxId"].isNil() ? payInfo["boxid"] : payInfo["boxId"];
    const qor::Value number = given.toNumber();
    return number.isNumber() ? number : qor::Value(0);
}

std::string withoutLineBreaks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

// The unit written after an amount of the item of that index.
std::string_view amountUnit(std::int64_t index) {
    if (index == 0) {
        return "";
    }
    return index == 5 || index == kVipIndex ? "天" : "个";
}

std::map<std::int64_t, std::string> itemNames(const qor::Value& items) {
    std::map<std::int64_t, std::string> names;
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const qor::Value item = items[i];
        const qor::Value index = item["index_"].toNumber();
        if (index.isNumber()) {
            names[index.asInteger()] = item["name_"].toText();
        }
    }
    names[kVipIndex] = "VIP";
    return names;
}

qor::Value doubled(const qor::Value& amount) {
    const qor::Value number = amount.toNumber();
    if (number.isInteger()) {
        return number.asInteger() * 2;
    }
    return number.asNumber() * 2;
}

// The failure box that shows the native side's message and offers no other way.
qor::Value failureBox(const qor::Value& boxId, const qor::Value& msg) {
    return qor::Value::record({{"type", Assistant::AssistantPayFail},
                               {"isOtherPay", false},
                               {"boxid", boxId},
                               {"showmsg", msg}});
}

}  // namespace

void BaseLogic::onPayResult(const qor::Value& payRst) {
    unblockUI();
    const std::int64_t code = resultCode(payRst["PayResultCode"]);
    if (KDPluginManager) {
        KDPluginManager->logEventLabelDurationMyEnd("payDuration",
                                                    "res" + qor::Value(code).toText());
    }
    inPayBox = 0;
    if (!lobbyLogic) {
        return;
    }
    lobbyLogic->dispatchLogicEvent("MSG_change_chongzhi_btn", qor::Value::record({{"code", code}}));
    const qor::Value payInfo = payRst["payInfo"];
    if (payInfo["isdanji"].toNumber() == qor::Value(1)) {
        onSingleGamePayResult(static_cast<int>(code), payRst);
        return;
    }
    const qor::Value boxId = paidBoxId(payInfo);
    const qor::Value box = findPaidBox(boxId);
    const std::string content = box.isNil() ? std::string() : boxContentText(box);
    if (code != 0) {
        if (is_robot == 0 && lobbyLogic->userHasLogined) {
            onPayFailure(static_cast<int>(code), payRst, box, boxId);
        }
        return;
    }
    onPaySuccess(boxId, content);
}

void BaseLogic::onSingleGamePayResult(int code, const qor::Value& payRst) {
    const qor::Value payInfo = payRst["payInfo"];
    if (code == 5) {
        return;
    }
    if (code == 0) {
        showPayBox(
            qor::Value::record({{"type", Assistant::AssistantPayRet},
                                {"showmsg", "主人，您成功购买了" + payInfo["desc"].toText() + "。"},
                                {"ret", 0},
                                {"payInfo", payInfo}}));
        return;
    }
    showPayBox(qor::Value::record({{"type", Assistant::AssistantPayFail},
                                   {"isOtherPay", false},
                                   {"showmsg", "主人，" + payRst["msg"].toText()}}));
}

void BaseLogic::onPayFailure(int code, const qor::Value& payRst, const qor::Value& box,
                             const qor::Value& boxId) {
    const qor::Value msg = payRst["msg"];
    switch (code) {
        case 7:
            showPayBox(qor::Value::record(
                {{"type", Assistant::AssistantPayFail}, {"isOtherPay", true}, {"boxid", boxId}}));
            setLogEventRecord(3);
            return;
        case 8:
            if (lobbyLogic->shopScene && lobbyLogic->shopScene->view) {
                showPayBox(qor::Value::record({{"type", Assistant::AssistantPayFail},
                                               {"isOtherPay", true},
                                               {"boxid", boxId},
                                               {"showmsg", "主人，" + msg.toText()}}));
            } else {
                sceneManager->removePopUp(kAssistantBox);
                if (!box.isNil()) {
                    lobbyLogic->notSmsPay(boxId, 3);
                }
            }
            setLogEventRecord(3);
            return;
        case 2:
            showPayBox(failureBox(boxId, msg));
            return;
        case 5:
            sceneManager->removePopUp(kAssistantBox);
            return;
        case 3:
            return;
        case 6:
            showPayBox(qor::Value::record({{"type", Assistant::AssistantPayOK}, {"boxInfo", box}}));
            setLogEventRecord(2);
            return;
        default:
            showPayBox(failureBox(boxId, msg));
            setLogEventRecord(3);
            return;
    }
}

void BaseLogic::onPaySuccess(const qor::Value& boxId, const std::string& content) {
    auto& preferences = platform::Preferences::shared();
    if (lobbyLogic->lastPaySuccess) {
        lobbyLogic->lastPaySuccess = false;
        preferences.setInteger("lastPaySuccessBoxId", boxId.asInteger());
    }
    setLogEventRecord(4);
    const qor::Value guid = lobbyLogic->userData["ply_guid_"];
    if (!guid.isNil()) {
        preferences.setText("payday" + guid.toText(), "0");
        preferences.setInteger("paydayNeedMoney" + guid.toText(), 0);
    }
    preferences.flush();
    showPayBox(qor::Value::record({{"type", Assistant::AssistantPayRet},
                                   {"showmsg", "主人，您成功购买了" + content + "。"},
                                   {"ret", 0}}));
    lastBoxId = boxId;
}

// The first box of that id in the lobby's lists; the search ends there.
qor::Value BaseLogic::findPaidBox(const qor::Value& boxId) {
    for (const auto list : kBoxLists) {
        const qor::Value boxes = (*lobbyLogic).*list;
        for (std::int64_t i = 1; i <= boxes.length(); ++i) {
            const qor::Value box = boxes[i];
            if (box["boxid"].toNumber() != boxId) {
                continue;
            }
            if (list == &LobbyLogicInterface::payItemPromotion) {
                lobbyLogic->reqSaledOnceData(true);
            }
            return box;
        }
    }
    return {};
}

// "10000游戏币，3个喇叭": what the box gives, by the names of the player's items.
std::string BaseLogic::boxContentText(const qor::Value& box) {
    const qor::Value items = lobbyLogic->userData["ply_items_"];
    if (!items.isTable()) {
        return {};
    }
    const auto names = itemNames(items);
    const qor::Value content = box["content"];
    std::string text;
    for (std::int64_t i = 1; i <= content.length(); ++i) {
        const qor::Value entry = content[i];
        const qor::Value index = entry["idx"].toNumber();
        const auto name = index.isNumber() ? names.find(index.asInteger()) : names.end();
        if (name == names.end()) {
            continue;
        }
        const qor::Value amount = isshuangbeipay == 1 ? doubled(entry["num"]) : entry["num"];
        text += amount.toText() + std::string(amountUnit(name->first)) + name->second + "，";
    }
    constexpr std::string_view kComma = "，";
    if (text.ends_with(kComma)) {
        text.resize(text.size() - kComma.size());
    }
    isshuangbeipay = 0;
    return text;
}

void BaseLogic::showPayBox(const qor::Value& params) {
    lobbyLogic->showExchangeConfirmBox(params);
}

void BaseLogic::setLogEventRecord(int) const {}

void BaseLogic::onShareResult(const qor::Value& shareRst) {
    unblockUI();
    if (resultCode(shareRst["ShareResultCode"]) != 0 || !lobbyLogic || !lobbyLogic->taskScene) {
        return;
    }
    lobbyLogic->reloadTaskScene();
}

// ---- order poll

void BaseLogic::checkOrder(std::string_view order) {
    if (order.empty()) {
        return;
    }
    resetOrderCheckSchedule();
    const qor::Value user = lobbyLogic ? lobbyLogic->userData : qor::Value();
    if (user["ply_guid_"].isNil() || user["ply_ticket_"].isNil()) {
        return;
    }
    requestOrderResult(std::string(order), 0);
}

// The address carries the ticket: it is never logged.
void BaseLogic::requestOrderResult(const std::string& order, int requestsMade) {
    const qor::Value user = lobbyLogic->userData;
    const std::string url =
        supplant(qor::Value(app::URL)["CHECK_ORDER"].toText(), {"pid", "ticket", "order", "pn"},
                 qor::Value::record({{"pid", user["ply_guid_"]},
                                     {"ticket", user["ply_ticket_"]},
                                     {"order", order},
                                     {"pn", packageName}}));
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    const std::uint64_t round = orderCheckRound_;
    HTTPGetdata(url, 0, [weak, round, order, made = requestsMade + 1](const qor::Value& reply) {
        const auto self = weak.lock();
        if (self && self->orderCheckRound_ == round) {
            self->onOrderReply(order, made, reply);
        }
    });
}

void BaseLogic::onOrderReply(const std::string& order, int requestsMade, const qor::Value& reply) {
    const qor::Value ret = reply["ret"].toNumber();
    if (ret == qor::Value(0)) {
        const std::string desc = reply["desc"].toText();
        if (!desc.empty()) {
            showPayBox(qor::Value::record({{"type", Assistant::AssistantPayRet},
                                           {"showmsg", "主人，" + withoutLineBreaks(desc)},
                                           {"ret", 0}}));
        }
        return;
    }
    if (ret == qor::Value(-2) || ret == qor::Value(-3)) {
        showPayBox(qor::Value::record(
            {{"type", Assistant::AssistantPayRet}, {"showmsg", reply["desc"]}, {"ret", ret}}));
        return;
    }
    if (requestsMade >= kOrderRequests) {
        showPayBox(qor::Value::record({{"type", Assistant::AssistantPayRet}, {"ret", -2}}));
        return;
    }
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    orderCheckSchedule = platform::Scheduler::shared().scheduleOnce(
        [weak, order, requestsMade](double) {
            if (const auto self = weak.lock()) {
                self->orderCheckSchedule = 0;
                self->requestOrderResult(order, requestsMade);
            }
        },
        kOrderRetrySeconds);
}

void BaseLogic::resetOrderCheckSchedule() {
    ++orderCheckRound_;
    if (orderCheckSchedule != 0) {
        platform::Scheduler::shared().cancel(orderCheckSchedule);
        orderCheckSchedule = 0;
    }
}

// ---- pay-result queue

void BaseLogic::startPayResultSchedule() {
    if (paySchedule != 0) {
        platform::Scheduler::shared().cancel(paySchedule);
        paySchedule = 0;
    }
    showNextPayResult();
}

void BaseLogic::showNextPayResult() {
    if (!payCheckResult.isTable() || payCheckResult.length() == 0) {
        resetPayResult();
        return;
    }
    const auto page = sceneManager->currentPage;
    const bool inLobby = page && page->pageName == "LobbyScene";
    if (inLobby && !sceneManager->popUp("AssistantTips") && lobbyLogic) {
        qor::Value item = payCheckResult.remove(1);
        // Values hold no views: the box finds its parent view by the page's name.
        item["parentView"] = page->pageName;
        showPayBox(item);
    }
    const std::weak_ptr<BaseLogic> weak = weak_from_this();
    paySchedule = platform::Scheduler::shared().scheduleOnce(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->paySchedule = 0;
                self->showNextPayResult();
            }
        },
        kPayResultSeconds);
}

void BaseLogic::resetPayResult() {
    payCheckResult = qor::Value::table();
    if (paySchedule != 0) {
        platform::Scheduler::shared().cancel(paySchedule);
        paySchedule = 0;
    }
}

// ---- host values

void BaseLogic::getStartData() {
    if (!KDPluginManager || !KDPluginManager->distributions.isSet("startdata")) {
        return;
    }
    const auto result = platform::NativeBridge::current().callStaticMethod(
        kNativeBridgeClass, "getStartData", qor::Value::table(), {});
    if (!result.ok) {
        return;
    }
    const auto data = qor::fromJson(result.value.asText());
    if (!data.ok) {
        echoError("getStartData: the host's start data is not JSON; the volumes stay");
        return;
    }
    const double volume = data.value["music"].isSet() ? 1 : 0;
    if (qor::baseAudio) {
        qor::baseAudio->SetEffectValue(volume);
        qor::baseAudio->SetAudioValue(volume);
    }
}

qor::Value BaseLogic::getChannelName(std::string_view key) {
    if (!platform::Device::shared().isAndroid()) {
        return {};
    }
    const auto result = platform::NativeBridge::current().callStaticMethod(
        kNativeBridgeClass, "getChannelName", qor::Value::array({key}), {});
    if (!result.ok) {
        return {};
    }
    return qor::fromJson(result.value.asText()).value["channelName"];
}

std::int64_t BaseLogic::getMilliseconds() {
    const auto proxy = KDPluginManager ? KDPluginManager->pluginProxy : nullptr;
    return proxy ? proxy->getMilliseconds() : 0;
}

void BaseLogic::alertbox(std::string_view text) {
    qorMessageBox(text, "温馨提示");
}

}  // namespace qorFW
