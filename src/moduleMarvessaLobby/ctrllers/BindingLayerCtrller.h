#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The phone-binding popup's controller: an empty data record; it listens to no events.
class BindingLayerCtrller : public qorFW::BaseCtrller {
  public:
    BindingLayerCtrller(const std::string& pageName, const std::string& moduleName,
                        const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    qor::Value data = qor::Value::table();
};

}  // namespace moduleMarvessaLobby
