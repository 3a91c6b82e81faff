#include "qorFW/BaseFunctions/Tips.h"

#include <string>

#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kTipPicture = "images/DaTing/lobby_bg_gonggao.png";
constexpr double kTipFontSize = 24;
constexpr double kTipExtraWidth = 150;
constexpr double kTipDrop = 70;
constexpr double kTipSlideSeconds = 0.3;
constexpr double kTipStaySeconds = 1.5;
constexpr int kTipZOrder = 9999;

std::shared_ptr<platform::Node> tipParent(bool onPageRoot) {
    if (!gBaseLogic || !gBaseLogic->sceneManager || !gBaseLogic->sceneManager->currentPage) {
        return nullptr;
    }
    const auto& page = gBaseLogic->sceneManager->currentPage;
    if (onPageRoot) {
        return page->view ? page->view->rootNode : nullptr;
    }
    return page->scene.lock();
}

std::shared_ptr<platform::Node> makeBanner(std::string_view text) {
    auto banner = platform::Scale9Sprite::create(kTipPicture);
    auto label = platform::Label::create(std::string(text), "Helvetica", kTipFontSize);
    banner->setPreferredSize(
        {label->contentSize().width + kTipExtraWidth, banner->originalSize().height});
    label->setPosition(banner->contentSize().width / 2, banner->contentSize().height / 2);
    banner->addChild(label);
    return banner;
}

}  // namespace

void qorShowTip(std::string_view text, bool onPageRoot) {
    const auto parent = tipParent(onPageRoot);
    if (!parent) {
        echoError("qorShowTip: there is no page to show the tip on (%s)", text);
        return;
    }
    auto banner = makeBanner(text);
    banner->setAnchorPoint({0.5, 0});
    const platform::Vec2 top{display.cx, display.top};
    banner->setPosition(top);
    if (onPageRoot) {
        parent->addChild(banner, kTipZOrder);
    } else {
        parent->addChild(banner);
    }
    using namespace platform::actions;
    banner->runAction(
        sequence({moveTo(kTipSlideSeconds, top - platform::Vec2{0, kTipDrop}),
                  delay(kTipStaySeconds), moveTo(kTipSlideSeconds, top), removeSelf()}));
}

}  // namespace qorFW
