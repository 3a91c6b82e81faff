#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The bind hint's controller: the hint only shows its text and offers the binding.
class TaskTipsCtrller : public qorFW::BaseCtrller {
  public:
    TaskTipsCtrller(const std::string& pageName, const std::string& moduleName,
                    const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
