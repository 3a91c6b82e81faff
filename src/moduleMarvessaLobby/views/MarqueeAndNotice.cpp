/*
 * Loads the strip's layout, hangs it in a parent node and answers a tap according to the login
 * state. A tap by a guest leads to the login choice, one by a logged-in player to the world
 * channel, unless the ios_review distribution is set.
 */
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

bool inReview() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet("ios_review");
}

}  // namespace

std::shared_ptr<MarqueeAndNotice> MarqueeAndNotice::create(
    const std::shared_ptr<platform::Node>& parent) {
    // Built in two steps because init calls shared_from_this(), which needs a shared_ptr that
    // already owns the object.
    auto strip = std::make_shared<MarqueeAndNotice>();
    return strip->init(parent) ? strip : nullptr;
}

MarqueeAndNotice::MarqueeAndNotice() {
    setCallback("onPressNotice",
                [this](platform::Node*, platform::ControlEvents) { onPressNotice(); });
}

bool MarqueeAndNotice::init(const std::shared_ptr<platform::Node>& parent) {
    const auto root = qorFW::loadLayoutFile(kLayout, shared_from_this());
    // Checked before addChild, so a failed init leaves the parent as it was.
    if (!root || !parent) {
        return false;
    }
    parentView = parent;
    rootNode = root;
    parent->addChild(root);
    return true;
}

void MarqueeAndNotice::onPressNotice() {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "LobbySceneAction", "世界频道显示");
    }
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // The login check comes before the review check, so a guest gets the login choice in either
    // case.
    if (!lobby->userHasLogined) {
        lobby->showLoginTypeLayer();
        return;
    }
    if (inReview()) {
        return;
    }
    lobby->showWorldChannel(true);
}

void MarqueeAndNotice::showAnnouncement() {
    const auto notice = member("nd_notice");
    if (!notice || !notice->isVisible()) {
        return;
    }
    notice->setVisible(false);
    if (const auto announcement = member("nd_announcement")) {
        announcement->setVisible(true);
    }
}

std::shared_ptr<platform::Label> MarqueeAndNotice::announcementLabel() const {
    return memberAs<platform::Label>("lbl_announcementInfo");
}

}  // namespace moduleMarvessaLobby
