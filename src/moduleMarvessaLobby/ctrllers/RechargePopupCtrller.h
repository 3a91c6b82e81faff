#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The recharge offer's controller: the view does all.
class RechargePopupCtrller : public qorFW::BaseCtrller {
  public:
    RechargePopupCtrller(const std::string& pageName, const std::string& moduleName,
                         const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
