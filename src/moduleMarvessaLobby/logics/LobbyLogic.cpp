#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/StartupGlobals.h"
#include "app/config.h"
#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/LobbyMiniGameEntry.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "moduleMarvessaLobby/logics/OnlineParams.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PageNodes.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kLoginStep = "LOGIN_STEP_DURA";
constexpr std::string_view kNoNetText = "网络断开，请检查网络";
constexpr std::string_view kBaiRenNiuNiu = "moduleMiniBaiRenNIUNIU";

// A call into a part of the client that is not built yet.
void notAvailable(std::string_view operation, std::string_view detail = {}) {
    qorFW::echoNotYet(operation, detail);
}

std::shared_ptr<qorFW::SceneManager> sceneManager() {
    return gBaseLogic ? gBaseLogic->sceneManager : nullptr;
}

Value message(std::string_view opcode) {
    return Value::record({{"opcode", opcode}});
}

// Account ids arrive as texts (the session) and as numbers (the wire): the same account either
// way.
bool sameAccount(const Value& a, const Value& b) {
    if (a.isNil() || b.isNil()) {
        return false;
    }
    const Value na = a.toNumber();
    const Value nb = b.toNumber();
    if (!na.isNil() && !nb.isNil()) {
        return na == nb;
    }
    return a.toText() == b.toText();
}

bool listHolds(const Value& list, const Value& id) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (sameAccount(list[i], id)) {
            return true;
        }
    }
    return false;
}

bool isReview() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isTrue("ios_review");
}

bool stateIs(int state) {
    return gBaseLogic && gBaseLogic->currentState == Value(state);
}

void setState(int state) {
    if (gBaseLogic) {
        gBaseLogic->currentState = state;
    }
}

constexpr platform::Orientation kPortrait = platform::Orientation::Portrait;
constexpr platform::Orientation kLandscape = platform::Orientation::Landscape;

// The catalogue entries of a game.
bool miniGameKnown(const Value& gameId) {
    return qor::miniGameManager && qor::miniGameManager->isInMiniGameList(gameId);
}

Value miniGameEntry(const Value& gameId) {
    return qor::miniGameManager ? qor::miniGameManager->getMiniGame(gameId) : Value();
}

Value privateRoomEntry(const Value& gameId) {
    return qor::privateRoomManager ? qor::privateRoomManager->getMiniGame(gameId) : Value();
}

std::int64_t clampLevel(const Value& level, std::int64_t highest) {
    const std::int64_t value = level.toNumber().asInteger();
    return std::clamp<std::int64_t>(value, 0, highest);
}

// One decimal, cut: 123456 in units of 10000 is "12.3"; a zero decimal is dropped.
std::string cutToTenths(std::int64_t amount, std::int64_t unit) {
    const std::int64_t tenths = amount / (unit / 10);
    const std::int64_t whole = tenths / 10;
    const std::int64_t decimal = tenths % 10;
    return decimal == 0 ? std::to_string(whole)
                        : std::to_string(whole) + "." + std::to_string(decimal);
}

}  // namespace

// ---- construction -----------------------------------------------------------------------------

LobbyLogic::LobbyLogic()
    : face(""),
      vipData(Value::record({{"nextVipneedMoney", 1}, {"vipLevel", 0}, {"vipRate", 0}})),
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
    if (qor::baseAudio) {
        qor::baseAudio->init();
    }
    setLateFields();
    registerHandlers();
    pages::registerLobbyScreens();
    qorFW::SocketWrapper::setLobbySide(
        {[] {
             const auto lobby = gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
             const Value id = lobby ? lobby->userData["ply_guid_"] : Value();
             return id.isNil() ? std::string() : qorFW::tostring64(id);
         },
         [](const Value& options) {
             if (const auto lobby = gBaseLogic ? gBaseLogic->lobbyLogic : nullptr) {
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
    pushcard = platform::Preferences::shared().getBoolean("majiang_pushcard", false);
}

std::shared_ptr<qorFW::KDPluginManager> LobbyLogic::pluginManager() const {
    return gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
}

// ---- event bus --------------------------------------------------------------------------------

void LobbyLogic::dispatchLogicEvent(const Value& event) {
    const auto manager = sceneManager();
    if (manager && manager->inTransition) {
        eventCache.push(event);
        return;
    }
    dispatchEvent(event);
}

void LobbyLogic::dispatchLogicEvent(std::string_view name, const Value& message) {
    Value event = Value::record({{"name", name}});
    event["message"] = message;
    dispatchLogicEvent(event);
}

void LobbyLogic::dispatchEventToCache(const Value& event) {
    eventCache.push(event);
}

void LobbyLogic::dispatchCachedEvent() {
    // Each event leaves the cache before it is delivered: a listener that raises more events
    // appends them behind the rest, and one that fails leaves no event delivered twice.
    while (eventCache.length() > 0) {
        const Value event = eventCache.remove(1);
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
    dispatchLogicEvent("MSG_Socket_UserData", Value::table());
}

void LobbyLogic::destroyListen() {
    if (const auto node = rootNode.lock()) {
        node->removeFromParent(true);
    }
}

void LobbyLogic::reShowLoginScene(bool, const std::function<void()>& callback, bool) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
        if (const auto game = gBaseLogic->gameLogic) {
            if (!game->resDir.empty()) {
                platform::Files::shared().removeSearchPath(game->resDir);
            }
            game->callOperation("onGameExit");
            gBaseLogic->gameLogic.reset();
        }
        gBaseLogic->onLogining = false;
    }
    userData = Value::table();
    userHasLogined = false;
    setState(qorFW::BaseLogic::stateLogin);
    showLoginTypeLayer();
    if (callback) {
        callback();
    }
}

// ---- connection listener ----------------------------------------------------------------------

void LobbyLogic::onSocketOpen() {
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyEnd(kLoginStep, "connectLobby");
    }
    reqLogin();
}

void LobbyLogic::onSocketReOpen() {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    onSocketOpen();
}

void LobbyLogic::onSocketTempClose() {
    qorFW::echoInfo("%s", "服务器断开，正在为您重连服务器，请稍候");
    if (gBaseLogic) {
        qorFW::BlockUIOptions options;
        options.msg = "服务器断开，正在为您重连服务器，请稍候!";
        options.autoUnblock = false;
        gBaseLogic->blockUI(options);
    }
}

void LobbyLogic::onSocketClose() {
    lobbySocket.reset();
    otherplayin = 2;
    onKickNet(std::string(kNoNetText), 0);
}

void LobbyLogic::onConnectFailure() {
    // The connection is inside this call: it goes on the next frame.
    platform::Scheduler::shared().scheduleOnce([socket = std::move(lobbySocket)](double) {}, 0);
    lobbySocket.reset();
    onKickNet("网络连接失败，请检查网络", 0);
}

void LobbyLogic::onSocketMessage(const Value& message) {
    const std::string opcode = message["opcode"].toText();
    const auto found = handlers_.find(opcode + "_handler");
    if (found != handlers_.end()) {
        const Handler handler = found->second;
        handler(message);
        return;
    }
    dispatchLogicEvent("MSG_SOCK_" + opcode, message);
}

// ---- requests and routing ---------------------------------------------------------------------

void LobbyLogic::reqLogin() {
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyBegin(kLoginStep, "socketLobbyLogin");
    }
    Value request = message("pt_cl_verify_ticket_req");
    request["ply_guid_"] = userData["ply_guid_"];
    request["ply_nickname_"] = userData["ply_nickname_"];
    request["ply_ticket_"] = userData["ply_ticket_"];
    request["game_id_"] = app::MAIN_GAME_ID;
    request["version_"] = app::CASINO_VERSION_DEFAULT;
    request["sex_"] = userData["ply_sex"];
    request["packet_name_"] = gBaseLogic ? gBaseLogic->packageName : std::string();
    request["ext_param_"] = "";
    isLoginReq = true;
    if (lobbySocket) {
        lobbySocket->send(request);
    }
}

void LobbyLogic::sendLobbySocket(const Value& request) {
    if (lobbySocket) {
        lobbySocket->send(request);
        return;
    }
    // A kick or a loss emptied the record: there is nobody to log in again.
    if (userData["ply_guid_"].isNil() || userData["ply_ticket_"].toText().empty()) {
        showLoginTypeLayer();
        return;
    }
    if (gBaseLogic) {
        gBaseLogic->reqLogin();
    }
}

void LobbyLogic::sendOnLobby(const Value& request) {
    if (lobbySocket) {
        lobbySocket->send(request);
    }
}

bool LobbyLogic::hasHandler(std::string_view name) const {
    return handlers_.find(name) != handlers_.end();
}

void LobbyLogic::setHandler(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

LobbyLogic::Handler LobbyLogic::handlerFor(void (LobbyLogic::*method)(const Value&)) {
    return [this, method](const Value& m) { (this->*method)(m); };
}

void LobbyLogic::registerHandlers() {
    setHandler("pt_lc_item_config_not_handler",
               handlerFor(&LobbyLogic::pt_lc_item_config_not_handler));
    setHandler("pt_lc_send_friend_msg_not_handler",
               handlerFor(&LobbyLogic::pt_lc_send_friend_msg_not_handler));
    setHandler("pt_bc_message_not_handler", handlerFor(&LobbyLogic::pt_bc_message_not_handler));
    setHandler("pt_lc_server_data_not_handler", [](const Value&) {});
    setHandler("pt_lc_server_status_not_handler", [](const Value&) {});
    setHandler("pt_lc_get_server_status_not_handler",
               handlerFor(&LobbyLogic::pt_lc_get_server_status_not_handler));
    registerLoginHandlers();
}

void LobbyLogic::registerLoginHandlers() {
    setHandler("pt_lc_verity_ticket_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_verity_ticket_ack_handler));
    setHandler("pt_lc_send_user_data_change_not_handler",
               handlerFor(&LobbyLogic::pt_lc_send_user_data_change_not_handler));
    setHandler("pt_lc_send_vip_data_change_not_handler",
               handlerFor(&LobbyLogic::pt_lc_send_vip_data_change_not_handler));
    setHandler("pt_lc_reload_user_data_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_reload_user_data_ack_handler));
    setHandler("pt_lc_user_data_broadcast_msg_not_handler",
               handlerFor(&LobbyLogic::pt_lc_user_data_broadcast_msg_not_handler));
}

void LobbyLogic::onKickNet(const std::string& text, int kind) {
    userHasLogined = false;
    if (stateIs(qorFW::BaseLogic::stateInLobby)) {
        userData = Value::table();
        if (DengLuJiangLiLayer && DengLuJiangLiLayer->view) {
            const auto view = DengLuJiangLiLayer->view;
            view->call("onPressBack");
        }
        onNoNet(kind, text);
        return;
    }
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if ((stateIs(qorFW::BaseLogic::stateInRealGame) ||
         stateIs(qorFW::BaseLogic::stateInMiniGame)) &&
        game && game->gameSocket) {
        game->gameSocket->close();
    }
    reShowLoginScene(false, [this, text] { onNoNet(2, text); });
}

void LobbyLogic::onNoNet(int, std::string_view text) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    // An empty popup would tell the player nothing: without a text it names the lost network.
    showLobbyCommonPopup(Value::record({{"msg", text.empty() ? kNoNetText : text}}));
}

void LobbyLogic::onLazyDownloadFinish(const Value&, const Value& info) {
    dispatchLogicEvent("MSG_RES_LAZY_DOWNLOAD", info);
}

// ---- pushes of the connection -----------------------------------------------------------------

void LobbyLogic::pt_lc_item_config_not_handler(const Value& m) {
    const Value descs = m["item_descs_"];
    if (descs.isTable() && gBaseLogic) {
        Value list = Value::table();
        for (std::int64_t i = 1; i <= descs.length(); ++i) {
            list.push(descs[i]);
        }
        gBaseLogic->gameItems = list;
    }
    mergeItemsData(1);
}

void LobbyLogic::pt_lc_send_friend_msg_not_handler(const Value& m) {
    const qor::JsonRead stored =
        qor::fromJson(platform::Preferences::shared().getText("mailMsg", ""));
    const Value seen = stored.ok && stored.value.isTable() ? stored.value : Value::table();
    const Value content = m["content_"];
    const auto manager = pluginManager();
    for (std::int64_t i = 1; i <= content.length(); ++i) {
        Value entry = content[i];
        const std::string key =
            qorFW::tostring64(entry["snd_ply_guid_"]) + "_" + entry["time_"].toText();
        if (!seen.has(Value(key))) {
            hasNewMsg = 1;
        }
        if (entry.get("message_").isText() && manager) {
            entry["message_"] = manager->replaceText(entry.get("message_").asText());
        }
    }
    dispatchLogicEvent("MSG_SOCK_pt_lc_send_friend_msg_not", m);
}

void LobbyLogic::pt_bc_message_not_handler(const Value& m) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    const Value type = m["type_"];
    if (type == Value(1)) {
        closeSocket();
        onKickNet("您的帐号已在其他地方登录", 2);
        if (const auto manager = sceneManager()) {
            if (QianDaoLayerNew) {
                manager->removePopUp("QianDaoLayerNew");
            }
            if (assistantLayer) {
                manager->removePopUp("AssistantLayer");
            }
            if (MonthCardLayer) {
                manager->removePopUp("MonthCardLayer");
            }
        }
        resetUserInfo();
    } else if (type == Value(0)) {
        qorFW::qorMessageBox(m["message_"].toText(), "温馨提示");
    }
}

void LobbyLogic::pt_lc_get_server_status_not_handler(const Value& m) {
    const Value status = m["server_status_"];
    if (status.length() == 0) {
        return;
    }
    for (const auto& [gameId, servers] : game_server_datas.entries()) {
        for (std::int64_t i = 1; i <= servers.length(); ++i) {
            Value server = servers[i];
            for (std::int64_t j = 1; j <= status.length(); ++j) {
                if (status[j]["server_id_"] == server["server_id_"]) {
                    server["online_player_num_"] = status[j]["online_num_"];
                    break;
                }
            }
        }
    }
}

// ---- ticket login -----------------------------------------------------------------------------

void LobbyLogic::pt_lc_verity_ticket_ack_handler(const Value& m) {
    if (!acceptTicketAnswer(m)) {
        return;
    }
    noteLogin();
    if (platform::Device::shared().platformName() == platform::Device::kDesktop) {
        isGetOnlineParam = true;
    }
    pt_cl_get_server_status_req();
    lobbyErr = 0;
    otherplayin = 0;
    storeTicketRecord(m);
    userHasLogined = true;
    requestHTTGongGao();
    dispatchLogicEvent("MSG_Socket_UserData", m);
    sendFollowUps();
    if (staysInRunningGame(m)) {
        return;
    }
    finishTicketLogin();
}

// Steps for every answer of a pending login; false when the answer fills nothing.
bool LobbyLogic::acceptTicketAnswer(const Value& m) {
    if (!isLoginReq) {
        return false;
    }
    isLoginReq = false;
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyEnd(kLoginStep, "socketLobbyLogin");
    }
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
        gBaseLogic->onLogining = false;
        gBaseLogic->resetPayResult();
    }
    if (qor::baseAudio) {
        qor::baseAudio->resetMusicSoundValue();
    }
    if (m["ret_"] != Value(0)) {
        onTicketRefused(m["ret_"]);
        return false;
    }
    return true;
}

// A refused ticket leaves nothing to go on with: the player goes back to the login choice, as
// after a kick, to log in again.
void LobbyLogic::onTicketRefused(const Value& ret) {
    qorFW::echoError("the lobby refused the ticket login (ret_ %s): back to the login choice",
                     ret.toText());
    reShowLoginScene();
}

void LobbyLogic::noteLogin() {
    if (!loginedGuids.isTable()) {
        loginedGuids = Value::table();
    }
    const Value id = userData["ply_guid_"];
    bCurFirstLogin = !listHolds(loginedGuids, id);
    if (bCurFirstLogin) {
        loginedGuids.push(id);
    }
}

void LobbyLogic::storeTicketRecord(const Value& m) {
    userData["ply_lobby_data_"] = m["ply_lobby_data_"];
    reqSaledOnceData(false);
    userData["ply_nickname_"] = m["ply_lobby_data_"]["nickname_"];
    userData["ply_status_"] = m["ply_status_"];
    userData["ply_items_"] = m["ply_items_"];
    mergeItemsData(0);
    storeLoginAward(m["ply_login_award2_"]);
    userData["ply_vip_"] = vipRecord(m["ply_vip_"]);
}

void LobbyLogic::storeLoginAward(const Value& award) {
    userData["ply_login_award2_"] = award;
    const std::int64_t today = award["today_"].toNumber().asInteger();
    if (today <= 2) {
        return;
    }
    auto& preferences = platform::Preferences::shared();
    const std::string key = qorFW::tostring64(userData["ply_guid_"]) + "_days";
    preferences.setInteger(key, std::max(preferences.getInteger(key, 0), today));
    preferences.flush();
}

Value LobbyLogic::vipRecord(const Value& vip) const {
    Value record = vip.isTable() ? vip : Value::table();
    const std::int64_t level = vipData["vipLevel"].toNumber().asInteger();
    record["level_"] = level;
    record["status_"] = level > 0 ? 1 : 0;
    return record;
}

void LobbyLogic::sendFollowUps() {
    pt_cl_get_win_round_score_req(userData["ply_lobby_data_"]["ply_guid_"]);
    achieveListData = Value::table();
    if (lobbySocket && qor::miniGameManager) {
        qor::miniGameManager->init();
    }
    pt_cl_get_user_signin_days_req();
    if (bCurFirstLogin) {
        pt_cl_get_relief_times_req();
    }
    pt_cl_get_online_rank_list_mj_req(lobbyPlyDataConfig);
}

// A player still seated in a running game stays there.
bool LobbyLogic::staysInRunningGame(const Value& m) {
    const Value seated = m["ply_status_"]["ply_status_"];
    const bool inGame = seated == Value(2) || seated == Value(3) || seated == Value(5);
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (!inGame || !game || !game->gameSocket) {
        return false;
    }
    if (gBaseLogic->currentGame == kBaiRenNiuNiu) {
        if (const auto manager = sceneManager()) {
            manager->forceRemovePopUps();
        }
    }
    return true;
}

void LobbyLogic::finishTicketLogin() {
    if (gBaseLogic && gBaseLogic->bRegiLogin && !isReview()) {
        showAssistantTips(Value::record({{"assistantType", assistantType::AssistantRegister},
                                         {"newbieCCBName", "interfaces/newbieguideSpirit2.ccbi"}}));
    }
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (bCurFirstLogin) {
        const auto manager = pluginManager();
        const Value mainPush =
            manager ? manager->distributions.table()["mainPushGameID"].toNumber() : Value();
        if (miniGameKnown(mainPush)) {
            showLobbyScene(Value::record({{"isFirstRun", true}}));
        } else {
            retryGetMiniGameConfigRepeat();
        }
        requestHTTPNoticeList(true);
        if (userData.get("ply_login_award2_").get("today_").toNumber().asNumber() > 0) {
            popupType_layer["isShowDengLuJiangLi"] = 1;
        }
    } else if (!game) {
        pt_cl_get_turntable_login_award_config_req();
    } else if (gBaseLogic->currentGame == kBaiRenNiuNiu) {
        if (const auto scenes = sceneManager()) {
            scenes->forceRemovePopUps();
        }
    }
    pt_cl_get_player_level_req();
    const auto manager = pluginManager();
    if (!(manager && manager->distributions.isSet("closePopupActivity")) && tuiSongData.isNil()) {
        gettuiSongData();
    }
}

// ---- pushes of the player record --------------------------------------------------------------

void LobbyLogic::pt_lc_send_vip_data_change_not_handler(const Value& m) {
    const std::int64_t level = std::min<std::int64_t>(m["vipLevel"].toNumber().asInteger(), 10);
    vipData["vipLevel"] = level;
    vipData["vipRate"] = m["vipRate"];
    vipData["nextVipneedMoney"] = m["nextVipneedMoney"];
    vipData["param_"] = m["param_"];
    Value vip = userData["ply_vip_"];
    if (vip.isTable()) {
        vip["level_"] = level;
        vip["status_"] = level > 0 ? 1 : 0;
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_vip_data_change_not", m);
}

void LobbyLogic::pt_lc_send_user_data_change_not_handler(const Value& m) {
    userData["ply_lobby_data_"] = m["ply_lobby_data_"];
    userData["ply_nickname_"] = m["ply_lobby_data_"]["nickname_"];
    userData["ply_items_"] = m["ply_items_"];
    mergeItemsData(0);
    userData["ply_vip_"] = vipRecord(m["ply_vip_"]);
    if (m["ply_lobby_data_"].get("money_").toNumber().asNumber() < 1000) {
        freeCoinTips["lowMoneyTips"] = 1;
    } else {
        freeCoinTips["lowMoneyTips"] = 0;
        dispatchLogicEvent("MSG_Socket_pt_lc_get_relief_times_ack", Value());
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", m);
}

void LobbyLogic::pt_lc_reload_user_data_ack_handler(const Value& m) {
    if (reloadDataFromRelief) {
        reloadDataFromRelief = false;
        pt_cl_get_relief_times_req();
    } else if (initParamOfLowMoneyTips.isSet()) {
        pt_cl_check_relief_status_req();
    }
    Value lobbyData = userData["ply_lobby_data_"];
    if (!lobbyData.isTable()) {
        lobbyData = Value::table();
        userData["ply_lobby_data_"] = lobbyData;
    }
    lobbyData["money_"] = m["money_"];
    lobbyData["gift_"] = m["gift_"];
    lobbyData["param_2_"] = m["level_"];
    const Value items = userData["ply_items_"];
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        Value item = items[i];
        const Value index = item["index_"];
        if (index == Value(80) && m["gift_"].toNumber().asNumber() > 0) {
            item["num_"] = m["gift_"];
        } else if (index == Value(0) && m["money_"].toNumber().asNumber() > 0) {
            item["num_"] = m["money_"];
        }
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", userData);
}

void LobbyLogic::pt_lc_user_data_broadcast_msg_not_handler(const Value& m) {
    if (!sameAccount(m["ply_guid_"], userData["ply_lobby_data_"]["ply_guid_"])) {
        return;
    }
    bForceExitGame = false;
    sendReloadUserData();
    const Value text = m["message_"];
    if (text.isText() && !text.asText().empty()) {
        showYouXiTanChu(Value::record({{"msg", text}}), 1007);
    }
}

void LobbyLogic::mergeItemsData(int mode) {
    const Value descs = gBaseLogic ? gBaseLogic->gameItems : Value();
    const Value items = userData["ply_items_"];
    const bool act = (mode == 0 && descs.length() > 0) || (mode == 1 && items.length() > 0);
    if (!act || !descs.isTable() || !items.isTable()) {
        return;
    }
    std::vector<std::pair<std::int64_t, Value>> ordered;
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        Value item = items[i];
        std::int64_t position = 999;
        for (std::int64_t j = 1; j <= descs.length(); ++j) {
            if (descs[j]["index_"] == item["index_"]) {
                item["itemsDesc"] = Value::array({descs[j]});
                position = j;
                break;
            }
        }
        ordered.emplace_back(position, item);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Value sorted = items;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        sorted.set(Value(static_cast<std::int64_t>(i + 1)), ordered[i].second);
    }
}

void LobbyLogic::checkPropData(std::int64_t index) {
    Value box;
    if (index == 0) {
        for (std::int64_t i = 1; i <= paymentItemList.length(); ++i) {
            const Value candidate = paymentItemList[i];
            const double price = candidate["price"].toNumber().asNumber();
            if (price < 99999 && (box.isNil() || price < box.get("price").toNumber().asNumber())) {
                box = candidate;
            }
        }
    } else {
        for (std::int64_t i = 1; i <= addPaymentItemList.length(); ++i) {
            if (addPaymentItemList.get(i).get("index").toNumber() == Value(index)) {
                box = addPaymentItemList[i];
                break;
            }
        }
    }
    if (!box.isNil()) {
        LobbyConfirmPopup(Value::record({{"popupType", 0}, {"boxInfo", box}}));
    }
}

std::int64_t LobbyLogic::getPropItemNum(std::int64_t index) const {
    const Value items = userData["ply_items_"];
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        if (items[i]["index_"] == Value(index)) {
            return items[i].get("num_").toNumber().asInteger();
        }
    }
    return 0;
}

std::int64_t LobbyLogic::getItemNumBuyItemId(std::int64_t index) const {
    return getPropItemNum(index);
}

void LobbyLogic::pt_cl_reload_user_data_req() {
    sendOnLobby(message("pt_cl_reload_user_data_req"));
}

void LobbyLogic::sendReloadUserData() {
    pt_cl_reload_user_data_req();
}

// ---- requests of the follow-up of a ticket login ----------------------------------------------

void LobbyLogic::pt_cl_get_win_round_score_req(const Value& plyGuid) {
    Value request = message("pt_cl_get_win_round_score_req");
    request["ply_guid_"] = plyGuid;
    sendOnLobby(request);
}

void LobbyLogic::pt_cl_get_user_signin_days_req() {
    sendOnLobby(message("pt_cl_get_user_signin_days_req"));
}

void LobbyLogic::pt_cl_get_relief_times_req() {
    sendOnLobby(message("pt_cl_get_relief_times_req"));
}

void LobbyLogic::pt_cl_check_relief_status_req() {
    sendOnLobby(message("pt_cl_check_relief_status_req"));
}

void LobbyLogic::pt_cl_get_turntable_login_award_config_req() {
    Value request = message("pt_cl_get_turntable_login_award_config_req");
    request["game_id_"] = app::MAIN_GAME_ID;
    sendOnLobby(request);
}

void LobbyLogic::pt_cl_get_online_rank_list_mj_req(const Value& record) {
    Value request = message("pt_cl_get_online_rank_list_mj_req");
    request["flag_"] = record["flag_"];
    request["page_"] = record["page_"];
    request["type_"] = record["type_"];
    sendOnLobby(request);
}

void LobbyLogic::pt_cl_get_player_level_req() {
    sendOnLobby(message("pt_cl_get_player_level_req"));
}

// ---- formatting and pictures ------------------------------------------------------------------

Value LobbyLogic::GetMoneyShortString(const Value& amount, int style) {
    const Value number = amount.toNumber();
    if (number.isNil()) {
        return amount;
    }
    const double value = number.asNumber();
    if (value < 100000) {
        return number;
    }
    const auto whole = static_cast<std::int64_t>(value);
    if (whole >= 100000000) {
        return cutToTenths(whole, 100000000) + (style == 1 ? "亿" : "Y");
    }
    return cutToTenths(whole, 10000) + (style == 1 ? "万" : "W");
}

int LobbyLogic::GetPhotoEdgeIndex(const Value& level) {
    const double value = level.toNumber().asNumber();
    if (value <= 6) {
        return 1;
    }
    if (value <= 14) {
        return 2;
    }
    if (value <= 17) {
        return 3;
    }
    return 4;
}

std::string LobbyLogic::GetVipIcon(std::int64_t vipLevel) {
    return "images/VIP/viplbl" + std::to_string(clampLevel(Value(vipLevel), 10)) + ".png";
}

// ---- openers: common steps --------------------------------------------------------------------

LobbyLogic::PagePtr LobbyLogic::buildPage(const LobbyPageDefinition& def, const Value& initParam,
                                          std::function<void()> entered) {
    qorFW::PageOptions options;
    options.cback = std::move(entered);
    options.ccbFileName = def.ccbFileName;
    options.ccbController = def.ccbController;
    options.pageType =
        def.ccbFileName.empty() ? qorFW::BasePage::PAGE_TYP_CODE : qorFW::BasePage::PAGE_TYP_CCB;
    options.initParam = initParam;
    if (!def.slideIn.empty()) {
        options.slideIn = def.slideIn;
    }
    if (def.placement == Placement::Centre) {
        const platform::Vec2 centre = qorFW::screenCentre();
        options.targetX = centre.x + def.offsetX;
        options.targetY = centre.y + def.offsetY;
    }
    return qorFW::BasePage::create(shared_from_this(), std::string(def.pageName),
                                   std::string(kModuleName), std::move(options));
}

void LobbyLogic::openPopup(const LobbyPageDefinition& def, const Value& initParam,
                           const std::function<void(qorFW::BasePage&)>& beforeShow) {
    PagePtr& field = this->*def.field;
    if (def.replaces && field) {
        if (const auto manager = sceneManager()) {
            manager->removePopUp(def.pageName);
        }
    }
    field.reset();
    const PagePtr page = buildPage(def, initParam);
    this->*def.field = page;
    if (beforeShow) {
        beforeShow(*page);
    }
    qorFW::PopupOptions options = def.popup;
    // A screen not built yet has nothing to keep the player on it: a tap beside it closes it.
    if (std::dynamic_pointer_cast<LobbyPlaceholderView>(page->view)) {
        options.clickMaskToClose = true;
    }
    page->addToScene(options);
}

void LobbyLogic::openCommonPopup(const LobbyPageDefinition& def, const Value& params,
                                 CommonPopupCallbacks callbacks) {
    openPopup(def, params, [&callbacks](qorFW::BasePage& page) {
        if (const auto view = std::dynamic_pointer_cast<LobbyCommonPopupLayer>(page.view)) {
            view->setCallbacks(std::move(callbacks));
        }
    });
}

void LobbyLogic::openScene(const LobbyPageDefinition& def, const Value& initParam, bool block) {
    if (def.field) {
        (this->*def.field).reset();
    }
    const PagePtr page = buildPage(def, initParam);
    if (def.field) {
        this->*def.field = page;
    }
    page->enterScene(block);
}

// The removal of the page that the new scene replaces clears the same field, after the new page
// was stored: the field is set again once the new page has entered, which comes after that
// removal.
void LobbyLogic::openKeptScene(const LobbyPageDefinition& def, const Value& initParam) {
    auto shown = std::make_shared<std::weak_ptr<qorFW::BasePage>>();
    const auto field = def.field;
    const auto entered = [weak = weak_from_this(), field, shown] {
        const auto self = weak.lock();
        const auto page = shown->lock();
        if (self && page) {
            self.get()->*field = page;
        }
    };
    (this->*field).reset();
    const PagePtr page = buildPage(def, initParam, entered);
    *shown = page;
    this->*field = page;
    page->enterScene(false);
}

void LobbyLogic::lobbyOrientation() {
    if (platform::Device::shared().isIos()) {
        const platform::Orientation current = platform::Director::shared().orientation();
        qorFW::setDisplayOrientation(kPortrait);
        qorFW::setDisplayOrientation(current, true);
    }
    qorFW::setDisplayOrientation(kPortrait);
}

Value LobbyLogic::scaleParam() const {
    return Value::record({{"isScale", qorFW::fixScreenScale()}});
}

void LobbyLogic::onLobbyPageRemoved(std::string_view pageName) {
    if (const LobbyPageDefinition* def = pages::clearingDefinition(pageName)) {
        (this->*def->field).reset();
    }
}

// ---- popup openers ----------------------------------------------------------------------------

void LobbyLogic::showLoginSelectedLayer() {
    openPopup(pages::LoginSelectedLayer, {});
}

void LobbyLogic::showDengLuShouJiLayer() {
    openPopup(pages::DengLuShouJiLayer, {});
}

void LobbyLogic::showDengLuJiangLiLayer() {
    const auto manager = pluginManager();
    if (isReview() || !(manager && manager->distributions.isTrue("open7dayAward"))) {
        popupType_layer["isShowDengLuJiangLi"] = 0;
        showPopupTypeLayer();
        return;
    }
    openPopup(pages::DengLuJiangLiLayer, scaleParam());
}

void LobbyLogic::showTuiSongZhanShi(const Value& items) {
    openPopup(pages::TuiSongZhanShiLayer, items);
}

void LobbyLogic::showTouXiangGengXin(const Value& params) {
    openPopup(pages::TouXiangGengXinLayer, params);
}

void LobbyLogic::showNewSafeScene() {
    openPopup(pages::NewSafeScene, scaleParam());
}

void LobbyLogic::showShopScene(const Value& params) {
    if (params["jumpMallType"] == Value(1)) {
        openPopup(pages::ShopScene, params);
        return;
    }
    showLobbyScene(Value::record({{"jumpMallType", 1}}));
}

void LobbyLogic::showMiniGameShopScene(const Value& params) {
    if (paymentItemList.isNil() || !gBaseLogic || gBaseLogic->finalBox.isNil()) {
        showLobbyCommonPopup(
            Value::record({{"btnConfirmText", "确定"}, {"msg", "非常抱歉，暂无商品，请稍后再试"}}));
        return;
    }
    openPopup(pages::MiniGameShopScene, params);
}

void LobbyLogic::showAwardExchangeScene() {
    if (!isReview()) {
        openPopup(pages::AwardExchangeScene, {});
    }
}

void LobbyLogic::showNewAwardExchangeSceneExtra() {
    if (!isReview()) {
        openPopup(pages::NewAwardExchangeSceneExtra, scaleParam());
    }
}

void LobbyLogic::showTaskScene() {
    if (!isReview()) {
        openPopup(pages::TaskScene, scaleParam());
    }
}

void LobbyLogic::showRankListScene() {
    openPopup(pages::RankListScene, {});
}

void LobbyLogic::showBindingLayer(const Value& params) {
    openPopup(pages::BindingLayer, params);
}

void LobbyLogic::showPersonalInfo(const Value& params) {
    openPopup(pages::PersonalInfoLayer, params);
}

void LobbyLogic::showLobbyCommonPopup(const Value& params, CommonPopupCallbacks callbacks) {
    openCommonPopup(pages::LobbyCommonPopupLayer, params, std::move(callbacks));
}

void LobbyLogic::showMonthCardPopup(const Value& params, CommonPopupCallbacks callbacks) {
    openCommonPopup(pages::MonthCardPopup, params, std::move(callbacks));
}

void LobbyLogic::showRechargePopup(const Value& params) {
    if (paymentItemList.length() == 0) {
        qorFW::qorMessageBox(params["msg"].toText(), "温馨提示");
        return;
    }
    openPopup(pages::RechargePopup, params);
}

void LobbyLogic::showCustomerService(const Value& params) {
    openPopup(pages::CustomerService, params);
}

void LobbyLogic::showValidIdentifyInfoPopup(const Value& params) {
    openPopup(pages::ValidIdentifyInfoPopup, Value::record({{"is_modal", params["is_modal"]}}));
}

void LobbyLogic::showTaskTips(const Value& params) {
    openPopup(pages::TaskTips, Value::record({{"msg", params["msg"]}}));
}

void LobbyLogic::showLobbyHelp(const Value& items) {
    openPopup(pages::LobbyHelpLayer, items);
}

void LobbyLogic::showExchangeConfirmBox(const Value& params) {
    openPopup(pages::ExchangeConfirmBox, params);
}

void LobbyLogic::showLobbyAnnouncement() {
    if (isReview()) {
        popupType_layer["isShowLobbyAnnouncement"] = 0;
        showPopupTypeLayer();
        return;
    }
    openPopup(pages::LobbyAnnouncementLayer, Value::table());
}

void LobbyLogic::showLobbySetting() {
    openPopup(pages::LobbySettingLayer, {});
}

bool LobbyLogic::showLobbyFreeCoinLayer() {
    if (!userHasLogined) {
        showLoginTypeLayer();
        return true;
    }
    if (DengLuJiangLiLayer) {
        return false;
    }
    openPopup(pages::LobbyFreeCoinLayer, scaleParam());
    return false;
}

// ---- scene openers ----------------------------------------------------------------------------

void LobbyLogic::showLoadingScene(const Value& param) {
    Value loadParam = param;
    const Value gameId = param["gameId"];
    const bool privatePoker = gameId.toNumber() == Value(app::DZPK_GAME_ID);
    bool landscape = false;
    if (!gameId.isNil()) {
        const Value miniGame = miniGameEntry(gameId);
        if (!miniGame.isNil() && miniGame["orientation"] == Value(0)) {
            landscape = true;
            qorFW::setDisplayOrientation(kLandscape);
        } else if (miniGame.isNil() &&
                   privateRoomEntry(gameId).get("game_id").toNumber() == Value(app::DZPK_GAME_ID)) {
            landscape = true;
        }
        if (landscape) {
            loadParam["orientation"] = "Landscape";
        }
    }
    if (!privatePoker) {
        if (platform::Device::shared().isIos()) {
            const platform::Orientation current = platform::Director::shared().orientation();
            qorFW::setDisplayOrientation(kPortrait);
            qorFW::setDisplayOrientation(current, true);
        }
        if (!landscape) {
            qorFW::setDisplayOrientation(kPortrait);
        }
    }
    openKeptScene(landscape ? pages::LoadingSceneLandscape : pages::LoadingScene, loadParam);
    const Value loadType = param["loadType"];
    if (gBaseLogic && loadType == Value(1)) {
        gBaseLogic->onLogining = false;
        setState(qorFW::BaseLogic::stateLogin);
    } else if (gBaseLogic && loadType == Value(2)) {
        gBaseLogic->onLogining = false;
        setState(qorFW::BaseLogic::stateInMiniGame);
    }
}

void LobbyLogic::showLobbyScene(const Value& params) {
    if (lobbyScene) {
        if (const auto manager = sceneManager()) {
            manager->forceRemovePopUps();
        }
        lobbyScene.reset();
    }
    const Value param = params.isNil() ? Value::table() : params;
    lobbyOrientation();
    openKeptScene(pages::LobbyScene, param);
    if (param["jumpMallType"] == Value(1)) {
        showShopScene(Value::record({{"jumpMallType", 1}}));
    }
    setState(qorFW::BaseLogic::stateInLobby);
    judgeShowBindingAssistant(1);
}

void LobbyLogic::showNoticeScene(const Value& params) {
    qorFW::setDisplayOrientation(kLandscape);
    openScene(pages::HuoDongScene, params);
}

void LobbyLogic::showWebViewPortrait(const Value& params) {
    qorFW::setDisplayOrientation(kPortrait);
    openScene(pages::WebViewPortrait, params);
}

void LobbyLogic::showSiRenPaiJuScene(const std::string& slideIn) {
    qorFW::setDisplayOrientation(kLandscape);
    LobbyPageDefinition def = pages::SiRenPaiJuScene;
    def.slideIn = slideIn.empty() ? std::string_view("left") : std::string_view(slideIn);
    openScene(def, Value::table());
    if (gBaseLogic) {
        gBaseLogic->currentState = "sirenpaiju";
    }
}

void LobbyLogic::showCreatePaiJu(const Value& hubView) {
    openScene(pages::CreatePaiJuLayer, Value::record({{"baseView", hubView}}));
}

void LobbyLogic::showScoreLog() {
    openScene(pages::ScoreLogScene, Value::table());
}

void LobbyLogic::showMonkeyActivity(const Value& params) {
    qorFW::setDisplayOrientation(kPortrait);
    openScene(pages::MonkeyActivity, params);
}

// ---- forwarding openers -----------------------------------------------------------------------

void LobbyLogic::showLoginTypeLayer() {
    showLoginSelectedLayer();
}

void LobbyLogic::showSetupLayer() {
    showLobbySetting();
}

void LobbyLogic::showLoginScene(bool, const Value&) {
    EnterLobby();
}

void LobbyLogic::showFakeLoadingScene() {
    showLoadingScene(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
}

void LobbyLogic::showYouXiTanChu(const Value& params, const Value&) {
    showLobbyCommonPopup(Value::record({{"msg", params["msg"]}}));
}

void LobbyLogic::showQuickPayMsgBox(const Value&) {
    quickPay(0, 3);
}

void LobbyLogic::showChongZhiShangPin() {
    quickPay(0, 3);
}

bool LobbyLogic::showQianDaoLayer(const Value& type, const Value& onLogin) {
    if (isReview()) {
        return false;
    }
    showQianDaoLayerNew(type, onLogin);
    return true;
}

void LobbyLogic::showDengLuPopLayer() {
    if (!showQianDaoLayer(1, true)) {
        showAssistantLayer();
    }
}

void LobbyLogic::closeLoginTypeLayer() {
    if (const auto manager = sceneManager()) {
        manager->removePopUp("BindAndLoginLayer");
    }
}

// ---- openers of pages outside the lobby's screens ----------------------------------------------

void LobbyLogic::showGaoGaoLayer() {
    openPopup(pages::GongGaoLayer, {});
}

void LobbyLogic::showPayTyperLayer(const Value& goodsIdx) {
    openPopup(pages::PayTyperLayer, Value::record({{"goodsIdx", goodsIdx}}));
}

void LobbyLogic::showQianDaoLayerNew(const Value& type, const Value& onLogin) {
    openPopup(pages::QianDaoLayerNew, Value::record({{"type", type}, {"onLogin", onLogin}}));
}

void LobbyLogic::showChongZhiJiangLiLayer() {
    openPopup(pages::ChongZhiJiangLiLayer, {});
}

void LobbyLogic::showMeiRiBiZuoLayer() {
    openPopup(pages::MeiRiBiZuoLayer, {});
}

void LobbyLogic::showLowMoneyMsgBox(const Value& params) {
    openPopup(pages::LowMoneyMsgBoxLayer, params);
}

void LobbyLogic::showFreeCoinLayer() {
    openPopup(pages::FreeCoinLayer, {});
}

void LobbyLogic::showStreetExchangeLayer(const Value& params) {
    openPopup(pages::StreetExchangeLayer, params);
}

void LobbyLogic::showMiniGameList() {
    openPopup(pages::MiniGameList, {});
}

void LobbyLogic::showGameList(const Value& type) {
    LobbyPageDefinition def = pages::GamePageList;
    def.popup.block = type == Value(2);
    openPopup(def, Value::record({{"type", type}}));
}

void LobbyLogic::showHelpScene(const Value& firstShow) {
    const Value param = firstShow.isNil() ? Value() : Value::record({{"firstShow", firstShow}});
    openScene(pages::NewHelpScene, param);
}

void LobbyLogic::showHelpScene2() {
    openScene(pages::HelpScene, {});
}

void LobbyLogic::gotoVipShop(const Value&) {
    const auto manager = pluginManager();
    if (manager && manager->distributions.isTrue("newQuickPay") &&
        vipData.get("vipLevel").toNumber().asInteger() == 0) {
        const Value box = VIPItemList.length() > 0 ? VIPItemList[1] : paymentItemList[1];
        Value tip = Value::record({{"newbieCCBName", "interfaces/newbieguideSpirit4.ccbi"},
                                   {"assistantType", assistantType::AssistantQuickpayStyle},
                                   {"boxInfo", box},
                                   {"quickPayType_15", 3}});
        showAssistantTips(tip);
        return;
    }
    openScene(pages::VipShopScene, Value::record({{"type", 1}}));
}

void LobbyLogic::showGoldExchangeScene() {
    openScene(pages::GoldExchangeScene, {}, true);
}

void LobbyLogic::showPromotionScene() {
    openScene(pages::PromotionScene, {});
}

void LobbyLogic::showActivationCodeScene() {
    openScene(pages::ActivationCodeScene, {});
}

void LobbyLogic::showPokerKingScene() {
    openScene(pages::PokerKingScene, {}, true);
}

// ---- nickname listener ------------------------------------------------------------------------

void LobbyLogic::onUserNameUpdate(const Value& event) {
    const Value name = event["message"]["sessionInfo"]["nickname"];
    Value lobbyData = userData["ply_lobby_data_"];
    if (lobbyData.isTable()) {
        lobbyData["nickname_"] = name;
    }
    const std::string shown = qorFW::UTF8::sub(name.toText(), 1, 7);
    if (lobbyScene && lobbyScene->view) {
        if (const auto label = lobbyScene->view->memberAs<platform::Label>("lblNickname")) {
            label->setString(shown);
        }
    }
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (game && game->gamePage && game->gamePage->view) {
        game->nickname = name;
        notAvailable("the ready table of a game module", shown);
    }
}

// ---- operations of later parts ----------------------------------------------------------------

void LobbyLogic::getFunctionStatus() {
    qorFW::echoInfo("LobbyLogic:getFunctionStatus");
    const auto plugins = pluginManager();
    if (!plugins || !gBaseLogic) {
        qorFW::echoError("LobbyLogic:getFunctionStatus without the plugin manager");
        return;
    }
    onlineParams_ = std::make_shared<OnlineParams>(plugins, gBaseLogic->packageName);
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    onlineParams_->getFunctionStatus(app::ONLINE_PARAM, [weak](const OnlineParamOutcome& outcome) {
        if (const auto self = weak.lock()) {
            self->takeOnlineParams(outcome);
        }
    });
    isGetOnlineParam = onlineParams_->isGetOnlineParam;
}

void LobbyLogic::onCheckGameModules(std::string_view report) {
    const Value event = OnlineParams::pluginAssetEvent(report, upgradingPluginModule);
    if (event.isTable()) {
        dispatchLogicEvent(event);
    }
}

void LobbyLogic::takeOnlineParams(const OnlineParamOutcome& outcome) {
    isGetOnlineParam = true;
    if (!outcome.mainPushGameID.isNil()) {
        getMainPushGameID = outcome.mainPushGameID;
    }
    if (outcome.payNarrowed && gBaseLogic) {
        OnlineParams::keepUserPayMid(gBaseLogic->LoadpayList());
        notAvailable(
            "LobbyLogic:filterPromotionItemByMid, filterMonthCardByMid and "
            "filterShopItemByMid");
        payItemNormalCounter = 0;
        payItemSMSCounter = 0;
        payItemNormal = Value::table();
        payItemSMS = Value::table();
        payItemListBySort = Value::table();
    }
    if (outcome.emptyRooms) {
        roomsData = Value::table();
    }
    if (outcome.reviewCentre) {
        centerRoomGameId = 13;
    }
    if (gBaseLogic) {
        gBaseLogic->LoadpayList();
    }
    showLoadingScene(Value::record({{"loadType", 0}}));
}

void LobbyLogic::requestHTTPHelpDesk() {
    notAvailable("LobbyLogic:requestHTTPHelpDesk");
}

void LobbyLogic::showMonthCardLayer(bool) {
    notAvailable("LobbyLogic:showMonthCardLayer");
}

void LobbyLogic::EnterLobby() {
    LobbyMiniGameEntry::EnterLobby(*this);
}

// The pay type is not read: portrait opens the coin shop, a landscape game the one-box shop.
void LobbyLogic::quickPay(const Value& needMoney, const Value&) {
    if (qorFW::display.Orientation.value_or(kPortrait) == kPortrait) {
        showShopScene(Value::record({{"jumpMallType", 1}}));
        return;
    }
    showMiniGameShopScene(Value::record({{"needMoney", needMoney}}));
}

void LobbyLogic::showAssistantLayer(const Value&, const Value&) {
    notAvailable("LobbyLogic:showAssistantLayer");
}

void LobbyLogic::showPopupTypeLayer() {
    notAvailable("LobbyLogic:showPopupTypeLayer");
}

void LobbyLogic::showAssistantTips(const Value& params) {
    notAvailable("LobbyLogic:showAssistantTips", params["newbieCCBName"].toText());
}

void LobbyLogic::judgeShowBindingAssistant(int step) {
    notAvailable("LobbyLogic:judgeShowBindingAssistant", std::to_string(step));
}

void LobbyLogic::retryGetMiniGameConfig() {
    LobbyMiniGameEntry::retryGetMiniGameConfig(*this);
}

void LobbyLogic::retryGetMiniGameConfigRepeat() {
    LobbyMiniGameEntry::retryGetMiniGameConfigRepeat(*this);
}

void LobbyLogic::requestHTTPNoticeList(bool) {
    notAvailable("LobbyLogic:requestHTTPNoticeList");
}

void LobbyLogic::requestHTTGongGao() {
    notAvailable("LobbyLogic:requestHTTGongGao");
}

void LobbyLogic::reqSaledOnceData(bool) {
    notAvailable("LobbyLogic:reqSaledOnceData");
}

void LobbyLogic::gettuiSongData() {
    notAvailable("LobbyLogic:gettuiSongData");
}

void LobbyLogic::LobbyConfirmPopup(const Value& params) {
    notAvailable("LobbyLogic:LobbyConfirmPopup", params["boxInfo"]["boxid"].toText());
}

void LobbyLogic::quickBeginMiniGame(const Value& gameId) {
    notAvailable("LobbyLogic:quickBeginMiniGame", gameId.toText());
}

void LobbyLogic::goBackToMain() {
    LobbyMiniGameEntry::goBackToMain(*this);
}

void LobbyLogic::reqMiniGameSend() {
    notAvailable("LobbyLogic:reqMiniGameSend");
}

void LobbyLogic::reConnectGame() {
    notAvailable("LobbyLogic:reConnectGame");
}

void LobbyLogic::enableScrollBarTouch(bool enabled) {
    notAvailable("LobbyLogic:enableScrollBarTouch", enabled ? "true" : "false");
}

Value LobbyLogic::getItemForQuickpay(const Value&, bool) {
    notAvailable("LobbyLogic:getItemForQuickpay");
    return {};
}

void LobbyLogic::notSmsPay(const Value& boxId, int payStatus) {
    notAvailable("LobbyLogic:notSmsPay", boxId.toText() + ", " + std::to_string(payStatus));
}

Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool) {
    notAvailable("LobbyLogic:getPayInfoForProp", std::to_string(index));
    return {};
}

}  // namespace moduleMarvessaLobby
