#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The prize eggs' controller: asks the web service how many prizes are left. It listens to no
// events.
class MonkeyActivityAwardCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityAwardCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // The remaining-count request; its answer sets the view's bar and count.
    void maxExchangeNum();

  private:
    // The lobby logic still holds this controller's page as the open prize-egg popup.
    bool stillOpen() const;
};

}  // namespace moduleMarvessaLobby
