/*
 * Stands in for a lobby page by logging a notice and showing a panel with the page's name.
 * onInitView builds the panel, and both press callbacks end in close, which either removes the
 * popup or goes back to the lobby scene. popupPage makes that choice, and showPanel uses the same
 * test to place the panel.
 */
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"

#include <string_view>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/PageNodes.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kPanelLayout = "interfaces/LobbyPlaceholder.ccbi";

std::shared_ptr<qorFW::SceneManager> sceneManager() {
    return gBaseLogic ? gBaseLogic->sceneManager : nullptr;
}

}  // namespace

LobbyPlaceholderView::LobbyPlaceholderView(const std::string& pageName,
                                           const std::string& moduleName,
                                           const qor::Value& initParam)
    : BaseView(pageName, moduleName, initParam) {
    // One handler serves both names, so the back key and the button can't drift apart.
    const auto closing = [this](platform::Node*, platform::ControlEvents) { close(); };
    setCallback("onPressBack", closing);
    setCallback("onPressClose", closing);
}

void LobbyPlaceholderView::onInitView() {
    qorFW::echoNotYet("the screen " + pageName, "its page is empty");
    showPanel();
}

void LobbyPlaceholderView::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// The panel goes to the screen centre wherever the page's root comes to rest. A popup's root
// takes no touches of its own, so that a tap beside the panel reaches the popup's mask.
void LobbyPlaceholderView::showPanel() {
    // This view is passed as the layout's owner, which is how the label is found as a member
    // further down.
    auto panel = qorFW::loadLayoutFile(kPanelLayout, shared_from_this());
    if (!panel || !rootNode) {
        return;
    }
    // Stays at zero for a scene. For a popup it is the point where the page's root ends up, which
    // has to be taken off because the panel is placed relative to that root: with a centre of
    // (320, 480) and a rest of (320, 400) the panel goes to (0, 80).
    platform::Vec2 rest;
    if (const auto page = popupPage()) {
        rest = {page->targetX, page->targetY};
        rootNode->setContentSize({0, 0});
    }
    const platform::Vec2 centre = qorFW::screenCentre();
    panel->setPosition(centre.x - rest.x, centre.y - rest.y);
    qorFW::claimTouches(*panel);
    if (const auto name = memberAs<platform::Label>("lblPageName")) {
        name->setString(pageName);
    }
    rootNode->addChild(std::move(panel));
}

void LobbyPlaceholderView::close() {
    // The page lets go of its view while it closes.
    const auto self = shared_from_this();
    const auto manager = sceneManager();
    if (!manager) {
        return;
    }
    if (popupPage()) {
        manager->removePopUp(std::string(pageName));
    } else if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->showLobbyScene();
    }
}

// A popup of the same name may belong to another view, so the page counts only when its view is
// this very object.
std::shared_ptr<qorFW::BasePage> LobbyPlaceholderView::popupPage() const {
    const auto manager = sceneManager();
    const auto page = manager ? manager->popUp(pageName) : nullptr;
    return page && page->view.get() == this ? page : nullptr;
}

}  // namespace moduleMarvessaLobby
