#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/ControlEvent.h"

namespace platform {

// A node that turns touches into control events (ControlEvent.h) and sends them to the
// handlers registered for them. Controls take touches at priority 1 and swallow those they
// claim: a scroll view (priority 0, not swallowing) around them still sees the touch.
class Control : public Node {
  public:
    static constexpr int kTouchPriority = 1;

    // `touch` is the touch's world location; nothing for an event that code caused (a value
    // set on a slider).
    using Handler =
        std::function<void(Control& sender, ControlEvents event, const std::optional<Vec2>& touch)>;

    Control();

    // The handler is called for each of the events in `events`. May be called from a handler.
    void addHandler(ControlEvents events, Handler handler);
    // Drops the handlers of these events (a handler of several keeps the others).
    void removeHandlers(ControlEvents events);

    bool isEnabled() const { return enabled_; }
    // A disabled control takes no touches; a touch under way is cancelled.
    virtual void setEnabled(bool enabled);
    // Pressed: a touch began on the control and is inside it.
    bool isHighlighted() const { return highlighted_; }
    bool acceptsTouches() const override { return enabled_; }

  protected:
    // Calls the handlers of `event` in the order they were added. A handler may remove the
    // control or any handler; one removed during the round is not called.
    void sendEvent(ControlEvents event, const std::optional<Vec2>& touch);
    void setHighlighted(bool highlighted);
    // State changes for the kinds to show.
    virtual void onStateChanged() {}

    virtual bool touchBegan(const Vec2& world) = 0;
    virtual void touchMoved(const Vec2& world) = 0;
    virtual void touchEnded(const Vec2& world) = 0;
    virtual void touchCancelled(const Vec2& world) = 0;
    bool isTracking() const { return tracking_; }

  private:
    struct Entry {
        ControlEvents events = 0;
        Handler handler;
    };

    bool onTouch(TouchPhase phase, const Vec2& world);

    std::vector<std::shared_ptr<Entry>> handlers_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    Vec2 lastTouch_;
};

}  // namespace platform
