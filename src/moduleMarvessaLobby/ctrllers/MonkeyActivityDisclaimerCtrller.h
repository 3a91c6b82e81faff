#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The monkey disclaimer popup's controller: the view does all.
class MonkeyActivityDisclaimerCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityDisclaimerCtrller(const std::string& pageName, const std::string& moduleName,
                                    const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
