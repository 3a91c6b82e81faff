#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The world chat's controller: a stored broadcast rebuilds the list, the answer to the player's
// own send updates the trumpet count.
class WorldChannelCtrller : public qorFW::BaseCtrller {
  public:
    WorldChannelCtrller(const std::string& pageName, const std::string& moduleName,
                        const qor::Value& initParam);

    void run() override;
};

}  // namespace moduleMarvessaLobby
