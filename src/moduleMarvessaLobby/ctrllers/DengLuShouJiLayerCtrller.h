#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The phone-login popup's controller: a failed phone login empties the password fields; a
// session login that succeeded, or the closed box of a reset password, closes the popup.
class DengLuShouJiLayerCtrller : public qorFW::BaseCtrller {
  public:
    DengLuShouJiLayerCtrller(const std::string& pageName, const std::string& moduleName,
                             const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void run() override;
};

}  // namespace moduleMarvessaLobby
