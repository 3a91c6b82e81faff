#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The monkey guide popup's controller: the view does all.
class MonkeyActivityGuideCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityGuideCtrller(const std::string& pageName, const std::string& moduleName,
                               const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
