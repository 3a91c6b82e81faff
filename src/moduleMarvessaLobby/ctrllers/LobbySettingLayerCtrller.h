#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The settings popup's controller: the view does all; it listens to no events.
class LobbySettingLayerCtrller : public qorFW::BaseCtrller {
  public:
    LobbySettingLayerCtrller(const std::string& pageName, const std::string& moduleName,
                             const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
