#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The controller of the common message popup: it listens to no event.
class LobbyCommonPopupLayerCtrller : public qorFW::BaseCtrller {
  public:
    LobbyCommonPopupLayerCtrller(const std::string& pageName, const std::string& moduleName,
                                 const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
