#include "platform/ui/ControlButton.h"

#include <algorithm>

namespace platform {

std::shared_ptr<ControlButton> ControlButton::create() {
    return std::make_shared<ControlButton>();
}

std::shared_ptr<ControlButton> ControlButton::create(std::shared_ptr<Scale9Sprite> background) {
    auto button = create();
    button->setBackgroundForState(std::move(background), ControlState::Normal);
    return button;
}

std::shared_ptr<ControlButton> ControlButton::create(std::string title, std::string font,
                                                     double fontSize) {
    auto button = create();
    button->setTitleFont(std::move(font), fontSize);
    button->setTitleForState(std::move(title), ControlState::Normal);
    return button;
}

ControlButton::ControlButton() : title_(Label::create()) {
    setAnchorPoint({0.5, 0.5});
    title_->setAnchorPoint({0.5, 0.5});
    addChild(title_, 1);
    layout();
}

ControlState ControlButton::state() const {
    if (!isEnabled()) {
        return ControlState::Disabled;
    }
    return isHighlighted() ? ControlState::Pressed : ControlState::Normal;
}

void ControlButton::setBackgroundForState(std::shared_ptr<Scale9Sprite> background,
                                          ControlState state) {
    auto& slot = backgrounds_[index(state)];
    if (slot) {
        slot->removeFromParent();
    }
    slot = std::move(background);
    if (slot) {
        slot->setAnchorPoint({0.5, 0.5});
        addChild(slot, 0);
    }
    layout();
}

std::shared_ptr<Scale9Sprite> ControlButton::backgroundForState(ControlState state) const {
    return backgrounds_[index(state)];
}

void ControlButton::setTitleForState(std::string title, ControlState state) {
    titles_[index(state)] = std::move(title);
    layout();
}

const std::string& ControlButton::titleForState(ControlState state) const {
    static const std::string kNone;
    const auto& own = titles_[index(state)];
    if (own) {
        return *own;
    }
    const auto& normal = titles_[index(ControlState::Normal)];
    return normal ? *normal : kNone;
}

void ControlButton::setTitleFont(std::string font, double fontSize) {
    title_->setFontName(std::move(font));
    title_->setFontSize(fontSize);
    layout();
}

void ControlButton::setPreferredSize(const Size& size) {
    preferred_ = size;
    layout();
}

void ControlButton::onStateChanged() {
    layout();
}

void ControlButton::layout() {
    const ControlState current = state();
    title_->setString(titleForState(current));
    auto shown = backgrounds_[index(current)];
    if (!shown) {
        shown = backgrounds_[index(ControlState::Normal)];
    }
    Size size = preferred_;
    if (size.isZero()) {
        const auto& normal = backgrounds_[index(ControlState::Normal)];
        size = normal ? normal->originalSize() : Size{};
    }
    if (size.isZero()) {
        size = title_->contentSize();
    }
    setContentSize(size);
    const Vec2 centre{size.width / 2, size.height / 2};
    for (const auto& background : backgrounds_) {
        if (background) {
            background->setVisible(background == shown);
            background->setPreferredSize(size);
            background->setPosition(centre);
        }
    }
    title_->setPosition(centre);
}

bool ControlButton::touchBegan(const Vec2& world) {
    setHighlighted(true);
    sendEvent(CCControlEventTouchDown, world);
    return true;
}

void ControlButton::touchMoved(const Vec2& world) {
    const bool inside = containsWorldPoint(world);
    setHighlighted(inside);
    sendEvent(inside ? CCControlEventTouchDragInside : CCControlEventTouchDragOutside, world);
}

void ControlButton::touchEnded(const Vec2& world) {
    setHighlighted(false);
    sendEvent(
        containsWorldPoint(world) ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside,
        world);
}

void ControlButton::touchCancelled(const Vec2& world) {
    setHighlighted(false);
    sendEvent(CCControlEventTouchCancel, world);
}

}  // namespace platform
