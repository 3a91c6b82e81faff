#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class AwardExchangeScene;

// The voucher goods popup's controller: asks for the goods and the records under the wait mask
// and hands a reply to the view only while the lobby logic still holds this page.
class AwardExchangeSceneController : public qorFW::BaseCtrller {
  public:
    AwardExchangeSceneController(const std::string& pageName, const std::string& moduleName,
                                 const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void run() override;
    void getTicketExchangeData();
    void getExchangeRecordData();

  private:
    void request(const std::string& address, int kind);
    bool stillShown() const;
};

}  // namespace moduleMarvessaLobby
