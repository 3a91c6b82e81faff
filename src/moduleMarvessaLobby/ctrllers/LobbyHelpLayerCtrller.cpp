/*
 * Keeps the page parameter as the help entries and puts an empty table in place of a nil one, so
 * data is never nil after construction.
 */
#include "moduleMarvessaLobby/ctrllers/LobbyHelpLayerCtrller.h"

namespace moduleMarvessaLobby {

LobbyHelpLayerCtrller::LobbyHelpLayerCtrller(const std::string& pageName,
                                             const std::string& moduleName,
                                             const qor::Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam),
      data(initParam.isNil() ? qor::Value::table() : initParam) {}

}  // namespace moduleMarvessaLobby
