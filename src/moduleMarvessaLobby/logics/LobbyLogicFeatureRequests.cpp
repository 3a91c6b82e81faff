// The lobby server's feature requests of the screens (tasks and achievements, the safe box,
// identity, the monkey synthesis, other players' status and signatures, rank lists, the merged
// task lists, the turntable award) and the answers that the lobby logic handles itself.
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Achievement entries kept in achieveListData: index 100 goes to slot 1, 120 to slot 21.
constexpr std::int64_t kFirstAchieveIndex = 100;
constexpr std::int64_t kLastAchieveIndex = 120;

// Reads a switch of the distribution settings. Without gBaseLogic or its plugin manager the answer
// is false, so a feature behind a switch stays off until both exist.
bool distributionSet(std::string_view flag) {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    return manager && manager->distributions.isSet(flag);
}

// Gives nil without a plugin manager; enterLobbyAfterTurntable passes the result straight to the
// mini-game list.
Value mainPushGameId() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    return manager ? manager->distributions.table()["mainPushGameID"].toNumber() : Value();
}

// The game list of the merged task requests: this build has no sub-game, so the main game alone.
Value mergedTaskRequest(std::string_view opcode) {
    Value request = message(opcode);
    request["game_id_"] = Value::array({app::MAIN_GAME_ID});
    request["vesk_flag_"] = 0;
    return request;
}

// Common form of the award requests. The game id comes before the index here, while
// reqTaskAwardReq and reqSystemTaskAwardReq take them the other way round. Both are plain Values,
// so the compiler does not notice a swap.
Value gameAndIndex(std::string_view opcode, const Value& gameId, const Value& index) {
    Value request = message(opcode);
    request["game_id_"] = gameId;
    request["index_"] = index;
    return request;
}

// Starts a request about one player. The safe box requests pass the player's own guid from
// userData, the signature request passes the guid its caller names.
Value withPlayer(std::string_view opcode, const Value& guid) {
    Value request = message(opcode);
    request["ply_guid_"] = guid;
    return request;
}

}  // namespace

// ---- tasks, achievements and the login award ---------------------------------------------------

void LobbyLogic::onSocketLoginAwardReq() {
    sendOnLobby(message("pt_cl_get_continuous_game_award_req"));
}

// Asks for the task list of a type, but only when the "openTask" switch is set. Otherwise it
// returns without a message or an event, so a screen must not count on an answer.
void LobbyLogic::newTaskListReq(const Value& type) {
    if (!distributionSet("openTask")) {
        return;
    }
    Value request = message("pt_cl_get_at_achieve_list_req");
    request["type_"] = type;
    sendLobbySocket(request);
}

// Does not look at the "openTask" switch, unlike newTaskListReq: an award can be requested while
// the list is switched off.
void LobbyLogic::newTaskAwardReq(const Value& gameId, const Value& index) {
    sendLobbySocket(gameAndIndex("pt_cl_get_at_achieve_award_req", gameId, index));
}

void LobbyLogic::reqAchieveListReq() {
    sendOnLobby(message("pt_cl_get_achieve_list_req"));
}

// Names the achievement by index alone; the merged variant below needs the game id as well.
void LobbyLogic::reqAchieveAwardReq(const Value& index) {
    Value request = message("pt_cl_get_achieve_award_req");
    request["index_"] = index;
    sendOnLobby(request);
}

// Requests the merged daily tasks. reqSystemTaskListReq sends the same fields under another opcode
// for the merged achievements, so a change in mergedTaskRequest affects both.
void LobbyLogic::reqTaskListReq() {
    sendOnLobby(mergedTaskRequest("pt_cl_get_merged_daily_task_data_req"));
}

// Takes the index first and the game id second, then hands them to gameAndIndex in reverse order.
void LobbyLogic::reqTaskAwardReq(const Value& index, const Value& gameId) {
    sendOnLobby(gameAndIndex("pt_cl_get_merged_daily_task_award_req", gameId, index));
}

void LobbyLogic::reqSystemTaskListReq() {
    sendOnLobby(mergedTaskRequest("pt_cl_get_merged_achieve_list_data_req"));
}

// Has the same parameter order as reqTaskAwardReq and the same reversal on the way to
// gameAndIndex.
void LobbyLogic::reqSystemTaskAwardReq(const Value& index, const Value& gameId) {
    sendOnLobby(gameAndIndex("pt_cl_get_merged_achieve_award_req", gameId, index));
}

// Copies the entries of the kept range into achieveListData, then passes the whole message to
// listeners. Entries outside the range are not kept but are still in the message.
void LobbyLogic::pt_lc_get_achieve_list_ack_handler(const Value& m) {
    const Value items = m["items_"];
    // Value lists count from 1, so the loop includes the length; an empty list runs no round and
    // still leads to the event.
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const Value entry = items[i];
        const std::int64_t index = entry["index_"].toNumber().asInteger();
        if (index >= kFirstAchieveIndex && index <= kLastAchieveIndex) {
            // Index 105 goes to slot 105 - 100 + 1 = 6. When an index occurs twice the later entry
            // replaces the earlier, and slots without an entry in this message keep their old
            // content.
            achieveListData[index - kFirstAchieveIndex + 1] = entry;
        }
    }
    // Sent after the loop, so listeners find achieveListData already filled. The event name
    // follows the opcode in the message.
    dispatchLogicEvent("MSG_SOCK_" + m["opcode"].toText(), m);
}

// ---- monkey synthesis and identity -------------------------------------------------------------

void LobbyLogic::synthesisMonkeyReq(const Value& flag, const Value& monkeyType) {
    Value request = message("pt_cl_synthesis_monkey_req");
    request["flag_"] = flag;
    request["nMonkeyType_"] = monkeyType;
    sendLobbySocket(request);
    if (gBaseLogic) {
        const Value& events = qorFW::UMengLogEventDefine;
        gBaseLogic->addLogEvent(2, qorFW::logEventId("monkeyActiveScene"),
                                events["monkeyActiveScene"]["synthesisReq"]);
        // The flag counts from 0 and the list of event names from 1, hence the added 1: flag 0
        // logs the first name, flag 1 the second.
        gBaseLogic->addLogEvent(2, events["monkeyActiveEventID"]["synthesisType"].toText(),
                                events["synthesisType"][flag.toNumber().asInteger() + 1]);
    }
    // Cleared on each call, whether or not the events were logged.
    bReloadBaseInfo = false;
}

// Sends both values as they come; no format check happens at this level.
void LobbyLogic::validIdentifyInfoReq(const Value& idCard, const Value& name) {
    Value request = message("pt_cl_valid_identify_info_req");
    request["identify_card_"] = idCard;
    request["name_"] = name;
    sendLobbySocket(request);
}

// ---- safe box ----------------------------------------------------------------------------------

void LobbyLogic::onSocketSafeDataReq() {
    // The guid is read from userData at the time of the call, here and in the other safe box
    // requests, so userData must be filled before one of them is sent.
    sendOnLobby(withPlayer("pt_cl_get_safe_data_req", userData["ply_guid_"]));
}

void LobbyLogic::reqSocketSafeSetPassWord(const Value& password, const Value& mobile) {
    Value request = withPlayer("pt_cl_set_password_safe_req", userData["ply_guid_"]);
    request["password_"] = password;
    request["mobile_"] = mobile;
    sendOnLobby(request);
}

// A deposit carries the amount alone, while onSocketSafeRemoveMoney sends the password with it.
// Neither changes a local balance here.
void LobbyLogic::onSocketSafeSaveMoney(const Value& amount) {
    Value request = withPlayer("pt_cl_store_safe_amount_req", userData["ply_guid_"]);
    request["amount_"] = amount;
    sendOnLobby(request);
}

void LobbyLogic::onSocketSafeRemoveMoney(const Value& amount, const Value& password) {
    Value request = withPlayer("pt_cl_remove_safe_amount_req", userData["ply_guid_"]);
    request["amount_"] = amount;
    request["password_"] = password;
    sendOnLobby(request);
}

// The old password comes first in the parameters and in the message; both are Values, so a swap
// would compile.
void LobbyLogic::onSocketSafeModifyPassword(const Value& oldPassword, const Value& newPassword) {
    Value request = withPlayer("pt_cl_modify_password_safe_req", userData["ply_guid_"]);
    request["old_password_"] = oldPassword;
    request["new_password_"] = newPassword;
    sendOnLobby(request);
}

void LobbyLogic::onSocketSafeHistory() {
    sendOnLobby(withPlayer("pt_cl_get_safe_history_req", userData["ply_guid_"]));
}

// ---- other players, rank lists and unread messages --------------------------------------------

void LobbyLogic::pt_cl_get_ply_status_req(const Value& params) {
    Value request = message("pt_cl_get_ply_status_req");
    request["players_"] = Value::array({params["guid"]});
    sendOnLobby(request);
}

// Passes the answer on unchanged. Its event prefix is "MSG_Socket_", not the "MSG_SOCK_" of the
// achievement and turntable events, and listeners must use the exact name.
void LobbyLogic::pt_lc_get_ply_status_ack_handler(const Value& m) {
    dispatchLogicEvent("MSG_Socket_pt_lc_get_ply_status_ack", m);
}

// Takes the player from params under "ply_guid", while pt_cl_get_ply_status_req reads "guid"; a
// record made for one does not fit the other.
void LobbyLogic::pt_cl_player_signature_req(const Value& params) {
    Value request = withPlayer("pt_cl_player_signature_req", params["ply_guid"]);
    request["flag_"] = params["flag"];
    request["signature_"] = params["signature"];
    sendOnLobby(request);
}

void LobbyLogic::pt_cl_get_rank_list_mj_req(const Value& type) {
    Value request = message("pt_cl_get_rank_list_mj_req");
    request["type_"] = type;
    sendOnLobby(request);
}

// Passes the rank list on as an event, with the same "MSG_Socket_" prefix as the player status.
void LobbyLogic::pt_lc_get_rank_list_mj_ack_handler(const Value& m) {
    dispatchLogicEvent("MSG_Socket_pt_lc_get_rank_list_mj_ack", m);
}

void LobbyLogic::onSocketGetRankList(const Value& type) {
    Value request = message("pt_cl_get_rank_list_req");
    request["type_"] = type;
    // Both coordinates are fixed at -1, so the request carries no position of the player.
    request["latitude_"] = -1;
    request["longitude_"] = -1;
    sendOnLobby(request);
}

// Sender and time are constants: repeated calls send the same request and do not continue from an
// earlier answer. The sender id is text, the timestamp a number.
void LobbyLogic::pt_cl_get_unread_msg_req_send() {
    Value request = message("pt_cl_get_unread_msg_req");
    request["snd_guid_"] = "1000";
    request["timestamp_"] = 0;
    sendOnLobby(request);
}

// ---- turntable login award ---------------------------------------------------------------------

void LobbyLogic::pt_cl_get_turntable_login_award_req() {
    Value request = message("pt_cl_get_turntable_login_award_req");
    request["game_id_"] = app::MAIN_GAME_ID;
    sendOnLobby(request);
}

// First answer of the turntable sequence. On a first login the listeners take over. After a
// re-login the award is requested at once without a screen, if "ret_" is 0 and the "openTurnTable"
// switch is set; in the other cases the player goes on to the lobby.
void LobbyLogic::pt_lc_get_turntable_login_award_config_ack_handler(const Value& m) {
    if (bCurFirstLogin) {
        dispatchLogicEvent("MSG_SOCK_pt_lc_get_turntable_login_award_config_ack", m);
    } else if (m["ret_"].toNumber().asInteger() == 0 && distributionSet("openTurnTable")) {
        pt_cl_get_turntable_login_award_req();
    } else {
        enterLobbyAfterTurntable();
    }
}

// Second answer of the sequence, for the request sent by the config handler or by a screen. On a
// first login it goes to the listeners. Otherwise both outcomes end in enterLobbyAfterTurntable,
// the won award by way of showWelcomeScene.
void LobbyLogic::pt_lc_get_turntable_login_award_ack_handler(const Value& m) {
    if (bCurFirstLogin) {
        dispatchLogicEvent("MSG_SOCK_pt_lc_get_turntable_login_award_ack", m);
    } else if (m["ret_"].toNumber().asInteger() == 0) {
        showWelcomeScene();
    } else {
        enterLobbyAfterTurntable();
    }
}

// Back in the lobby after a re-login: the open lobby refreshes its header, else it is entered;
// without the pushed game's servers, once the mini-game list arrives.
void LobbyLogic::enterLobbyAfterTurntable() {
    // Checked before the scene is touched: without the list, or with a game that is not in it,
    // only the flag is set and neither a refresh nor an entry happens in this call.
    if (!qor::miniGameManager || !qor::miniGameManager->isInMiniGameList(mainPushGameId())) {
        isRetryGetMiniGameConfig = true;
        return;
    }
    if (lobbyScene && lobbyScene->view) {
        // A view of another type is no open lobby, so control falls through to showLobbyScene
        // below.
        if (const auto scene = std::dynamic_pointer_cast<LobbyScene>(lobbyScene->view)) {
            scene->initBaseInfo();
            return;
        }
    }
    showLobbyScene(Value::record({{"isFirstRun", false}}));
}

// This client has no welcome screen: a won turntable award goes back to the lobby as a refused
// one does.
void LobbyLogic::showWelcomeScene() {
    qorFW::echoInfo("showWelcomeScene: this client has no welcome screen; back to the lobby");
    enterLobbyAfterTurntable();
}

// Ties the answers to their methods by name. The two turntable entries belong together: the config
// answer may send the award request, and the award answer then continues the way into the lobby.
// Without the second one a re-login would stop between them.
void LobbyLogic::registerFeatureHandlers() {
    setHandler("pt_lc_get_achieve_list_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_achieve_list_ack_handler));
    setHandler("pt_lc_get_ply_status_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_ply_status_ack_handler));
    setHandler("pt_lc_get_rank_list_mj_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_rank_list_mj_ack_handler));
    setHandler("pt_lc_get_turntable_login_award_config_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_turntable_login_award_config_ack_handler));
    setHandler("pt_lc_get_turntable_login_award_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_turntable_login_award_ack_handler));
}

}  // namespace moduleMarvessaLobby
