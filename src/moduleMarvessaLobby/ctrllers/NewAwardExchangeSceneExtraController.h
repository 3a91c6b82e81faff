#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class NewAwardExchangeSceneExtra;

// The codes popup's controller: the seven web requests of the activation code, the promotion
// binding and the promoter's page. A reply acts on the view only while the lobby logic still
// holds this page; the redeem result, a failed binding request and the award claim's message
// show whatever the page's state. Addresses carrying the ticket or a signature are never logged.
class NewAwardExchangeSceneExtraController : public qorFW::BaseCtrller {
  public:
    NewAwardExchangeSceneExtraController(const std::string& pageName, const std::string& moduleName,
                                         const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void exchangeAward(std::string_view code);
    void ifBinding();
    void promotebinding(std::string_view code);
    void getPromote();
    void getPromotePartner();
    void getPromoteRecord();
    void getPromoteaward();

    // The promoter's partners and award records, empty until a reply filled them.
    qor::Value partnerdata = qor::Value::table();
    qor::Value recorddata = qor::Value::table();
    // A partner reply offered an award to claim.
    bool canaward = false;

  private:
    using ViewAction = void (*)(NewAwardExchangeSceneExtraController& self,
                                NewAwardExchangeSceneExtra& view, const qor::Value& reply);
    // Sends the request; a table reply goes to the action while the page is shown.
    void request(const std::string& address, ViewAction action);
    bool stillShown() const;
    std::shared_ptr<NewAwardExchangeSceneExtra> shownView() const;
};

}  // namespace moduleMarvessaLobby
