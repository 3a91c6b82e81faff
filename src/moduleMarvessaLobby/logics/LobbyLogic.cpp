// The lobby logic's making and installing, its event bus and its core: the start and end of the
// lobby connection, the reset of the player record and the way back to the login choice.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <memory>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

namespace lobbySupport {

// Null without a controller. dispatchLogicEvent tests the result and, when it is null, delivers at
// once.
std::shared_ptr<qorFW::SceneManager> sceneManager() {
    return gBaseLogic ? gBaseLogic->sceneManager : nullptr;
}

Value message(std::string_view opcode) {
    return Value::record({{"opcode", opcode}});
}

// False while the controller or its plugin manager is missing, so code asking early is treated as
// an ordinary build.
bool isReview() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isTrue("ios_review");
}

bool stateIs(int state) {
    return gBaseLogic && gBaseLogic->currentState == Value(state);
}

// Without a controller the new state is dropped silently, and stateIs then answers false for every
// state.
void setState(int state) {
    if (gBaseLogic) {
        gBaseLogic->currentState = state;
    }
}

}  // namespace lobbySupport

// Only stores the maker; no lobby logic is made here. The object must be owned by a shared_ptr
// because startLobbySocket passes weak_from_this() to the connection.
void LobbyLogic::install() {
    qorFW::LobbyLogicInterface::install([] { return std::make_shared<LobbyLogic>(); });
}

// The cast also gives null when the controller holds some other implementation of the interface,
// so callers must test the result.
std::shared_ptr<LobbyLogic> lobbyLogic() {
    return gBaseLogic ? std::dynamic_pointer_cast<LobbyLogic>(gBaseLogic->lobbyLogic) : nullptr;
}

// ---- construction -----------------------------------------------------------------------------

LobbyLogic::LobbyLogic()
    : vipData(Value::record({{"nextVipneedMoney", 1}, {"vipLevel", 0}, {"vipRate", 0}})),
      winRoundInfo(Value::record({{"maxScore", 0}, {"maxWinNum", 0}, {"score", 0}, {"winNum", 0}})),
      selfTips(Value::record({{"isTips", false},
                              {"needMoney", 0},
                              {"status", 0},
                              {"userMoney", 0},
                              {"boxInfo", Value::table()}})),
      helpDesk(app::DEFAULT_DESK) {
    PicConfig::load();
    extend(*this);
    AudioConfig::load();
    // The audio manager may be absent; construction then goes on without it.
    if (qor::baseAudio) {
        qor::baseAudio->init();
    }
    // Overwrites several of the header's initial values: centerRoomGameId goes from 0 to 10 and
    // nMonkeyType from 0 to -1. To change a starting value, check setLateFields first.
    setLateFields();
    registerHandlers();
    pages::registerLobbyScreens();
    // Both callbacks look the lobby logic up when they are called instead of capturing this, so
    // they never hold a stale pointer. Without a lobby logic the first gives empty text and the
    // second does nothing.
    qorFW::SocketWrapper::setLobbySide(
        {[] {
             const auto lobby = lobbyLogic();
             // The id is nil until a player record holds one, and again after resetUserInfo or
             // reShowLoginScene replaces the record; the result is then empty text.
             const Value id = lobby ? lobby->userData["ply_guid_"] : Value();
             return id.isNil() ? std::string() : qorFW::tostring64(id);
         },
         [](const Value& options) {
             if (const auto lobby = lobbyLogic()) {
                 lobby->showLobbyCommonPopup(options);
             }
         }});
}

LobbyLogic::~LobbyLogic() = default;

void LobbyLogic::setLateFields() {
    isLoginReq = false;
    roomsData = Value::table();
    lastRoomsData = Value::table();
    centerRoomGameId = 10;
    Gamelistindex = 0;
    isTouchScrollBar = true;
    isGetMiniGameConfig = false;
    isRetryGetMiniGameConfig = false;
    isGetOnlineParam = false;
    monthCardStatus =
        Value::record({{"bVisible", false}, {"currentStatus", -2}, {"remainingDays", 30}});
    lowMoneyNum = 0;
    bForceExitGame = false;
    freeCoinTips = Value::record({{"lowMoneyTips", 0}, {"qianDaoTips", 0}, {"taskTips", 0}});
    reloadDataFromRelief = false;
    trumpetHistory = Value::table();
    isShowNewNoticeTip = false;
    bindReward = 50000;
    playerList = Value::table();
    lobbyPlyDataConfig = Value::record({{"flag_", 0},
                                        {"isLoading", true},
                                        {"page_", 0},
                                        {"type_", 4},
                                        {"offSetY", Value::table()},
                                        {"oldOffSetY", Value::table()}});
    plyHeadUrl = Value::table();
    rankListData = Value::record(
        {{"richList", Value::table()}, {"levelList", Value::table()}, {"plyList", Value::table()}});
    systhesisflag = 0;
    nMonkeyType = -1;
    lastMonkeyType = 0;
    // Read from the stored preferences, so the choice outlasts a run; false when it was never
    // stored.
    pushcard = platform::Preferences::shared().getBoolean("majiang_pushcard", false);
}

std::shared_ptr<qorFW::KDPluginManager> LobbyLogic::pluginManager() const {
    return gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
}

// ---- event bus --------------------------------------------------------------------------------

void LobbyLogic::dispatchLogicEvent(const Value& event) {
    const auto manager = sceneManager();
    // During a scene change the event waits in eventCache until dispatchCachedEvent runs.
    // Listeners may therefore run after this call has returned, and must not be relied on to have
    // finished.
    if (manager && manager->inTransition) {
        eventCache.push(event);
        return;
    }
    dispatchEvent(event);
}

void LobbyLogic::dispatchLogicEvent(std::string_view name, const Value& message) {
    Value event = Value::record({{"name", name}});
    event["message"] = message;
    // Goes through the other overload, so named events obey the same hold-back rule.
    dispatchLogicEvent(event);
}

void LobbyLogic::dispatchEventToCache(const Value& event) {
    eventCache.push(event);
}

void LobbyLogic::dispatchCachedEvent() {
    // Each event leaves the cache before it is delivered: a listener that raises more events
    // appends them behind the rest, and one that fails leaves no event delivered twice.
    while (eventCache.length() > 0) {
        // Takes the front entry: with A and B cached, A goes first, and a C raised by A's listener
        // follows B.
        const Value event = eventCache.remove(1);
        // Calls dispatchEvent directly. Through dispatchLogicEvent, an event sent during a
        // transition would return to the cache and this loop would never end.
        dispatchEvent(event);
    }
}

// ---- core -------------------------------------------------------------------------------------

void LobbyLogic::removePage(std::string_view, bool goToLobby) {
    if (goToLobby) {
        EnterLobby();
    }
}

void LobbyLogic::startLobbySocket(const Value& config) {
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyBegin(kLoginStep, "connectLobby");
    }
    // The config and socket type count only when the connection is made. A later call reconnects
    // the existing object, so a new address needs closeSocket first.
    if (!lobbySocket) {
        const std::string socketType =
            gBaseLogic ? gBaseLogic->socketConfig["socketType"].toText() : std::string();
        lobbySocket = qorFW::SocketWrapper::create(weak_from_this(), socketType, config, "lobby");
    }
    lobbySocket->connect();
}

void LobbyLogic::closeSocket() {
    if (!lobbySocket) {
        return;
    }
    // The field is emptied before close() runs, so a nested closeSocket returns at its first test,
    // while the local pointer keeps the connection alive until close() is done.
    const auto socket = std::move(lobbySocket);
    lobbySocket.reset();
    socket->close();
}

void LobbyLogic::resetUserInfo() {
    userData = Value::record(
        {{"ply_nickname_", ""}, {"ply_vip_", Value::record({{"level_", 0}, {"status_", 0}})}});
    userHasLogined = false;
    face = "";
    playerLevel = 0;
    // Sent last, so listeners that read the fields find the emptied values.
    dispatchLogicEvent("MSG_Socket_UserData", Value::table());
}

void LobbyLogic::destroyListen() {
    // The node is held weakly; if it is already gone, nothing happens.
    if (const auto node = rootNode.lock()) {
        node->removeFromParent(true);
    }
}

void LobbyLogic::reShowLoginScene(bool, const std::function<void()>& callback, bool) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
        // This copy keeps the game logic alive through its exit, even if onGameExit clears the
        // controller's field.
        if (const auto game = gBaseLogic->gameLogic) {
            // Takes the game's folder out of the file search, so later look-ups no longer find its
            // files there. An empty folder name is skipped.
            if (!game->resDir.empty()) {
                platform::Files::shared().removeSearchPath(game->resDir);
            }
            // Runs while the controller still holds the game and the player record is still
            // filled; both are cleared only afterwards.
            game->callOperation("onGameExit");
            gBaseLogic->gameLogic.reset();
        }
        gBaseLogic->onLogining = false;
    }
    // Leaves a bare table, without the blank nickname and VIP entries that resetUserInfo supplies,
    // and raises no event.
    userData = Value::table();
    userHasLogined = false;
    // Set before the login choice opens, so code run by the opener or the callback already sees
    // the login state.
    setState(qorFW::BaseLogic::stateLogin);
    showLoginTypeLayer();
    if (callback) {
        callback();
    }
}

}  // namespace moduleMarvessaLobby
