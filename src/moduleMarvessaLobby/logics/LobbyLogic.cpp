#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace moduleMarvessaLobby {
namespace {

void notAvailable(std::string_view operation) {
    platform::Log::error("LobbyLogic:" + std::string(operation) + " is not available yet");
}

}  // namespace

LobbyLogic::LobbyLogic() = default;

LobbyLogic::~LobbyLogic() = default;

qor::Value LobbyLogic::getItemForQuickpay(const qor::Value&, bool) {
    notAvailable("getItemForQuickpay");
    return {};
}

qor::Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool) {
    platform::Log::error("LobbyLogic:getPayInfoForProp is not available yet (" +
                         std::to_string(index) + ")");
    return {};
}

void LobbyLogic::showLobbyCommonPopup(const qor::Value& param) {
    notAvailable("showLobbyCommonPopup (" + param["msg"].toText() + ")");
}

void LobbyLogic::goBackToMain() {
    notAvailable("goBackToMain");
}

std::string LobbyLogic::GetVipIcon(int level) {
    notAvailable("GetVipIcon (" + std::to_string(level) + ")");
    return {};
}

void LobbyLogic::enableScrollBarTouch(bool enabled) {
    notAvailable(std::string("enableScrollBarTouch (") + (enabled ? "true" : "false") + ")");
}

}  // namespace moduleMarvessaLobby
