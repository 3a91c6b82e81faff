#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The one-box quick shop's controller: the view does all.
class MiniGameShopSceneCtrller : public qorFW::BaseCtrller {
  public:
    MiniGameShopSceneCtrller(const std::string& pageName, const std::string& moduleName,
                             const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
