#include "qorFW/LobbyLogicInterface.h"

#include <utility>

#include "platform/core/Log.h"

namespace qorFW {
namespace {

LobbyLogicInterface::Factory& installedFactory() {
    static LobbyLogicInterface::Factory factory;
    return factory;
}

}  // namespace

void LobbyLogicInterface::install(Factory factory) {
    installedFactory() = std::move(factory);
}

std::shared_ptr<LobbyLogicInterface> LobbyLogicInterface::create() {
    const Factory& factory = installedFactory();
    if (!factory) {
        platform::Log::error("no lobby logic is installed: the controller runs without one");
        return nullptr;
    }
    return factory();
}

}  // namespace qorFW
