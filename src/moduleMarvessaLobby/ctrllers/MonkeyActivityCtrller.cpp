#include "moduleMarvessaLobby/ctrllers/MonkeyActivityCtrller.h"

#include <random>
#include <utility>

#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "platform/device/Device.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Handler = void (MonkeyActivityCtrller::*)(const Value&);

struct EventEntry {
    const char* name;
    Handler handler;
};

const app::Distributions* flags() {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        return &gBaseLogic->KDPluginManager->distributions;
    }
    return nullptr;
}

}  // namespace

MonkeyActivityCtrller::MonkeyActivityCtrller(std::string pageName, std::string moduleName,
                                             Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

std::shared_ptr<MonkeyActivity> MonkeyActivityCtrller::screen() const {
    return std::dynamic_pointer_cast<MonkeyActivity>(view.lock());
}

void MonkeyActivityCtrller::run() {
    static const EventEntry kEvents[] = {
        {"MSG_Socket_UserData", &MonkeyActivityCtrller::onUserData},
        {"MSG_Socket_pt_lc_send_user_data_change_not", &MonkeyActivityCtrller::onUserDataChange},
        {"MSG_SOCK_pt_lc_synthesis_monkey_ack", &MonkeyActivityCtrller::onSynthesisAck},
        {"MSG_get_bind_status", &MonkeyActivityCtrller::onBindStatus},
        {"MSG_GAME_SOCKET_NOLOGIN", &MonkeyActivityCtrller::onGameError},
        {"MSG_GAME_SOCKET_ERR", &MonkeyActivityCtrller::onGameError},
        {"MSG_GAME_SOCKET_KICK", &MonkeyActivityCtrller::onGameError}};
    for (const auto& entry : kEvents) {
        const Handler handler = entry.handler;
        addLogicEvent(entry.name, [handler](BaseCtrller& self, const Value& event) {
            (static_cast<MonkeyActivityCtrller&>(self).*handler)(event);
        });
    }
    BaseCtrller::run();
    PicConfig::load();
    AudioConfig::load();
    startMusic();
    if (const auto lobby = lobbyLogic()) {
        lobby->requestHttpBindingPhone();
    }
}

void MonkeyActivityCtrller::startMusic() {
    const auto* table = flags();
    const bool review = table != nullptr && table->isSet("ios_review");
    const bool music = table == nullptr || !table->has("playBackgroundMusicAtLobby") ||
                       table->isSet("playBackgroundMusicAtLobby");
    const auto shown = screen();
    if (review || !music || !qor::baseAudio || !shown) {
        return;
    }
    qor::baseAudio->stopMusic();
    const bool first = std::uniform_int_distribution<int>(0, 1)(shown->random()) == 0;
    qor::baseAudio->playMusic(first ? "monkey_bg_music1" : "monkey_bg_music2", true);
}

void MonkeyActivityCtrller::onUserData(const Value&) {
    if (const auto shown = screen()) {
        shown->initBaseInfo();
    }
}

void MonkeyActivityCtrller::onUserDataChange(const Value&) {
    const auto lobby = lobbyLogic();
    if (lobby && !lobby->bReloadBaseInfo) {
        return;
    }
    if (const auto shown = screen()) {
        shown->initBaseInfo();
    }
}

void MonkeyActivityCtrller::onSynthesisAck(const Value& event) {
    if (const auto shown = screen()) {
        shown->onSynthesisAnswer(event["message"]);
    }
}

void MonkeyActivityCtrller::onBindStatus(const Value& event) {
    if (const auto shown = screen()) {
        shown->onBindStatus(event["message"]["ret"]);
    }
}

void MonkeyActivityCtrller::onGameError(const Value& event) {
    const Value message = event["message"];
    const auto lobby = lobbyLogic();
    if (event["name"] == Value("MSG_GAME_SOCKET_ERR")) {
        if (!platform::Device::shared().isNetworkReachable()) {
            if (lobby) {
                lobby->reShowLoginScene();
            }
            return;
        }
        qorFW::qorMessageBox(message["info"].toText(), message["title"].toText());
        return;
    }
    const Value param = message["initParam"].isNil()
                            ? Value::record({{"type", 1000}, {"msg", message["info"]}})
                            : Value(message["initParam"]);
    if (lobby) {
        lobby->showYouXiTanChu(param);
    }
}

}  // namespace moduleMarvessaLobby
