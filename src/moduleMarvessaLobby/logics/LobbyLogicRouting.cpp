// The lobby logic's side of the lobby connection: the listener calls of the connection, the
// requests it sends, the routing of each received message to its handler or to a logic event,
// and the handlers of the connection's own pushes.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/core/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Text for a lost connection, also used by onNoNet when it is given no text.
constexpr std::string_view kNoNetText = "网络断开，请检查网络";

}  // namespace

// ---- connection listener ----------------------------------------------------------------------

void LobbyLogic::onSocketOpen() {
    // Closes the connectLobby step of the login log; reqLogin then opens the next one,
    // socketLobbyLogin.
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyEnd(kLoginStep, "connectLobby");
    }
    reqLogin();
}

// Lifts the block set by onSocketTempClose, then logs in again exactly as on a first open.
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
        // The block must outlast a reconnect of any length. It is lifted by onSocketReOpen, or by
        // onNoNet when the connection is given up.
        options.autoUnblock = false;
        gBaseLogic->blockUI(options);
    }
}

void LobbyLogic::onSocketClose() {
    // Emptied before the kick, so requests made from then on find no socket and sendLobbySocket
    // takes its login path.
    lobbySocket.reset();
    otherplayin = 2;
    onKickNet(std::string(kNoNetText), 0);
}

void LobbyLogic::onConnectFailure() {
    // The connection is inside this call: it goes on the next frame.
    platform::Scheduler::shared().scheduleOnce([socket = std::move(lobbySocket)](double) {}, 0);
    // The scheduled task now owns the socket until it has run, while the rest of the logic already
    // sees no connection.
    lobbySocket.reset();
    onKickNet("网络连接失败，请检查网络", 0);
}

// Looks for a handler named after the opcode: "pt_bc_message_not" is served by
// "pt_bc_message_not_handler". Without one, the message goes out as the event
// "MSG_SOCK_pt_bc_message_not". A handled message raises no event here, so a handler has to
// dispatch its own.
void LobbyLogic::onSocketMessage(const Value& message) {
    const std::string opcode = message["opcode"].toText();
    const auto found = handlers_.find(opcode + "_handler");
    if (found != handlers_.end()) {
        // Called through a copy, so the callable stays valid even if the handler changes its own
        // entry in handlers_.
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
    // Empty text stands in when there is no base logic, so the field is set in either case.
    request["packet_name_"] = gBaseLogic ? gBaseLogic->packageName : std::string();
    request["ext_param_"] = "";
    isLoginReq = true;
    if (lobbySocket) {
        lobbySocket->send(request);
    }
}

// Sends when connected. Otherwise the request is dropped, not queued, and the player is sent to
// the login: to the choice of login types without an account or ticket, else through the base
// logic's own login. The caller has to ask again afterwards.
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

// The quiet counterpart of sendLobbySocket: without a connection the request is dropped and no
// login is started.
void LobbyLogic::sendOnLobby(const Value& request) {
    if (lobbySocket) {
        lobbySocket->send(request);
    }
}

bool LobbyLogic::hasHandler(std::string_view name) const {
    return handlers_.find(name) != handlers_.end();
}

// A second registration under the same name replaces the first, so the order of the register calls
// decides which one counts.
void LobbyLogic::setHandler(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

LobbyLogic::Handler LobbyLogic::handlerFor(void (LobbyLogic::*method)(const Value&)) {
    // Holds a plain this pointer. That works for entries of handlers_, which belong to the same
    // object; a copy kept elsewhere must not outlive it.
    return [this, method](const Value& m) { (this->*method)(m); };
}

// Must run before messages arrive: an opcode without an entry is turned into an event by
// onSocketMessage instead of reaching its method.
void LobbyLogic::registerHandlers() {
    setHandler("pt_lc_item_config_not_handler",
               handlerFor(&LobbyLogic::pt_lc_item_config_not_handler));
    setHandler("pt_lc_send_friend_msg_not_handler",
               handlerFor(&LobbyLogic::pt_lc_send_friend_msg_not_handler));
    setHandler("pt_bc_message_not_handler", handlerFor(&LobbyLogic::pt_bc_message_not_handler));
    // The empty handlers here and on the next entry swallow their pushes; without them
    // onSocketMessage would send both out as events.
    setHandler("pt_lc_server_data_not_handler", [](const Value&) {});
    setHandler("pt_lc_server_status_not_handler", [](const Value&) {});
    setHandler("pt_lc_get_server_status_not_handler",
               handlerFor(&LobbyLogic::pt_lc_get_server_status_not_handler));
    registerLoginHandlers();
    registerShopHandlers();
    registerGameHandlers();
    registerPopupChainHandlers();
    registerFeatureHandlers();
    registerTrumpetHandlers();
    registerOnlineTimeNoticeHandlers();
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

// Ends the login after a loss or a kick. In the lobby the popup is shown in place; in any other
// state an open game socket is closed and the login scene comes back first.
void LobbyLogic::onKickNet(const std::string& text, int kind) {
    userHasLogined = false;
    if (stateIs(qorFW::BaseLogic::stateInLobby)) {
        // An empty record makes the next sendLobbySocket show the login types instead of trying
        // the old ticket again.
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
    // The popup is left to the callback given to reShowLoginScene. The text is captured by value,
    // because the caller's string may be gone when the callback runs.
    reShowLoginScene(false, [this, text] { onNoNet(2, text); });
}

void LobbyLogic::onNoNet(int, std::string_view text) {
    if (gBaseLogic) {
        // A block from onSocketTempClose does not lift itself and would otherwise stay over the
        // popup.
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

// Marks whether the push holds a friend message not yet in the stored mail, runs the texts through
// the plugin manager, and then passes the whole message on as an event.
void LobbyLogic::pt_lc_send_friend_msg_not_handler(const Value& m) {
    const qor::JsonRead stored =
        qor::fromJson(platform::Preferences::shared().getText("mailMsg", ""));
    // Text that does not parse, or is not a table, counts as an empty store, so each message of
    // the push is then new.
    const Value seen = stored.ok && stored.value.isTable() ? stored.value : Value::table();
    const Value content = m["content_"];
    const auto manager = pluginManager();
    for (std::int64_t i = 1; i <= content.length(); ++i) {
        Value entry = content[i];
        // The key joins sender and time: sender 12 at time 345 gives "12_345". The stored table
        // must use the same form, or old messages would count as new.
        const std::string key =
            qorFW::tostring64(entry["snd_ply_guid_"]) + "_" + entry["time_"].toText();
        if (!seen.has(Value(key))) {
            hasNewMsg = 1;
        }
        // Done before the event goes out, so that listeners get the replaced text. An entry whose
        // message is not text is left alone.
        if (entry.get("message_").isText() && manager) {
            entry["message_"] = manager->replaceText(entry.get("message_").asText());
        }
    }
    dispatchLogicEvent("MSG_SOCK_pt_lc_send_friend_msg_not", m);
}

// Type 1 ends the session because the account logged in elsewhere, type 0 shows the text in a box,
// and any other type merely lifts the block.
void LobbyLogic::pt_bc_message_not_handler(const Value& m) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    const Value type = m["type_"];
    if (type == Value(1)) {
        // The connection is closed by this side before the kick handling starts, as the server's
        // push alone does not clear it here.
        closeSocket();
        onKickNet("您的帐号已在其他地方登录", 2);
        if (const auto manager = sceneManager()) {
            // Each popup is removed only if its layer exists; without a scene manager this part is
            // skipped and the reset below still runs.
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
        // Comes last because onKickNet itself empties userData only in the lobby state, while a
        // kick can also arrive during a game.
        resetUserInfo();
    } else if (type == Value(0)) {
        qorFW::qorMessageBox(m["message_"].toText(), "温馨提示");
    }
}

// Copies the online counts into the known servers by server id. A server that the push does not
// name keeps its last count, and an id known to no game is ignored.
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
                    // The first status entry with the id is taken; a repeated id further down has
                    // no effect.
                    break;
                }
            }
        }
    }
}

}  // namespace moduleMarvessaLobby
