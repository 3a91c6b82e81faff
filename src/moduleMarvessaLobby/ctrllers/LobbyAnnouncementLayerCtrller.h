#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The announcements popup's controller: fetches the notice list when none is known and builds
// it on the view. It listens to no events.
class LobbyAnnouncementLayerCtrller : public qorFW::BaseCtrller {
  public:
    LobbyAnnouncementLayerCtrller(const std::string& pageName, const std::string& moduleName,
                                  const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void requestHTTPNoticeList();

  private:
    // The lobby logic still holds this controller's page as its open popup.
    bool stillOpen() const;
    void showList();
};

}  // namespace moduleMarvessaLobby
