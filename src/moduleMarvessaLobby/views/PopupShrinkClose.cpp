/*
 * Closes a popup once: the first request starts the shrink, and the page is removed when that
 * ends, or at once if there is no root to animate.
 */
#include "moduleMarvessaLobby/views/PopupShrinkClose.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Node.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr double kShrinkSeconds = 0.1;
constexpr double kShrinkScale = 0.05;

void removePopUp(const std::string& pageName) {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(pageName);
    }
}

}  // namespace

void PopupShrinkClose::close(const std::shared_ptr<platform::Node>& root) {
    if (closing_) {
        return;
    }
    // Set before the root check, so a second tap during the 0.1 s cannot queue another removal.
    closing_ = true;
    if (!root) {
        removePopUp(pageName_);
        return;
    }
    namespace act = platform::actions;
    root->runAction(
        act::sequence({act::easeExponentialOut(act::scaleTo(kShrinkSeconds, kShrinkScale)),
                       act::call([pageName = pageName_] { removePopUp(pageName); })}));
}

}  // namespace moduleMarvessaLobby
