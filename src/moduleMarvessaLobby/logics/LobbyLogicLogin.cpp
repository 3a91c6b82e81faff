// The ticket login of the lobby logic and the player record it fills: the answer to the ticket
// login with its follow-up requests, the pushes that change the record, and the nickname that a
// session result renames.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Takes the answer to a ticket login, fills userData from it, sends the follow-up requests and
// then either leaves the player in a running game or finishes the login in the lobby. Later pushes
// and reload answers change the same userData and pass the news on as logic events. The item list
// is merged with the descriptions in gBaseLogic after each full replacement, and the VIP level
// comes from vipData rather than from the record. Requests go out through sendOnLobby, and the
// nickname listener updates both the record and the visible labels.
constexpr std::string_view kBaiRenNiuNiu = "moduleMiniBaiRenNIUNIU";

// Account ids arrive as texts (the session) and as numbers (the wire): the same account either
// way.
bool sameAccount(const Value& a, const Value& b) {
    // A missing id matches nothing, not even another missing id.
    if (a.isNil() || b.isNil()) {
        return false;
    }
    // Numbers are compared when both sides convert, so the text "42" equals the number 42.
    // Otherwise the texts decide.
    const Value na = a.toNumber();
    const Value nb = b.toNumber();
    if (!na.isNil() && !nb.isNil()) {
        return na == nb;
    }
    return a.toText() == b.toText();
}

bool listHolds(const Value& list, const Value& id) {
    // Lists held in a Value are counted from 1, here and in the loops below.
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (sameAccount(list[i], id)) {
            return true;
        }
    }
    return false;
}

// The game is in the mini-game catalogue.
bool miniGameKnown(const Value& gameId) {
    return qor::miniGameManager && qor::miniGameManager->isInMiniGameList(gameId);
}

}  // namespace

// ---- ticket login -----------------------------------------------------------------------------

void LobbyLogic::pt_lc_verity_ticket_ack_handler(const Value& m) {
    if (!acceptTicketAnswer(m)) {
        return;
    }
    // Must come before sendFollowUps and finishTicketLogin, which both branch on the
    // bCurFirstLogin set here.
    noteLogin();
    if (platform::Device::shared().platformName() == platform::Device::kDesktop) {
        isGetOnlineParam = true;
    }
    pt_cl_get_server_status_req();
    lobbyErr = 0;
    otherplayin = 0;
    // The record is stored before the event and the follow-ups, because listeners may read
    // userData and sendFollowUps takes the account id from the new lobby data.
    storeTicketRecord(m);
    userHasLogined = true;
    requestHTTGongGao();
    dispatchLogicEvent("MSG_Socket_UserData", m);
    sendFollowUps();
    // A player who stays in a game skips finishTicketLogin, and with it the lobby scene, the
    // register tip and the remaining requests.
    if (staysInRunningGame(m)) {
        return;
    }
    finishTicketLogin();
}

// Steps for every answer of a pending login; false when the answer fills nothing.
bool LobbyLogic::acceptTicketAnswer(const Value& m) {
    // The flag is cleared by the first answer, so a repeated or unrequested one changes nothing.
    if (!isLoginReq) {
        return false;
    }
    isLoginReq = false;
    if (const auto manager = pluginManager()) {
        manager->logEventLabelMyEnd(kLoginStep, "socketLobbyLogin");
    }
    // Done before the result is checked, so that a refused login also unblocks the screen and ends
    // the onLogining state.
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

// First login here means that the account id is not yet in loginedGuids. Logging in again with the
// same account gives false, and changing to another account gives true once.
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
    // Works on ply_items_ in userData, so it has to follow the assignment above.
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
    // The stored day is never lowered here: with 5 stored, an award for day 3 leaves 5 and one for
    // day 6 writes 6.
    preferences.setInteger(key, std::max(preferences.getInteger(key, 0), today));
    preferences.flush();
}

// The level and status in the record are overwritten from vipData, so the level sent with the
// record itself does not count. A missing record becomes a new table with just these two fields.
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
    // Relief times are asked for only at the first login of the account, not at each reconnection.
    if (bCurFirstLogin) {
        pt_cl_get_relief_times_req();
    }
    pt_cl_get_online_rank_list_mj_req(lobbyPlyDataConfig);
}

// A player still seated in a running game stays there.
bool LobbyLogic::staysInRunningGame(const Value& m) {
    // The seat status alone is not enough: a game logic with a socket must exist as well. Without
    // one the login is finished in the lobby, even for status 2, 3 or 5.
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
        // The lobby scene is shown straight away only if the main push game is already in the
        // mini-game list. Otherwise the way leads through retryGetMiniGameConfigRepeat.
        if (miniGameKnown(mainPush)) {
            showLobbyScene(Value::record({{"isFirstRun", true}}));
        } else {
            retryGetMiniGameConfigRepeat();
        }
        requestHTTPNoticeList(true);
        // The login award is marked for showing only at a first login and only when the answer
        // carries a day above 0.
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
    reqPlayerLeveltReq();
    const auto manager = pluginManager();
    // Skipped when the distribution sets closePopupActivity, and also once tuiSongData is filled,
    // so a second login does not load it again.
    if (!(manager && manager->distributions.isSet("closePopupActivity")) && tuiSongData.isNil()) {
        gettuiSongData();
    }
}

// ---- pushes of the player record --------------------------------------------------------------

void LobbyLogic::pt_lc_send_vip_data_change_not_handler(const Value& m) {
    // The cap applies to vipData and ply_vip_, where a level of 12 is kept as 10. The event at the
    // end passes on the message as it came.
    const std::int64_t level = std::min<std::int64_t>(m["vipLevel"].toNumber().asInteger(), 10);
    vipData["vipLevel"] = level;
    vipData["vipRate"] = m["vipRate"];
    vipData["nextVipneedMoney"] = m["nextVipneedMoney"];
    vipData["param_"] = m["param_"];
    Value vip = userData["ply_vip_"];
    // Keeps the player record in step with vipData by the same rule as vipRecord. Without a record
    // there is nothing to update, as the next full record takes its level from vipData.
    if (vip.isTable()) {
        vip["level_"] = level;
        vip["status_"] = level > 0 ? 1 : 0;
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_vip_data_change_not", m);
}

// Replaces the lobby data and items as a whole, then merges the new items again, because the
// descriptions were attached to the old list.
void LobbyLogic::pt_lc_send_user_data_change_not_handler(const Value& m) {
    userData["ply_lobby_data_"] = m["ply_lobby_data_"];
    userData["ply_nickname_"] = m["ply_lobby_data_"]["nickname_"];
    userData["ply_items_"] = m["ply_items_"];
    mergeItemsData(0);
    userData["ply_vip_"] = vipRecord(m["ply_vip_"]);
    // The line is strict: 999 coins set the low-money flag, while 1000 clear it and send the
    // relief event without data.
    if (m["ply_lobby_data_"].get("money_").toNumber().asNumber() < 1000) {
        freeCoinTips["lowMoneyTips"] = 1;
    } else {
        freeCoinTips["lowMoneyTips"] = 0;
        dispatchLogicEvent("MSG_Socket_pt_lc_get_relief_times_ack", Value());
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", m);
}

void LobbyLogic::pt_lc_reload_user_data_ack_handler(const Value& m) {
    // A reload asked for by the relief takes precedence over the low-money check. The flag is
    // cleared, so one such reload leads to one request for the relief times.
    if (reloadDataFromRelief) {
        reloadDataFromRelief = false;
        pt_cl_get_relief_times_req();
    } else if (initParamOfLowMoneyTips.isSet()) {
        pt_cl_check_relief_status_req();
    }
    Value lobbyData = userData["ply_lobby_data_"];
    // Before any record has been stored, an empty table takes its place to receive the fields
    // below.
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
        // Item 80 mirrors the gift amount and item 0 the money. Only a positive amount is copied
        // into an item, while the lobby data above takes any value.
        if (index == Value(80) && m["gift_"].toNumber().asNumber() > 0) {
            item["num_"] = m["gift_"];
        } else if (index == Value(0) && m["money_"].toNumber().asNumber() > 0) {
            item["num_"] = m["money_"];
        }
    }
    // Listeners of this event expect a full player record, so userData is sent in place of the
    // shorter reload answer.
    dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", userData);
}

void LobbyLogic::pt_lc_user_data_broadcast_msg_not_handler(const Value& m) {
    // A broadcast meant for another account is dropped before it can change anything.
    if (!sameAccount(m["ply_guid_"], userData["ply_lobby_data_"]["ply_guid_"])) {
        return;
    }
    // Clearing the flag lets quickBeginGame start a main game again. The new amounts are not taken
    // from this message but come with the answer to the reload.
    bForceExitGame = false;
    sendReloadUserData();
    const Value text = m["message_"];
    if (text.isText() && !text.asText().empty()) {
        showYouXiTanChu(Value::record({{"msg", text}}), 1007);
    }
}

// Attaches to each item its description and sorts the items into the order of the descriptions.
// Mode 0 requires a filled description list and mode 1 a filled item list; any other mode does
// nothing. With descriptions for indexes 5, 0 and 80, the items 80, 7 and 0 get positions 3, 999
// and 2 and end up as 0, 80, 7.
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
        // The position of an item without a description, which puts it behind the described ones
        // as long as there are fewer than 999 descriptions.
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
    // Items without a description share one position, so the sort must be stable to keep them in
    // the order received.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Value sorted = items;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // The vector counts from 0 and the list from 1, hence the shift.
        sorted.set(Value(static_cast<std::int64_t>(i + 1)), ordered[i].second);
    }
}

void LobbyLogic::checkPropData(std::int64_t index) {
    Value box;
    // Index 0 asks for the cheapest offer below 99999, and of two equal prices the earlier one
    // stays. Any other index takes the first additional offer with that index.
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
    // Without a matching offer no popup appears.
    if (!box.isNil()) {
        LobbyConfirmPopup(Value::record({{"popupType", 0}, {"boxInfo", box}}));
    }
}

// Gives 0 both for an item the player does not have and for one with a count of 0, so callers
// cannot tell the two apart.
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
    // The answer is kept only if its ply_guid_ is that of userData, so asking for another account
    // would not change winRoundInfo.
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

// Called with lobbyPlyDataConfig, whose page_ moves on after each accepted answer, so the next
// call asks for the next page.
void LobbyLogic::pt_cl_get_online_rank_list_mj_req(const Value& record) {
    Value request = message("pt_cl_get_online_rank_list_mj_req");
    request["flag_"] = record["flag_"];
    request["page_"] = record["page_"];
    request["type_"] = record["type_"];
    sendOnLobby(request);
}

void LobbyLogic::reqPlayerLeveltReq() {
    sendOnLobby(message("pt_cl_get_player_level_req"));
}

// ---- nickname listener ------------------------------------------------------------------------

void LobbyLogic::onUserNameUpdate(const Value& event) {
    const Value name = event["message"]["sessionInfo"]["nickname"];
    Value lobbyData = userData["ply_lobby_data_"];
    if (lobbyData.isTable()) {
        lobbyData["nickname_"] = name;
    }
    // Only the labels get the shortened name; the lobby data and the game logic keep the full one.
    // UTF8::sub is used because a cut by bytes could split a character.
    const std::string shown = qorFW::UTF8::sub(name.toText(), 1, 7);
    if (lobbyScene && lobbyScene->view) {
        if (const auto label = lobbyScene->view->memberAs<platform::Label>("lblNickname")) {
            label->setString(shown);
        }
    }
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (game && game->gamePage && game->gamePage->view) {
        game->nickname = name;
        // The game's ready table shows the name while its player label is on the game's page.
        const auto label = std::dynamic_pointer_cast<platform::Label>(platform::Node::findByName(
            game->gamePage->view->rootNode, "player1_content1_nickName1"));
        // Null when the page has no such node and also when the node is not a label.
        if (label) {
            label->setString(shown);
        }
    }
}

}  // namespace moduleMarvessaLobby
