#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The creation page's controller: it registers no lobby events; it reads a server's room types
// and durations for the view and launches a created table.
class CreatePaiJuLayerCtrller : public qorFW::BaseCtrller {
  public:
    CreatePaiJuLayerCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    static qor::Value parseRoomTypeConfig(const qor::Value& server);
    static qor::Value parseRoomTimeConfig(const qor::Value& server);

    // Launches the created table through the loading screen; the module's table report then
    // shows the created-table dialog over the hub.
    void createPaiJu(const qor::Value& gameModule, const qor::Value& server,
                     const qor::Value& roomName, const qor::Value& baseScore,
                     const qor::Value& minutes, const qor::Value& rule, const qor::Value& admission,
                     const qor::Value& initScore) const;
};

}  // namespace moduleMarvessaLobby
