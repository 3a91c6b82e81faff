/*
 * Turns touches and values set by code into one number within a range, and shows it as a track, a
 * cut fill and a thumb. Changes to the value pass through applyValue, which clamps, lays out the
 * pictures and then sends value-changed, so a handler sees the pictures already moved. Touch
 * points are first mapped to a value by valueAt. The range setters push the other end away when
 * the two meet, because layout divides by the span between them.
 */
#include "platform/ui/ControlSlider.h"

#include <algorithm>

namespace platform {

std::shared_ptr<ControlSlider> ControlSlider::create(std::shared_ptr<Sprite> background,
                                                     std::shared_ptr<Sprite> progress,
                                                     std::shared_ptr<Sprite> thumb) {
    return std::make_shared<ControlSlider>(std::move(background), std::move(progress),
                                           std::move(thumb));
}

// A null picture is replaced by a fresh sprite, so the three pointers can be used unchecked. The
// fill's whole frame and size are read here, before layout first cuts it.
ControlSlider::ControlSlider(std::shared_ptr<Sprite> background, std::shared_ptr<Sprite> progress,
                             std::shared_ptr<Sprite> thumb)
    : background_(background ? std::move(background) : Sprite::create()),
      progress_(progress ? std::move(progress) : Sprite::create()),
      thumb_(thumb ? std::move(thumb) : Sprite::create()),
      progressFrame_(progress_->spriteFrame()),
      progressSize_(progress_->contentSize()) {
    setAnchorPoint({0.5, 0.5});
    setContentSize(background_->contentSize());
    background_->setAnchorPoint({0.5, 0.5});
    // Anchored at its left edge, the fill grows rightwards from x = 0.
    progress_->setAnchorPoint({0, 0.5});
    thumb_->setAnchorPoint({0.5, 0.5});
    addChild(background_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    layout();
}

void ControlSlider::setMinimumValue(double minimum) {
    minimum_ = minimum;
    if (minimum_ >= maximum_) {
        maximum_ = minimum_ + 1;
    }
    // Clamps the old value into the new range: with 0 to 1 and value 0, a minimum of 3 gives
    // maximum 4 and value 3.
    setValue(value_);
}

void ControlSlider::setMaximumValue(double maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_) {
        minimum_ = maximum_ - 1;
    }
    setValue(value_);
}

void ControlSlider::setPreferredSize(const Size& size) {
    setContentSize(size);
    if (!background_->spriteFrame()) {
        background_->setContentSize(size);
    }
    if (!progressFrame_) {
        progressSize_ = size;
    }
    layout();
}

void ControlSlider::setValue(double value) {
    applyValue(value, std::nullopt);
}

void ControlSlider::applyValue(double value, const std::optional<Vec2>& touch) {
    value_ = std::clamp(value, minimum_, maximum_);
    layout();
    sendEvent(CCControlEventValueChanged, touch);
}

double ControlSlider::valueAt(const Vec2& world) const {
    const double width = contentSize().width;
    if (width <= 0) {
        return minimum_;
    }
    // A finger beyond either end counts as at that end. With width 200, x = 50 and a range of 0 to
    // 10, the share is 0.25 and the value 2.5.
    const double share = std::clamp(convertToNodeSpace(world).x / width, 0.0, 1.0);
    return minimum_ + share * (maximum_ - minimum_);
}

void ControlSlider::layout() {
    const Size size = contentSize();
    const double share = (value_ - minimum_) / (maximum_ - minimum_);
    const double middle = size.height / 2;
    background_->setPosition(size.width / 2, middle);
    progress_->setPosition(0, middle);
    thumb_->setPosition(size.width * share, middle);
    // The filled part shows the left share of its picture; a missing picture keeps its
    // placeholder of that width.
    const Size shown{progressSize_.width * share, progressSize_.height};
    // Cuts from the stored whole frame, since the sprite's own was narrowed by earlier calls: two
    // layouts at 0.5 would otherwise leave a quarter.
    if (progressFrame_ && progressFrame_->texture()) {
        const Rect& whole = progressFrame_->rect();
        const double cut = whole.size.width * share;
        progress_->setSpriteFrame(SpriteFrame::create(
            progressFrame_->texture(), Rect{whole.origin, {cut, whole.size.height}}));
    }
    progress_->setContentSize(shown);
}

bool ControlSlider::touchBegan(const Vec2& world) {
    setHighlighted(true);
    applyValue(valueAt(world), world);
    return true;
}

void ControlSlider::touchMoved(const Vec2& world) {
    applyValue(valueAt(world), world);
}

void ControlSlider::touchEnded(const Vec2& world) {
    setHighlighted(false);
    applyValue(valueAt(world), world);
}

// Keeps the last dragged value and sends no value-changed.
void ControlSlider::touchCancelled(const Vec2&) {
    setHighlighted(false);
}

}  // namespace platform
