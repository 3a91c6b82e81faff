/*
 * Builds full-screen background nodes and sets how nodes take touches. Sizes and positions come
 * from the director's window size at the moment of the call, so a node made earlier does not
 * follow a later change.
 */
#include "qorFW/PageNodes.h"

#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ScrollView.h"

namespace qorFW {

platform::Size screenSize() {
    return platform::Director::shared().winSize();
}

platform::Vec2 screenCentre() {
    const platform::Size size = screenSize();
    return {size.width / 2, size.height / 2};
}

std::shared_ptr<platform::Node> fullScreenNineSlice(std::string_view file) {
    auto picture = platform::Scale9Sprite::create(file);
    picture->setPreferredSize(screenSize());
    picture->setPosition(screenCentre());
    return picture;
}

std::shared_ptr<platform::Node> fullScreenPicture(std::string_view file) {
    auto picture = platform::Sprite::create(file);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    // A zero content size is taken as a picture that did not load; any other picture keeps its own
    // size.
    if (picture->contentSize().isZero()) {
        picture->setContentSize(screenSize());
    }
    return picture;
}

void claimTouches(platform::Node& node) {
    // A layer needs its own touch switch on as well as the handler.
    if (auto* layer = dynamic_cast<platform::Layer*>(&node)) {
        layer->setTouchEnabled(true);
    }
    node.setTouchHandler([](platform::TouchPhase phase,
                            const platform::Vec2&) { return phase == platform::TouchPhase::Began; },
                         {kMaskTouchPriority, true});
}

void setListTouchEnabled(const std::shared_ptr<platform::Node>& list, bool enabled) {
    // Casting a null pointer gives null, so an empty list falls through both branches.
    if (auto* scroll = dynamic_cast<platform::ScrollView*>(list.get())) {
        scroll->setTouchEnabled(enabled);
    } else if (auto* layer = dynamic_cast<platform::Layer*>(list.get())) {
        layer->setTouchEnabled(enabled);
    }
}

}  // namespace qorFW
