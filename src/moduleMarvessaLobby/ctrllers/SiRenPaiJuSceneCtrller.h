#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class SiRenPaiJuScene;

// The hub's controller: asks for the player's room when the page runs, hears the room-data,
// rebate and invite answers and the game modules' errors and tips while the page is up, and
// starts a joined table through the loading screen.
class SiRenPaiJuSceneCtrller : public qorFW::BaseCtrller {
  public:
    SiRenPaiJuSceneCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // The base bets of each room kind, by level, from the private-room servers the lobby knows
    // when the hub is made; a kind without a server keeps an empty list, so each of its tables
    // is level 1.
    qor::Value jdnnLevelBaseScore;
    qor::Value kpqzLevelBaseScore;
    qor::Value fkjzLevelBaseScore;

    void run() override;
    int getLevelByBaseScore(privateRooms::RoomKind kind, const qor::Value& baseScore) const;
    // The room types of a server, as the creation page reads them.
    static qor::Value parseRoomTypeConfig(const qor::Value& server);

    void onRoomDataAck(const qor::Value& event);
    void onRebateAck(const qor::Value& event);
    void onInviteInfoAck(const qor::Value& event);
    void onGameError(const qor::Value& event);
    void onGameTip(const qor::Value& event);
    void onShareResult(const qor::Value& event);

  private:
    std::shared_ptr<SiRenPaiJuScene> hub() const;
    void onLookupFailed(SiRenPaiJuScene& shown);
    // False, with the coin offer, when the player holds too few coins for the table.
    bool mayJoin(const qor::Value& server, const qor::Value& table) const;
    void launchJoin(const qor::Value& server, const qor::Value& table) const;
};

}  // namespace moduleMarvessaLobby
