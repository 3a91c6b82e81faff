#include "qorFW/BaseGameLogic.h"

#include <string>

#include "platform/core/Log.h"

namespace qorFW {

BaseGameLogic::BaseGameLogic() = default;

BaseGameLogic::~BaseGameLogic() = default;

void BaseGameLogic::startGamesocket() {
    platform::Log::error("BaseGameLogic:startGamesocket is not available yet");
}

bool BaseGameLogic::callOperation(std::string_view name, const qor::Value&) {
    platform::Log::error("BaseGameLogic:" + std::string(name) + " is not available yet");
    return false;
}

}  // namespace qorFW
