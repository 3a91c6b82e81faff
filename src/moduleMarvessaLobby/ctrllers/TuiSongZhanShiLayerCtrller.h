#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The push-notice dialog's controller: the view does all; it listens to no events.
class TuiSongZhanShiLayerCtrller : public qorFW::BaseCtrller {
  public:
    TuiSongZhanShiLayerCtrller(const std::string& pageName, const std::string& moduleName,
                               const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}
};

}  // namespace moduleMarvessaLobby
