#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The controller of a lobby page whose screen is not built yet: it listens to nothing.
class LobbyPlaceholderCtrller : public qorFW::BaseCtrller {
  public:
    LobbyPlaceholderCtrller(const std::string& pageName, const std::string& moduleName,
                            const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
