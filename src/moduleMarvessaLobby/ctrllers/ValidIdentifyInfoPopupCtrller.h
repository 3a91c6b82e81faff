#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The real-name form's controller: the view sends the form; the lobby page hears the answer.
class ValidIdentifyInfoPopupCtrller : public qorFW::BaseCtrller {
  public:
    ValidIdentifyInfoPopupCtrller(const std::string& pageName, const std::string& moduleName,
                                  const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
