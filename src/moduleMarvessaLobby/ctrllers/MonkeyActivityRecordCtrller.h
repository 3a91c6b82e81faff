#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The exchange records' controller: asks the web service for the player's records once, when
// the popup opens. It listens to no events.
class MonkeyActivityRecordCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityRecordCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    void run() override;
    // The records request under the wait mask; its reply fills the view.
    void exchangeRecord();

  private:
    // The lobby logic still holds this controller's page as the open records popup.
    bool stillOpen() const;
    void showRecords(const qor::Value& reply) const;
};

}  // namespace moduleMarvessaLobby
