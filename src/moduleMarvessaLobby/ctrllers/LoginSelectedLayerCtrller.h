#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The login choice's controller: holds the button texts of the session plugins; it listens to
// no events.
class LoginSelectedLayerCtrller : public qorFW::BaseCtrller {
  public:
    LoginSelectedLayerCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // Session plugin name to its button text.
    qor::Value sessionNameData;
};

}  // namespace moduleMarvessaLobby
