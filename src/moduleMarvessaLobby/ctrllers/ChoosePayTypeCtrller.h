#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The pay-method chooser's controller: it takes the device's pay channel list once, when it is
// made; the view does the rest.
class ChoosePayTypeCtrller : public qorFW::BaseCtrller {
  public:
    ChoosePayTypeCtrller(const std::string& pageName, const std::string& moduleName,
                         const qor::Value& initParam);

    qor::Value payMidList;
};

}  // namespace moduleMarvessaLobby
