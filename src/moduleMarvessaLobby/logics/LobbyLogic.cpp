#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "platform/core/Log.h"

namespace moduleMarvessaLobby {

LobbyLogic::LobbyLogic() = default;

LobbyLogic::~LobbyLogic() = default;

qor::Value LobbyLogic::getItemForQuickpay(const qor::Value&, bool) {
    platform::Log::error("LobbyLogic:getItemForQuickpay is not available yet");
    return {};
}

qor::Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool) {
    platform::Log::error("LobbyLogic:getPayInfoForProp is not available yet (" +
                         std::to_string(index) + ")");
    return {};
}

}  // namespace moduleMarvessaLobby
