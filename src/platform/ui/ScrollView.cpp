/*
 * Moves a container inside a clipped view, by finger, by code or by a timed animation, all through
 * moveContent, which sets the position and then notifies. A touch stops the animation and records
 * where finger and content were; drag places the content relative to that start, and release sends
 * it back if it lies past an end. A single animation runs at a time, and its non-zero timer id
 * marks it as running.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Clock.h"

namespace platform {

std::shared_ptr<ScrollView> ScrollView::create(const Size& viewSize,
                                               std::shared_ptr<Node> container) {
    return std::make_shared<ScrollView>(viewSize, std::move(container));
}

ScrollView::ScrollView(const Size& viewSize, std::shared_ptr<Node> container) {
    setViewSize(viewSize);
    setContainer(container ? std::move(container) : Node::create());
    // The dispatcher calls the handler only while the node lives.
    setTouchHandler([this](TouchPhase phase, const Vec2& world) { return onTouch(phase, world); },
                    {kTouchPriority, false});
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
    setClippingRegion({{0, 0}, size});
}

void ScrollView::setContainer(std::shared_ptr<Node> container) {
    if (!container) {
        return;
    }
    // A running animation would otherwise carry the old container's goal over to the new one.
    stopAnimation();
    if (container_) {
        container_->removeFromParent();
    }
    container_ = std::move(container);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopAnimation();
    moveContent(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, double seconds) {
    const Vec2 goal = bounceable_ ? offset : clamped(offset);
    // Keeps a duration of zero away from stepAnimation, which divides by it.
    if (seconds <= 0) {
        stopAnimation();
        moveContent(goal);
        return;
    }
    animateTo(goal, seconds);
}

// A view of 100 by 100 over content of 300 by 400 gives (-200, -300) here and (0, 0) as the
// maximum. With content only 40 high, both y limits are 60, which pins it to the top. The minimum
// never exceeds the maximum, as std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    const Size& view = viewSize();
    const Size& content = containerSize();
    return {std::min(view.width - content.width, 0.0), view.height - content.height};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size& view = viewSize();
    const Size& content = containerSize();
    return {0, std::max(view.height - content.height, 0.0)};
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled && touchDown_) {
        release();
    }
}

void ScrollView::moveContent(const Vec2& offset) {
    // Outside a notification, setting the same offset still notifies; within one it is dropped,
    // which stops a handler from calling itself forever.
    const bool changed = offset != container_->position();
    // A handler that sets the offset it was told about ends the round.
    if (!changed && notifying_ > 0) {
        return;
    }
    container_->setPosition(offset);
    // The callbacks may release the view, and notifying_ is still written after them.
    const auto keep = shared_from_this();
    ++notifying_;
    onScrolled();
    if (scrollHandler_) {
        const auto handler = scrollHandler_;
        handler(*this);
    }
    --notifying_;
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

bool ScrollView::onTouch(TouchPhase phase, const Vec2& world) {
    const auto keep = shared_from_this();
    switch (phase) {
        case TouchPhase::Began:
            stopAnimation();
            touchDown_ = true;
            touchMoved_ = false;
            touchStart_ = world;
            offsetAtStart_ = contentOffset();
            return true;
        case TouchPhase::Moved:
            if (touchDown_) {
                drag(world);
            }
            break;
        case TouchPhase::Ended:
            if (touchDown_) {
                // Read before release, which clears touchMoved_.
                const bool tap = !touchMoved_;
                release();
                if (tap && containsWorldPoint(world)) {
                    onTap(world);
                }
            }
            break;
        case TouchPhase::Cancelled:
            if (touchDown_) {
                release();
            }
            break;
    }
    return false;
}

void ScrollView::drag(const Vec2& world) {
    // Both points are converted to the view's own space, so the content keeps up with the finger
    // in a scaled view. Movement across the scroll direction is removed before the threshold test
    // and cannot start a drag.
    const Vec2 moved = along(convertToNodeSpace(world) - convertToNodeSpace(touchStart_));
    if (!touchMoved_ && std::hypot(moved.x, moved.y) < kDragThreshold) {
        return;
    }
    touchMoved_ = true;
    // Measured from the start of the touch, so steps do not add up errors. The first 7 points are
    // not lost: at 6 nothing moves, at 8 the content jumps by 8.
    const Vec2 offset = offsetAtStart_ + moved;
    moveContent(bounceable_ ? offset : clamped(offset));
}

void ScrollView::release() {
    const bool moved = touchMoved_;
    touchDown_ = false;
    touchMoved_ = false;
    const Vec2 rest = clamped(contentOffset());
    // A touch that never dragged starts no move back.
    if (moved && rest != contentOffset()) {
        animateTo(rest, kBounceDuration);
    }
}

Vec2 ScrollView::along(const Vec2& delta) const {
    switch (direction_) {
        case ScrollDirection::Horizontal:
            return {delta.x, 0};
        case ScrollDirection::Vertical:
            return {0, delta.y};
        case ScrollDirection::Both:
            break;
    }
    return delta;
}

void ScrollView::animateTo(const Vec2& offset, double seconds) {
    stopAnimation();
    animation_.from = contentOffset();
    animation_.to = offset;
    animation_.start = Clock::current().monotonic();
    animation_.duration = seconds;
    // A weak reference, so the scheduled callback does not keep the view alive.
    std::weak_ptr<Node> weak = weak_from_this();
    animation_.timer = schedule(
        [weak](double) {
            if (const auto self = weak.lock()) {
                static_cast<ScrollView&>(*self).stepAnimation();
            }
        },
        0);
}

void ScrollView::stepAnimation() {
    // Progress follows the clock, not the number of steps: 0.05 s into 0.15 s gives a third of the
    // way, however many steps ran.
    const double t =
        std::min(1.0, (Clock::current().monotonic() - animation_.start) / animation_.duration);
    if (t >= 1) {
        // Stopped before the last move, so a handler sees the animation as over and may start a
        // new one without it being cancelled here. The exact goal is set, free of rounding.
        stopAnimation();
        moveContent(animation_.to);
        return;
    }
    moveContent(animation_.from + (animation_.to - animation_.from) * t);
}

void ScrollView::stopAnimation() {
    if (animation_.timer != 0) {
        unschedule(animation_.timer);
        animation_.timer = 0;
    }
}

}  // namespace platform
