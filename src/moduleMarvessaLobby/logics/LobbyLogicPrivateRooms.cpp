// The lobby server's private-room requests: the player's room, invite lookups, rebates, logs.
#include <cmath>
#include <cstdint>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/time/Clock.h"

namespace moduleMarvessaLobby {
namespace {

using lobbySupport::message;
using qor::Value;

// Builds the body shared by the rebate and room-log requests. A nil invite code is sent as empty
// text, so the field is set in both cases, while the game id goes in exactly as the caller gave
// it.
Value gameAndCode(std::string_view opcode, const Value& gameId, const Value& inviteCode) {
    Value request = message(opcode);
    request["game_id_"] = gameId;
    request["invite_code_"] = inviteCode.isNil() ? Value("") : inviteCode;
    return request;
}

}  // namespace

void LobbyLogic::pt_cl_get_private_room_data_req() {
    // Goes through sendLobbySocket rather than sendOnLobby, so that without a connection the
    // player is led back to the login instead of nothing happening.
    sendLobbySocket(message("pt_cl_get_private_room_data_req"));
}

void LobbyLogic::pt_cl_get_private_invite_info_req(const Value& inviteCode) {
    Value request = message("pt_cl_get_private_invite_info_req");
    // Same rule as in gameAndCode, repeated here because this request carries no game id.
    request["invite_code_"] = inviteCode.isNil() ? Value("") : inviteCode;
    sendLobbySocket(request);
}

void LobbyLogic::pt_cl_get_private_room_rebate_award_req(const Value& gameId,
                                                         const Value& inviteCode,
                                                         const Value& type) {
    Value request = gameAndCode("pt_cl_get_private_room_rebate_award_req", gameId, inviteCode);
    request["type_"] = type;
    sendLobbySocket(request);
}

// Page and count are passed on unchecked, so their range is up to the caller.
void LobbyLogic::pt_cl_get_private_game_log_req(const Value& page, const Value& count) {
    Value request = message("pt_cl_get_private_game_log_req");
    request["page_"] = page;
    request["count_"] = count;
    sendLobbySocket(request);
}

void LobbyLogic::pt_cl_get_private_game_statistics_req(const Value& time) {
    Value request = message("pt_cl_get_private_game_statistics_req");
    // A nil time means now, in whole seconds: a wall clock of 1000.9 is sent as 1000. A time from
    // the caller goes out unchanged.
    request["time_"] =
        time.isNil()
            ? Value(static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds())))
            : time;
    sendLobbySocket(request);
}

void LobbyLogic::pt_cl_get_private_room_log_data_req(const Value& gameId, const Value& inviteCode) {
    sendLobbySocket(gameAndCode("pt_cl_get_private_room_log_data_req", gameId, inviteCode));
}

}  // namespace moduleMarvessaLobby
