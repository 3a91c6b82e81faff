/*
 * Drives the lobby's personal card, which shows either the player's own record or another
 * player's. run() registers the listeners and then sends the opening requests, whose answers come
 * back as logic events or HTTP callbacks. Both kinds reach the view through cardView(), which
 * yields nothing once the card is closed or replaced, so a late answer draws nothing. Following a
 * player is a chain: onPlayerStatus stores followData, onPressFollow asks for that room's server,
 * onServerData closes the card and launchFollowed starts the game. Developer commands typed into
 * the signature box run from the same controller.
 */
#include "moduleMarvessaLobby/ctrllers/PersonalInfoLayerCtrller.h"

#include <array>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/RoomServerParsing.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/PersonalInfoLayer.h"
#include "platform/scene/Director.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Handler = void (PersonalInfoLayerCtrller::*)(const Value& event);

struct EventEntry {
    std::string_view name;
    Handler handler;
};

// The handlers are public in the class because this namespace-scope table takes their addresses.
// The size must match the rows: with 9 and eight rows, the spare entry would hold an empty name
// and a null handler, which registerEvents would still register.
const std::array<EventEntry, 8> kEvents{{
    {"MSG_Socket_UserData", &PersonalInfoLayerCtrller::onUserData},
    {"MSG_Socket_pt_lc_send_user_data_change_not", &PersonalInfoLayerCtrller::onUserDataChange},
    {"MSG_Socket_pt_lc_send_vip_data_change_not", &PersonalInfoLayerCtrller::onVipDataChange},
    {"MSG_headImage_rst_send", &PersonalInfoLayerCtrller::onHeadImage},
    {"MSG_get_bind_status", &PersonalInfoLayerCtrller::onBindStatus},
    {"MSG_SOCK_pt_lc_player_signature_ack", &PersonalInfoLayerCtrller::onSignatureAck},
    {"MSG_Socket_pt_lc_get_ply_status_ack", &PersonalInfoLayerCtrller::onPlayerStatus},
    {"MSG_Socket_pt_lc_get_serverdata_by_serverid_ack", &PersonalInfoLayerCtrller::onServerData},
}};

constexpr const char* kPageName = "PersonalInfoLayer";
constexpr const char* kVipRefusal =
    "亲，您当前还不是vip用户，还不能进入vip万人场哦！快去充值成为vip吧~";
constexpr std::string_view kDeveloperMarker = "~#";
constexpr double kDeveloperCloseDelay = 0.1;

bool inReview() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet("ios_review");
}

void logAction(std::string_view key) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId("PersonInfoScene"),
                                qorFW::UMengLogEventDefine["PersonInfoScene"][key]);
    }
}

void showPopup(const Value& params) {
    if (const auto lobby = lobbyLogic()) {
        lobby->showLobbyCommonPopup(params);
    }
}

std::string playerId(const Value& record) {
    return qorFW::tostring64(record["ply_guid_"]);
}

void refillLobbyHeader() {
    const auto lobby = lobbyLogic();
    const auto page = lobby ? lobby->lobbyScene : nullptr;
    if (const auto view = page ? std::dynamic_pointer_cast<LobbyScene>(page->view) : nullptr) {
        view->initBaseInfo();
    }
}

// The nickname reply: the player record and the lobby header follow a saved nickname even after
// the card has closed; only the card's own labels wait for a card that is still shown.
void takeNameCommit(const Value& reply, const std::string& nickname,
                    const std::weak_ptr<PersonalInfoLayerCtrller>& weak) {
    const auto lobby = lobbyLogic();
    const auto self = weak.lock();
    const bool shown = self && self->isShownCard();
    const auto view =
        shown ? std::dynamic_pointer_cast<PersonalInfoLayer>(self->view.lock()) : nullptr;
    // Only a table whose `ret` is 0 counts as saved. {ret: 0} writes the name to both record
    // fields; {ret: 5, msg: ...} writes nothing, puts the old name back on the card and shows the
    // server's msg.
    if (reply.isTable() && reply["ret"].toNumber() == Value(0)) {
        if (lobby) {
            lobby->userData["ply_lobby_data_"]["nickname_"] = nickname;
            lobby->userData["ply_nickname_"] = nickname;
        }
        if (view) {
            view->updateNickName(nickname, true);
        }
        refillLobbyHeader();
        showPopup(Value::record({{"msg", "修改昵称成功。"}}));
        return;
    }
    if (!reply.isTable()) {
        qorFW::qorMessageBox("未知错误", "修改失败");
    }
    // A view is found only through a live, shown self, so self needs no second check here. The
    // record was not touched on this path: its nickname_ is still the old name, which replaces the
    // attempted one in nikename.
    if (view) {
        self->nikename = self->infoData()["ply_lobby_data_"]["nickname_"].toText();
        view->updateNickName(self->nikename, false);
    }
    if (reply.isTable()) {
        showPopup(Value::record({{"msg", reply["msg"]}}));
    }
}

constexpr std::array<std::string_view, 9> kDeveloperCommands{
    "envOfficial", "envTest",       "envMirror",  "version",    "upgradeOfficial",
    "upgradeTest", "upgradeMirror", "superLogOn", "superLogOff"};

// The command of a developer code; empty when the text is none of the codes set.
std::string_view developerCommandOf(const std::string& text) {
    for (const std::string_view command : kDeveloperCommands) {
        const std::string code = app::developerCode(command);
        // An unset code is empty and is skipped, otherwise an empty text would match it. If two
        // commands share a code, the earlier one in kDeveloperCommands wins.
        if (!code.empty() && code == text) {
            return command;
        }
    }
    return {};
}

// Developer mode is on while at least one code is set.
bool developerModeOn() {
    for (const std::string_view command : kDeveloperCommands) {
        if (!app::developerCode(command).empty()) {
            return true;
        }
    }
    return false;
}

// The flush comes before the director ends the application, so that the new value is written out
// while the process is still running.
void endWithPreference(const std::function<void(platform::Preferences&)>& store) {
    auto& preferences = platform::Preferences::shared();
    store(preferences);
    preferences.flush();
    platform::Director::shared().end();
}

// Acts on the name found by developerCommandOf; an empty name matches no branch and does nothing.
// The upgrade and superLog commands end the application through endWithPreference, while version
// needs a live view to draw on.
void runDeveloperCommand(std::string_view command, PersonalInfoLayerCtrller& card) {
    const auto setUpgrade = [](int environment) {
        endWithPreference([environment](platform::Preferences& preferences) {
            // Stored one higher than the environment's number: environment 2 is written as 3, and
            // a reader must subtract one again.
            preferences.setInteger("testUpgradeNew", environment + 1);
        });
    };
    const auto setSuperLog = [](bool on) {
        endWithPreference(
            [on](platform::Preferences& preferences) { preferences.setBoolean("superLog", on); });
    };
    if (command == "envOfficial" || command == "envTest" || command == "envMirror") {
        const int environment = command == "envOfficial" ? app::ENV_OFFICIAL
                                : command == "envTest"   ? app::ENV_TEST
                                                         : app::ENV_MIRROR;
        if (gBaseLogic) {
            gBaseLogic->switchEnv(environment);
        }
    } else if (command == "version") {
        const auto view = card.view.lock();
        if (gBaseLogic && view) {
            gBaseLogic->showVersion(*view);
        }
    } else if (command == "upgradeOfficial") {
        setUpgrade(app::ENV_OFFICIAL);
    } else if (command == "upgradeTest") {
        setUpgrade(app::ENV_TEST);
    } else if (command == "upgradeMirror") {
        setUpgrade(app::ENV_MIRROR);
    } else if (command == "superLogOn" || command == "superLogOff") {
        setSuperLog(command == "superLogOn");
    }
}

}  // namespace

PersonalInfoLayerCtrller::PersonalInfoLayerCtrller(std::string pageName, std::string moduleName,
                                                   qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

// Gives the view only while this controller's card is the shown one. Callbacks call it when the
// answer arrives, not when the request is sent, because the card can close in between.
std::shared_ptr<PersonalInfoLayer> PersonalInfoLayerCtrller::cardView() const {
    return isShownCard() ? std::dynamic_pointer_cast<PersonalInfoLayer>(view.lock()) : nullptr;
}

bool PersonalInfoLayerCtrller::isShownCard() const {
    const auto lobby = lobbyLogic();
    // Compares controllers, not just the presence of a card: if the player closed this card and
    // opened another, the lobby's field points to the new one and the old controller gets false.
    return lobby && lobby->personalInfoLayer && lobby->personalInfoLayer->ctrller.get() == this;
}

bool PersonalInfoLayerCtrller::isOwnCard() const {
    // Only infoType 1 marks another player's card; a missing infoType counts as the own card.
    return initParam["infoType"].toNumber() != Value(1);
}

Value PersonalInfoLayerCtrller::infoData() const {
    return initParam["infoData"];
}

void PersonalInfoLayerCtrller::run() {
    // Listeners go in before the requests, so that no answer can arrive unheard.
    registerEvents();
    const auto lobby = lobbyLogic();
    if (isOwnCard()) {
        getCharacterNameChange();
    } else if (lobby) {
        // The answer reaches onPlayerStatus, which fills followData; until then onPressFollow does
        // nothing.
        lobby->pt_cl_get_ply_status_req(Value::record({{"guid", infoData()["ply_guid_"]}}));
    }
    if (lobby) {
        lobby->requestHttpBindingPhone();
    }
    BaseCtrller::run();
}

void PersonalInfoLayerCtrller::registerEvents() {
    for (const auto& entry : kEvents) {
        const Handler handler = entry.handler;
        addLogicEvent(std::string(entry.name), [handler](BaseCtrller& self, const Value& event) {
            (static_cast<PersonalInfoLayerCtrller&>(self).*handler)(event);
        });
    }
}

// ---- nickname and gender ----------------------------------------------------------------------

// A logged-out card has no account to ask for: no rename is offered.
void PersonalInfoLayerCtrller::getCharacterNameChange() {
    const auto lobby = lobbyLogic();
    if (!lobby || !lobby->userHasLogined || !gBaseLogic) {
        if (const auto shown = cardView()) {
            shown->updateNameChange(1);
        }
        return;
    }
    const std::string url = qorFW::supplant(app::URL["NAMECHANGE"].toText(), {"pid"},
                                            Value::record({{"pid", playerId(infoData())}}));
    // The callback may outlive the card, so it holds a weak pointer and looks for the shown card
    // again when the reply comes.
    const std::weak_ptr<PersonalInfoLayerCtrller> weak =
        std::static_pointer_cast<PersonalInfoLayerCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        const auto shown = self ? self->cardView() : nullptr;
        if (shown) {
            // An unusable reply counts as 1, the same value as for a logged-out card: {count: 0}
            // passes 0 on, while a table without count gives 1.
            shown->updateNameChange(reply.isTable() && !reply["count"].isNil() ? reply["count"]
                                                                               : Value(1));
        }
    });
}

// The two saves are separate requests, so either can fail alone and their replies can come in
// either order. Only the nickname's outcome is reported to the player; a failed gender save ends
// silently in setSexCommit.
void PersonalInfoLayerCtrller::setCharacterNameCommit(const std::string& nickname,
                                                      const Value& currSex) {
    setSexCommit(currSex);
    nikename = nickname;
    if (!gBaseLogic) {
        return;
    }
    const Value record = infoData();
    const std::string url =
        qorFW::supplant(app::URL["NAMECOMMIT"].toText(), {"pid", "ticket", "nickname"},
                        Value::record({{"pid", playerId(record)},
                                       {"ticket", record["ply_ticket_"]},
                                       {"nickname", nickname}}));
    const std::weak_ptr<PersonalInfoLayerCtrller> weak =
        std::static_pointer_cast<PersonalInfoLayerCtrller>(shared_from_this());
    // The nickname is copied into the callback because another save may have changed nikename by
    // the time this reply comes.
    gBaseLogic->HTTPGetdata(
        url, 0, [weak, nickname](const Value& reply) { takeNameCommit(reply, nickname, weak); });
}

void PersonalInfoLayerCtrller::setSexCommit(const Value& currSex) {
    if (!gBaseLogic) {
        return;
    }
    const Value record = infoData();
    const std::string url = qorFW::supplant(
        app::URL["SEXCOMMIT"].toText(), {"pid", "ticket", "sex"},
        Value::record(
            {{"pid", playerId(record)}, {"ticket", record["ply_ticket_"]}, {"sex", currSex}}));
    const std::weak_ptr<PersonalInfoLayerCtrller> weak =
        std::static_pointer_cast<PersonalInfoLayerCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak, currSex](const Value& reply) {
        const auto self = weak.lock();
        const auto shown = self ? self->cardView() : nullptr;
        if (!shown || !reply.isTable() || reply["ret"].toNumber() != Value(0)) {
            return;
        }
        // infoData() returns a Value, so this write relies on table Values sharing their contents
        // with the player record.
        self->infoData()["ply_lobby_data_"]["sex_"] = currSex;
        shown->onUpdateSexInfo(currSex);
    });
}

// ---- the other player's avatar and the signatures ---------------------------------------------

void PersonalInfoLayerCtrller::requestOtherFace(const Value& guid) {
    if (!gBaseLogic) {
        return;
    }
    const std::string url = qorFW::supplant(app::URL["USERBATCH"].toText(), {"uids"},
                                            Value::record({{"uids", qorFW::tostring64(guid)}}));
    const std::weak_ptr<PersonalInfoLayerCtrller> weak =
        std::static_pointer_cast<PersonalInfoLayerCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        const auto shown = self ? self->cardView() : nullptr;
        // One id is sent to an address that answers with a list, so the face is taken from the
        // first row; indexes here start at 1.
        const Value first = reply["list"][1];
        if (shown && first.isTable() && first["face"].isText()) {
            shown->drawAvatar(first["face"].asText());
        }
    });
}

void PersonalInfoLayerCtrller::readSignature(const Value& guid) {
    if (const auto lobby = lobbyLogic()) {
        // Flag 0 reads: it names the player and leaves the text empty. writeSignature uses the
        // same request with flag 1, the new text and a guid of 0.
        lobby->pt_cl_player_signature_req(
            Value::record({{"flag", 0}, {"ply_guid", guid}, {"signature", ""}}));
    }
}

void PersonalInfoLayerCtrller::writeSignature(const std::string& text) {
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_player_signature_req(
            Value::record({{"flag", 1}, {"ply_guid", 0}, {"signature", text}}));
    }
}

bool PersonalInfoLayerCtrller::isDeveloperText(const std::string& text) {
    // The marker may stand anywhere and the text need not equal a code: with some code set, "hi~#"
    // is a developer text; with none set it is an ordinary signature.
    return text.find(kDeveloperMarker) != std::string::npos && developerModeOn();
}

void PersonalInfoLayerCtrller::runDeveloperText(const std::string& text) {
    // Keeps this controller alive to the end of the method, as a command can take its page down.
    const auto self = shared_from_this();
    if (const auto lobby = lobbyLogic(); lobby && lobby->lobbyScene) {
        lobby->achieveListData = Value::table();
        lobby->resetUserInfo();
        lobby->bExitAccount = true;
    }
    // A text that matches no code gives an empty command: nothing is run, but the logout above and
    // the timed removal below still happen.
    const std::string_view command = developerCommandOf(text);
    runDeveloperCommand(command, *this);
    // The version panel lies on the card: the card stays until the player closes it.
    if (command == "version") {
        return;
    }
    // The closure holds no pointer to the card and finds it by page name, so it does not depend on
    // the controller still being alive when it fires.
    platform::Scheduler::shared().scheduleOnce(
        [](double) {
            if (gBaseLogic && gBaseLogic->sceneManager) {
                gBaseLogic->sceneManager->removePopUp(kPageName);
            }
        },
        kDeveloperCloseDelay);
}

// ---- logout -----------------------------------------------------------------------------------

void PersonalInfoLayerCtrller::logout() {
    // Removing the page can drop the last other reference to this controller, so this one holds it
    // until the method returns.
    const auto self = shared_from_this();
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    lobby->achieveListData = Value::table();
    lobby->reShowLoginScene(false);
    lobby->closeSocket();
    lobby->resetUserInfo();
    lobby->bExitAccount = true;
    removeCard();
    logAction("loginOut");
}

void PersonalInfoLayerCtrller::removeCard() const {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

// ---- following the other player ---------------------------------------------------------------

void PersonalInfoLayerCtrller::onPressFollow() {
    const auto lobby = lobbyLogic();
    if (!lobby || !followData.isTable()) {
        return;
    }
    lobby->pt_cl_get_serverdata_by_serverid_req(followData["game_id_"],
                                                followData["game_server_id_"]);
    logAction("follow");
}

void PersonalInfoLayerCtrller::ProcessServerData(Value& serverData) {
    if (serverData.has("ext_param_")) {
        roomServers::parseExtParam(serverData, false);
    }
}

void PersonalInfoLayerCtrller::onServerData(const Value& event) {
    const Value message = event["message"];
    if (message["ret_"].toNumber() != Value(0)) {
        showPopup(Value::record({{"msg", "追踪失败"}}));
        return;
    }
    // launchFollowed still reads followData after removeCard(), so the controller must outlive its
    // page.
    const auto self = shared_from_this();
    removeCard();
    launchFollowed(message["serverData"]);
}

void PersonalInfoLayerCtrller::launchFollowed(Value serverData) {
    const auto lobby = lobbyLogic();
    if (!lobby || !serverData.isTable()) {
        return;
    }
    // The id is translated first, so that socketOf and initparamOf read serverData with the mini
    // game's id already in place.
    const Value gameId = LobbyLogic::getMiniGameIdByMainGameId(serverData["game_id_"]);
    serverData["game_id_"] = gameId;
    const Value socket = roomServers::socketOf(serverData);
    const Value initparam = roomServers::initparamOf(serverData);
    // Must run before the record is filled and the gate is checked: level, gametype and the other
    // fields read below may come out of ext_param_.
    ProcessServerData(serverData);
    // The followed room is the only choice, so each list holds just the one entry that is also
    // given singly. The tableId comes from the player's status, not from the server data.
    Value record = Value::record({{"SocketConfig", socket},
                                  {"SocketConfigList", Value::array({socket})},
                                  {"initparam", initparam},
                                  {"initparamList", Value::array({initparam})},
                                  {"min_money_", serverData["min_money_"]},
                                  {"gameModule", lobby->getGameModuleByGameid(gameId)},
                                  {"currGameInfo", serverData},
                                  {"tableId", followData["table_id_"]}});
    for (const char* field : {"level", "maxMoney", "isLaiZi", "needMoney", "gametype"}) {
        record[field] = serverData[field];
    }
    // All the conditions must hold to refuse. In a forest room of gametype 0, vipLevel 0 brings
    // the recharge popup; vipLevel 1, another gametype or a set ios_review flag starts the game.
    // onServerData has already removed the card, so a refused player sees the popup without it.
    const bool gated = gameId.toNumber() == Value(app::FOREST_MINI_GAME_ID) && !inReview() &&
                       serverData["gametype"] == Value(0) &&
                       Value(lobby->vipData["vipLevel"]).toNumber() == Value(0);
    if (gated) {
        lobby->showLobbyCommonPopup(
            Value::record({{"popupType", 7}, {"btnConfirmText", "去充值"}, {"msg", kVipRefusal}}));
        return;
    }
    lobby->startMiniGame(gameId, record);
}

// ---- events -----------------------------------------------------------------------------------

void PersonalInfoLayerCtrller::onUserData(const Value&) {
    if (const auto shown = cardView()) {
        shown->initBaseInfo();
    }
}

// The pushes of the player record describe the viewer: they refresh the own card only.
std::shared_ptr<PersonalInfoLayer> PersonalInfoLayerCtrller::ownCardView() const {
    return isOwnCard() ? cardView() : nullptr;
}

void PersonalInfoLayerCtrller::onUserDataChange(const Value&) {
    const auto shown = ownCardView();
    const auto lobby = lobbyLogic();
    if (!shown || !lobby) {
        return;
    }
    // The values come from the lobby's userData, not from the event, so the record must be updated
    // before this event is raised.
    shown->updateMoney(lobby->userData["ply_lobby_data_"]["money_"]);
    shown->updateItem(lobby->userData["ply_items_"]);
    shown->updateBackpackInfo(lobby->userData["ply_items_"]);
}

void PersonalInfoLayerCtrller::onVipDataChange(const Value&) {
    const auto shown = ownCardView();
    const auto lobby = lobbyLogic();
    if (shown && lobby) {
        shown->updateVIPData(lobby->vipData);
    }
}

// The lobby scene keeps the lobby's own face and says when it failed.
void PersonalInfoLayerCtrller::onHeadImage(const Value& event) {
    if (const auto shown = ownCardView()) {
        shown->updataHeadInfo(event["message"]);
    }
}

void PersonalInfoLayerCtrller::onBindStatus(const Value& event) {
    const Value ret = Value(event["message"]["ret"]).toNumber();
    const auto shown = cardView();
    if (shown && (ret == Value(0) || ret == Value(1))) {
        shown->updateBindingStatus(event["message"]);
    }
}

void PersonalInfoLayerCtrller::onSignatureAck(const Value& event) {
    const auto shown = cardView();
    if (shown && Value(event["message"]["ret_"]).toNumber() == Value(0)) {
        shown->updateSign(event["message"]);
    }
}

void PersonalInfoLayerCtrller::onPlayerStatus(const Value& event) {
    const Value first = event["message"]["players_"][1];
    // An answer without players keeps the previous followData and leaves the card as it was.
    if (!first.isTable()) {
        return;
    }
    followData = first;
    if (const auto shown = cardView()) {
        shown->updatePlayerStatus(followData);
    }
}

}  // namespace moduleMarvessaLobby
