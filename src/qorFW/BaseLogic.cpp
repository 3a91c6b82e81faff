#include "qorFW/BaseLogic.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/SceneManager.h"

namespace qorFW {
namespace {

void notAvailable(std::string_view operation) {
    platform::Log::error("BaseLogic:" + std::string(operation) + " is not available yet");
}

}  // namespace

BaseLogic::BaseLogic() : sceneManager(std::make_shared<SceneManager>()) {}

BaseLogic::~BaseLogic() = default;

void BaseLogic::blockUI() {
    sceneManager->blockUI();
}

void BaseLogic::blockUI(const BlockUIOptions& options) {
    sceneManager->blockUI(options);
}

void BaseLogic::unblockUI() {
    sceneManager->unblockUI();
}

void BaseLogic::confirmExit() {
    notAvailable("confirmExit");
}

}  // namespace qorFW
