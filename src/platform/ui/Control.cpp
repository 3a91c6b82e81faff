#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

Control::Control() {
    // The dispatcher calls the handler only while the node lives.
    setTouchHandler([this](TouchPhase phase, const Vec2& world) { return onTouch(phase, world); },
                    {kTouchPriority, true});
}

void Control::addHandler(ControlEvents events, Handler handler) {
    if (events != 0 && handler) {
        handlers_.push_back(std::make_shared<Entry>(Entry{events, std::move(handler)}));
    }
}

void Control::removeHandlers(ControlEvents events) {
    for (const auto& entry : handlers_) {
        entry->events &= ~events;
    }
    std::erase_if(handlers_, [](const auto& entry) { return entry->events == 0; });
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!enabled && tracking_) {
        tracking_ = false;
        touchCancelled(lastTouch_);
    }
    highlighted_ = false;
    onStateChanged();
}

void Control::sendEvent(ControlEvents event, const std::optional<Vec2>& touch) {
    const auto keep = shared_from_this();
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
        // A handler dropped by an earlier one in this round is not called.
        if ((entry->events & event) != 0) {
            entry->handler(*this, event, touch);
        }
    }
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        onStateChanged();
    }
}

bool Control::onTouch(TouchPhase phase, const Vec2& world) {
    const auto keep = shared_from_this();
    lastTouch_ = world;
    switch (phase) {
        case TouchPhase::Began:
            tracking_ = enabled_ && touchBegan(world);
            return tracking_;
        case TouchPhase::Moved:
            if (tracking_) {
                touchMoved(world);
            }
            break;
        case TouchPhase::Ended:
            if (tracking_) {
                tracking_ = false;
                touchEnded(world);
            }
            break;
        case TouchPhase::Cancelled:
            if (tracking_) {
                tracking_ = false;
                touchCancelled(world);
            }
            break;
    }
    return false;
}

}  // namespace platform
