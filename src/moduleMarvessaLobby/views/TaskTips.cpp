/*
 * Fills the hint's label from the opening parameters and offers two ways out: the bind button
 * opens the binding layer and removes the popup by name, while Back leaves through the shared
 * closer.
 */
#include "moduleMarvessaLobby/views/TaskTips.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

TaskTips::TaskTips(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBind", [this](platform::Node*, platform::ControlEvents) { onPressBind(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

void TaskTips::onInitView() {
    // A layout without the label is tolerated, and a missing msg clears the label instead of
    // leaving the layout's text.
    if (const auto label = memberAs<platform::Label>("lblDesc")) {
        label->setString(initParam["msg"].isNil() ? std::string() : initParam["msg"].toText());
    }
}

void TaskTips::onPressBind() {
    if (const auto lobby = lobbyLogic()) {
        lobby->showBindingLayer();
    }
    // The binding layer is requested first; without a scene manager this popup simply stays open.
    if (const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr) {
        manager->removePopUp(kPageName);
    }
}

void TaskTips::onPressBack() {
    closer_.close(rootNode);
}

void TaskTips::onRemovePage() {
    // The logic is held weakly, so a page removed after the logic has gone reports to nobody.
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
