#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Handler = void (SiRenPaiJuSceneCtrller::*)(const Value&);

constexpr const char* kTitle = "温馨提示";
constexpr const char* kNoSuchTable = "对应牌局不存在，请重新输入";
constexpr const char* kTableGone = "房间已解散或已过期，点击确定重试";

bool succeeded(const Value& message) {
    return message["ret_"].toNumber() == Value(0);
}

// The last private-room server of that id.
Value serverOf(const Value& serverId) {
    const auto lobby = lobbyLogic();
    const Value servers = lobby ? lobby->private_server_datas : Value();
    Value found;
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        if (qorFW::fieldText(servers[i]["server_id_"]) == qorFW::fieldText(serverId)) {
            found = servers[i];
        }
    }
    return found;
}

}  // namespace

SiRenPaiJuSceneCtrller::SiRenPaiJuSceneCtrller(std::string pageName, std::string moduleName,
                                               Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const auto lobby = lobbyLogic();
    const Value servers = lobby ? lobby->private_server_datas : Value();
    jdnnLevelBaseScore = privateRooms::levelBaseBets(servers, privateRooms::RoomKind::jdnn);
    kpqzLevelBaseScore = privateRooms::levelBaseBets(servers, privateRooms::RoomKind::kpqz);
    fkjzLevelBaseScore = privateRooms::levelBaseBets(servers, privateRooms::RoomKind::fkjz);
}

std::shared_ptr<SiRenPaiJuScene> SiRenPaiJuSceneCtrller::hub() const {
    return std::dynamic_pointer_cast<SiRenPaiJuScene>(view.lock());
}

void SiRenPaiJuSceneCtrller::run() {
    struct EventEntry {
        const char* name;
        Handler handler;
    };
    static const EventEntry kEvents[] = {
        {"MSG_SOCK_pt_lc_get_private_room_data_ack", &SiRenPaiJuSceneCtrller::onRoomDataAck},
        {"MSG_SOCK_pt_lc_get_private_room_rebate_award_ack", &SiRenPaiJuSceneCtrller::onRebateAck},
        {"MSG_SOCK_pt_lc_get_private_invite_info_ack", &SiRenPaiJuSceneCtrller::onInviteInfoAck},
        {"MSG_GAME_SOCKET_NOLOGIN", &SiRenPaiJuSceneCtrller::onGameError},
        {"MSG_GAME_SOCKET_ERR", &SiRenPaiJuSceneCtrller::onGameError},
        {"MSG_GAME_SOCKET_KICK", &SiRenPaiJuSceneCtrller::onGameError},
        {"MSG_GAME_TIP_MESSAGE", &SiRenPaiJuSceneCtrller::onGameTip},
        {"MSG_shareResult_send", &SiRenPaiJuSceneCtrller::onShareResult}};
    for (const auto& entry : kEvents) {
        const Handler handler = entry.handler;
        addLogicEvent(entry.name, [handler](BaseCtrller& self, const Value& event) {
            (static_cast<SiRenPaiJuSceneCtrller&>(self).*handler)(event);
        });
    }
    BaseCtrller::run();
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_room_data_req();
    }
}

int SiRenPaiJuSceneCtrller::getLevelByBaseScore(privateRooms::RoomKind kind,
                                                const Value& baseScore) const {
    switch (kind) {
        case privateRooms::RoomKind::jdnn:
            return privateRooms::levelByBaseScore(jdnnLevelBaseScore, baseScore);
        case privateRooms::RoomKind::kpqz:
            return privateRooms::levelByBaseScore(kpqzLevelBaseScore, baseScore);
        case privateRooms::RoomKind::fkjz:
            break;
    }
    return privateRooms::levelByBaseScore(fkjzLevelBaseScore, baseScore);
}

Value SiRenPaiJuSceneCtrller::parseRoomTypeConfig(const Value& server) {
    return privateRooms::parseRoomTypeConfig(server);
}

void SiRenPaiJuSceneCtrller::onRoomDataAck(const Value& event) {
    const auto shown = hub();
    if (!shown) {
        return;
    }
    const Value message = event["message"];
    const Value rooms = message["invite_info_"];
    if (!succeeded(message) || rooms.length() == 0) {
        shown->setNode1();
        return;
    }
    const Value room = rooms[1];
    shown->roomData = room;
    if (message["status_"].toNumber() == Value(1)) {
        if (const auto lobby = lobbyLogic()) {
            lobby->pt_cl_get_private_room_rebate_award_req(room["game_id_"], room["invite_code_"],
                                                           0);
        }
        return;
    }
    shown->setNode3(room);
}

void SiRenPaiJuSceneCtrller::onRebateAck(const Value& event) {
    const auto shown = hub();
    if (!shown) {
        return;
    }
    const Value message = event["message"];
    const bool asked = message["type_"].toNumber() == Value(0);
    if (succeeded(message) && asked && message["rebate_"].toNumber().asNumber() > 0) {
        shown->setNode2(message["rebate_"]);
        return;
    }
    if (succeeded(message) && !asked) {
        qorFW::qorMessageBox("领取成功", kTitle);
    }
    shown->setNode1();
}

void SiRenPaiJuSceneCtrller::onLookupFailed(SiRenPaiJuScene& shown) {
    if (!shown.onPressMyTable) {
        qorFW::qorMessageBox(kNoSuchTable, kTitle);
        return;
    }
    shown.onPressMyTable = false;
    if (!gBaseLogic) {
        return;
    }
    qorFW::ConfirmBoxOptions box;
    box.msg = kTableGone;
    box.buttonCount = 1;
    box.callbackConfirm = [] {
        if (const auto lobby = lobbyLogic()) {
            lobby->pt_cl_get_private_room_data_req();
        }
    };
    gBaseLogic->confirmBox(box);
}

void SiRenPaiJuSceneCtrller::onInviteInfoAck(const Value& event) {
    const auto shown = hub();
    if (!shown) {
        return;
    }
    const Value message = event["message"];
    if (!succeeded(message)) {
        onLookupFailed(*shown);
        return;
    }
    const Value table = message["private_invite_"];
    const Value server = serverOf(table["server_id_"]);
    if (!server.isTable()) {
        qorFW::echoInfo("private table %s: server %s is not a private-room server",
                        qorFW::fieldText(table["invite_code_"]),
                        qorFW::fieldText(table["server_id_"]));
        qorFW::qorMessageBox(kNoSuchTable, kTitle);
        return;
    }
    if (mayJoin(server, table)) {
        launchJoin(server, table);
    }
}

bool SiRenPaiJuSceneCtrller::mayJoin(const Value& server, const Value& table) const {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return false;
    }
    const Value player = lobby->userData;
    const bool ownTexasTable =
        privateRooms::isTexasGame(server["game_id_"]) &&
        qorFW::fieldText(table["owner_guid_"]) == qorFW::fieldText(player["ply_guid_"]);
    if (ownTexasTable) {
        return true;
    }
    const double coins = Value(player["ply_lobby_data_"]["money_"]).toNumber().asNumber();
    const Value types = privateRooms::parseRoomTypeConfig(server);
    const Value baseScore = table["base_score_"].toNumber();
    for (std::int64_t i = 1; i <= types.length(); ++i) {
        const Value type = types[i];
        const double minMoney = type["min_money"].toNumber().asNumber();
        if (!baseScore.isNil() && type["base_bet"] == baseScore && minMoney > coins) {
            if (gBaseLogic) {
                gBaseLogic->onNeedMoney("gameenter", Value(minMoney - coins), 1);
            }
            return false;
        }
    }
    return true;
}

void SiRenPaiJuSceneCtrller::launchJoin(const Value& server, const Value& table) const {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const Value param = privateRooms::joinRoomParam(table["invite_code_"], table["table_id_"]);
    const Value record =
        privateRooms::launchRecord(server, table["base_score_"],
                                   Value(privateRooms::joinedGameModule(table["game_id_"])), param);
    lobby->showLoadingScene(privateRooms::loadingSceneParam(server, record));
}

void SiRenPaiJuSceneCtrller::onGameError(const Value& event) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const Value message = event["message"];
    const Value param = message["initParam"];
    if (!param.isTable()) {
        lobby->showYouXiTanChu(Value::record({{"msg", message["info"]}}));
        return;
    }
    const bool shortOfCoins =
        event["name"] == Value("MSG_GAME_SOCKET_NOLOGIN") && param["type"].toNumber() == Value(-3);
    if (shortOfCoins && gBaseLogic) {
        gBaseLogic->onNeedMoney("gameenter", param["needMoney"], 1);
        return;
    }
    lobby->showYouXiTanChu(param);
}

void SiRenPaiJuSceneCtrller::onGameTip(const Value& event) {
    const Value info = event["message"]["info"];
    if (!info.isNil()) {
        qorFW::qorMessageBox(info.toText(), kTitle);
    }
}

void SiRenPaiJuSceneCtrller::onShareResult(const Value& event) {
    const Value message = event["message"];
    if (!message["msg"].isNil() && message["ShareResultCode"].toNumber() == Value(0)) {
        qorFW::qorMessageBox(message["msg"].toText(), kTitle);
    }
}

}  // namespace moduleMarvessaLobby
