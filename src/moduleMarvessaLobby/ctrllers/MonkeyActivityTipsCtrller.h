#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The tips popup's controller: the prize exchange request, whose answer opens the result kind
// also after the popup that asked has gone.
class MonkeyActivityTipsCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityTipsCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // Exchanges the egg of this popup's eggIndex; the carrier only picks the result's text.
    void exchangeAward(const std::string& accountName, int productId,
                       const qor::Value& exchangeType, const qor::Value& carrier = {});
};

}  // namespace moduleMarvessaLobby
