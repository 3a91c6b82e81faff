/*
 * Takes the pay channel list from the base logic while the controller is being built; without a
 * base logic, payMidList starts as an empty table.
 */
#include "moduleMarvessaLobby/ctrllers/ChoosePayTypeCtrller.h"

#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

ChoosePayTypeCtrller::ChoosePayTypeCtrller(const std::string& pageName,
                                           const std::string& moduleName,
                                           const qor::Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam),
      payMidList(gBaseLogic ? gBaseLogic->getPayMidList() : qor::Value::table()) {}

}  // namespace moduleMarvessaLobby
