/*
 * Passes the creation page's calls on to the privateRooms functions and keeps no state of its own.
 * The two parse functions are static, so a server's room types and durations can be read without a
 * controller, while createPaiJu packs the page's choices into one options record.
 */
#include "moduleMarvessaLobby/ctrllers/CreatePaiJuLayerCtrller.h"

#include <utility>

#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "moduleMarvessaLobby/logics/PrivateRoomCreate.h"

namespace moduleMarvessaLobby {

using qor::Value;

CreatePaiJuLayerCtrller::CreatePaiJuLayerCtrller(std::string pageName, std::string moduleName,
                                                 Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

Value CreatePaiJuLayerCtrller::parseRoomTypeConfig(const Value& server) {
    return privateRooms::parseRoomTypeConfig(server);
}

Value CreatePaiJuLayerCtrller::parseRoomTimeConfig(const Value& server) {
    return privateRooms::parseRoomTimeConfig(server);
}

void CreatePaiJuLayerCtrller::createPaiJu(const Value& gameModule, const Value& server,
                                          const Value& roomName, const Value& baseScore,
                                          const Value& minutes, const Value& rule,
                                          const Value& admission, const Value& initScore) const {
    // The six choices share one type, so the compiler would not notice two of them swapped; naming
    // each field ties it to its value.
    privateRooms::createPaiJu(gameModule, server,
                              {.roomName = roomName,
                               .baseScore = baseScore,
                               .tableMinutes = minutes,
                               .gameRule = rule,
                               .admission = admission,
                               .initScore = initScore});
}

}  // namespace moduleMarvessaLobby
