#pragma once

#include <functional>
#include <memory>

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/time/Scheduler.h"

namespace platform {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A view onto a larger container that the finger drags. The view's size is the node's content
// size, and the view clips what lies outside it (unless clipping is switched off). The
// content offset is the container's position in the view: (0, 0) puts the container's lower
// left corner on the view's; the offsets between minContainerOffset() and maxContainerOffset()
// keep the view filled (content smaller than the view rests at its top left). A drag moves the
// content with the finger once it has gone kDragThreshold points; released past an end, a
// bounceable view moves back within kBounceDuration, and one that does not bounce never goes
// past an end. The view takes touches at priority 0 without swallowing, so that the controls
// in it see the touches too.
class ScrollView : public ClippingRectangleNode {
  public:
    static constexpr int kTouchPriority = 0;
    static constexpr double kDragThreshold = 7;
    static constexpr double kBounceDuration = 0.15;

    // Called after every change of the content offset, for each step of a drag or an animation.
    using ScrollHandler = std::function<void(ScrollView& view)>;

    // Without a container the view makes an empty one.
    static std::shared_ptr<ScrollView> create(const Size& viewSize,
                                              std::shared_ptr<Node> container = nullptr);

    ScrollView(const Size& viewSize, std::shared_ptr<Node> container);

    const Size& viewSize() const { return contentSize(); }
    // The view's size (the node's content size), and with it the clipping region.
    void setViewSize(const Size& size);

    // What scrolls; nodes to be scrolled are added to it.
    const std::shared_ptr<Node>& container() const { return container_; }
    // Replaces the container; the new one starts at offset (0, 0).
    void setContainer(std::shared_ptr<Node> container);
    // The content size: the container's size.
    const Size& containerSize() const { return container_->contentSize(); }
    void setContainerSize(const Size& size);

    Vec2 contentOffset() const { return container_->position(); }
    // A view that does not bounce keeps the offset between the two ends. Animated, the content
    // moves there in kBounceDuration. Either way a running animation stops.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, double seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isClippingToBounds() const { return isClippingEnabled(); }
    void setClippingToBounds(bool clipping) { setClippingEnabled(clipping); }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Switched off, the view takes no touches; a drag under way ends where it is.
    void setTouchEnabled(bool enabled);
    bool acceptsTouches() const override { return touchEnabled_; }
    void setScrollHandler(ScrollHandler handler) { scrollHandler_ = std::move(handler); }

    // A touch is down on the view; it has moved far enough to drag the content.
    bool isDragging() const { return touchDown_; }
    bool isTouchMoved() const { return touchMoved_; }
    // The content is moving by itself (an animated offset or a bounce back).
    bool isAnimating() const { return animation_.timer != 0; }

  protected:
    // After each change of the offset, before the scroll handler.
    virtual void onScrolled() {}
    // A touch that ended on the view without dragging.
    virtual void onTap(const Vec2&) {}

    // Moves the content and tells onScrolled and the handler.
    void moveContent(const Vec2& offset);
    Vec2 clamped(const Vec2& offset) const;

  private:
    struct Animation {
        Vec2 from;
        Vec2 to;
        double start = 0;
        double duration = 0;
        Scheduler::TimerId timer = 0;
    };

    bool onTouch(TouchPhase phase, const Vec2& world);
    void drag(const Vec2& world);
    void release();
    Vec2 along(const Vec2& delta) const;
    void animateTo(const Vec2& offset, double seconds);
    void stepAnimation();
    void stopAnimation();

    std::shared_ptr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    ScrollHandler scrollHandler_;
    int notifying_ = 0;

    bool touchDown_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;
    Vec2 offsetAtStart_;
    Animation animation_;
};

}  // namespace platform
