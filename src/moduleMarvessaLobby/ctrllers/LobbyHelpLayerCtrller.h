#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The help popup's controller: keeps the entries {title, content} of its page parameter; it
// listens to no events.
class LobbyHelpLayerCtrller : public qorFW::BaseCtrller {
  public:
    LobbyHelpLayerCtrller(const std::string& pageName, const std::string& moduleName,
                          const qor::Value& initParam);

    qor::Value data;
};

}  // namespace moduleMarvessaLobby
