#pragma once

#include <functional>

#include "platform/scene/Geometry.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Called with the phase and the touch's world location. At Began, returning true claims the
// touch: the handler then gets its later phases. The value returned for other phases is ignored.
using TouchHandler = std::function<bool(TouchPhase phase, const Vec2& world)>;

struct TouchOptions {
    // Lower numbers are asked first; equal priorities go by what is drawn on top.
    int priority = 0;
    // A claim by a swallowing handler keeps the touch from every handler after it.
    bool swallow = false;
};

// A touch handler as a node holds it. Marked removed when the node lets it go, so that a
// dispatch under way skips it.
struct TouchListener {
    TouchHandler handler;
    TouchOptions options;
    bool removed = false;
};

enum class KeyCode { Back, Menu };

using KeypadHandler = std::function<void(KeyCode key)>;

}  // namespace platform
