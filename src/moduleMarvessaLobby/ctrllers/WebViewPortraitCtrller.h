#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The portrait web page's controller: the view does all; it listens to no events.
class WebViewPortraitCtrller : public qorFW::BaseCtrller {
  public:
    WebViewPortraitCtrller(const std::string& pageName, const std::string& moduleName,
                           const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
