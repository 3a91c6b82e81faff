#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The payment assistant box's controller: the view does all.
class ExchangeConfirmBoxCtrller : public qorFW::BaseCtrller {
  public:
    ExchangeConfirmBoxCtrller(const std::string& pageName, const std::string& moduleName,
                              const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
