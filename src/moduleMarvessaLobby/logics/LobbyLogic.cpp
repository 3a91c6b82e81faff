#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "platform/core/Log.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kNoNetMessage = "网络断开，请检查网络";

void notAvailable(std::string_view operation) {
    platform::Log::error("LobbyLogic:" + std::string(operation) + " is not available yet");
}

bool sceneChangeRuns() {
    return gBaseLogic && gBaseLogic->sceneManager && gBaseLogic->sceneManager->inTransition;
}

}  // namespace

LobbyLogic::LobbyLogic()
    : userData(qor::Value::table()),
      achieveListData(qor::Value::table()),
      monthCardStatus(
          qor::Value::record({{"bVisible", false}, {"currentStatus", -2}, {"remainingDays", 30}})),
      eventCache(qor::Value::table()) {}

LobbyLogic::~LobbyLogic() = default;

void LobbyLogic::dispatchLogicEvent(const qor::Value& event) {
    if (sceneChangeRuns()) {
        eventCache.push(event);
        return;
    }
    dispatchEvent(event);
}

void LobbyLogic::dispatchCachedEvent() {
    const qor::Value queued = eventCache;
    eventCache = qor::Value::table();
    for (std::int64_t i = 1; i <= queued.length(); ++i) {
        dispatchEvent(queued[i]);
    }
}

void LobbyLogic::onNoNet(int, std::string_view message) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    showLobbyCommonPopup(qor::Value::record({{"msg", message.empty() ? kNoNetMessage : message}}));
}

void LobbyLogic::reqLogin() {
    notAvailable("reqLogin");
}

void LobbyLogic::startLobbySocket(const qor::Value&) {
    notAvailable("startLobbySocket");
}

void LobbyLogic::closeSocket() {
    notAvailable("closeSocket");
}

void LobbyLogic::resetUserInfo() {
    notAvailable("resetUserInfo");
}

void LobbyLogic::reShowLoginScene() {
    notAvailable("reShowLoginScene");
}

void LobbyLogic::showLoginTypeLayer() {
    notAvailable("showLoginTypeLayer");
}

void LobbyLogic::showLoginSelectedLayer() {
    notAvailable("showLoginSelectedLayer");
}

void LobbyLogic::showDengLuShouJiLayer() {
    notAvailable("showDengLuShouJiLayer");
}

void LobbyLogic::closeLoginTypeLayer() {
    notAvailable("closeLoginTypeLayer");
}

void LobbyLogic::onUserNameUpdate(const qor::Value&) {
    notAvailable("onUserNameUpdate");
}

void LobbyLogic::getFunctionStatus() {
    notAvailable("getFunctionStatus");
}

void LobbyLogic::requestHTTPHelpDesk() {
    notAvailable("requestHTTPHelpDesk");
}

void LobbyLogic::showLobbyCommonPopup(const qor::Value& param) {
    notAvailable("showLobbyCommonPopup (" + param["msg"].toText() + ")");
}

void LobbyLogic::showYouXiTanChu(const qor::Value& param, std::string_view) {
    notAvailable("showYouXiTanChu (" + param["msg"].toText() + ")");
}

void LobbyLogic::showMonthCardLayer(bool) {
    notAvailable("showMonthCardLayer");
}

void LobbyLogic::EnterLobby() {
    notAvailable("EnterLobby");
}

void LobbyLogic::goBackToMain() {
    notAvailable("goBackToMain");
}

std::string LobbyLogic::GetVipIcon(int level) {
    notAvailable("GetVipIcon (" + std::to_string(level) + ")");
    return {};
}

void LobbyLogic::enableScrollBarTouch(bool enabled) {
    notAvailable(std::string("enableScrollBarTouch (") + (enabled ? "true" : "false") + ")");
}

qor::Value LobbyLogic::getItemForQuickpay(const qor::Value&, bool) {
    notAvailable("getItemForQuickpay");
    return {};
}

qor::Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool) {
    platform::Log::error("LobbyLogic:getPayInfoForProp is not available yet (" +
                         std::to_string(index) + ")");
    return {};
}

}  // namespace moduleMarvessaLobby
