#include "qorFW/BaseGameLogic.h"

#include <cmath>
#include <string>

#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kConnectError = "服务器连接出错";
constexpr std::string_view kConnectErrorTitle = "连接失败";
constexpr std::string_view kWeakNetwork = "您的网络不太给力，请确认网络连接是否正常";

void notOffered(std::string_view operation) {
    echoError("%s", "game module does not offer " + std::string(operation));
}

bool sceneChangeRuns() {
    return gBaseLogic && gBaseLogic->sceneManager && gBaseLogic->sceneManager->inTransition;
}

}  // namespace

BaseGameLogic::BaseGameLogic() : eventCache(qor::Value::table()) {
    defineHandler("pt_pong_handler",
                  [this](const qor::Value& message) { pt_pong_handler(message); });
    definePageField("gamePage", gamePage);
}

BaseGameLogic::~BaseGameLogic() {
    cancelPingTimeout();
}

void BaseGameLogic::setGameConfig(const qor::Value&) {
    notOffered("setGameConfig");
}

void BaseGameLogic::run(int) {
    notOffered("run");
}

void BaseGameLogic::startGamesocket() {
    notOffered("startGamesocket");
}

void BaseGameLogic::startSocket(const qor::Value&) {
    notOffered("startSocket");
}

bool BaseGameLogic::hasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool BaseGameLogic::callOperation(std::string_view name, const qor::Value& argument) {
    const auto found = operations_.find(name);
    if (found == operations_.end()) {
        return false;
    }
    // A copy, so that the operation may redefine itself while it runs.
    const Operation operation = found->second;
    operation(argument);
    return true;
}

void BaseGameLogic::defineOperation(std::string name, Operation operation) {
    operations_[std::move(name)] = std::move(operation);
}

void BaseGameLogic::defineHandler(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

void BaseGameLogic::definePageField(std::string name, std::shared_ptr<BasePage>& field) {
    pageFields_[std::move(name)] = &field;
}

// ---- logic events

void BaseGameLogic::dispatchLogicEvent(const qor::Value& event) {
    if (sceneChangeRuns()) {
        dispatchEventToCache(event);
        return;
    }
    dispatchEvent(event);
}

void BaseGameLogic::dispatchEventToCache(const qor::Value& event) {
    eventCache.push(event);
}

void BaseGameLogic::dispatchCachedEvent() {
    // Listeners may raise events while the transition flag is still set: those are queued
    // behind the ones being delivered and delivered in the same call.
    const auto self = shared_from_this();
    while (eventCache.length() > 0) {
        dispatchEvent(eventCache.remove(1));
    }
}

void BaseGameLogic::removePage(std::string_view fieldName) {
    const auto found = pageFields_.find(fieldName);
    if (found == pageFields_.end() || !*found->second) {
        return;
    }
    const auto page = std::move(*found->second);
    found->second->reset();
    page->removePage();
}

// ---- the game connection

void BaseGameLogic::onConnectFailure() {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    qorMessageBox(kConnectError, kConnectErrorTitle);
}

void BaseGameLogic::onSocketClose() {
    const auto self = shared_from_this();
    qorMessageBox(kConnectError, kConnectErrorTitle);
    is_chang_table = 0;
    removePage("gamePage");
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->EnterLobby();
    }
}

void BaseGameLogic::onSendPing(std::int64_t now) {
    if (now - lastNotifyTime <= kPingNotifyInterval) {
        return;
    }
    lastNotifyTime = now;
    cancelPingTimeout();
    const std::weak_ptr<BaseGameLogic> weak = weak_from_this();
    pingTimeoutScheduler = platform::Scheduler::shared().scheduleOnce(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->pingTimeoutScheduler = 0;
                self->onSendPingTimeout();
            }
        },
        kPongTimeout);
}

void BaseGameLogic::onSendPingTimeout() {
    if (gBaseLogic) {
        gBaseLogic->showTopTips(kWeakNetwork);
    }
}

void BaseGameLogic::pt_pong_handler(const qor::Value&) {
    cancelPingTimeout();
}

void BaseGameLogic::cancelPingTimeout() {
    if (pingTimeoutScheduler != 0) {
        platform::Scheduler::shared().cancel(pingTimeoutScheduler);
        pingTimeoutScheduler = 0;
    }
}

void BaseGameLogic::onSocketMessage(const qor::Value& message) {
    const std::string opcode = message["opcode"].toText();
    const auto found = handlers_.find(opcode + "_handler");
    if (found != handlers_.end()) {
        const Handler handler = found->second;
        handler(message);
        return;
    }
    dispatchLogicEvent(qor::Value::record({{"name", "MSG_SOCK_" + opcode}, {"message", message}}));
}

}  // namespace qorFW
