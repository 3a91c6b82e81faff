#pragma once

#include <string_view>

namespace platform {

// The events a control sends, as bits: a handler is registered for one event or several
// joined with |, and is called with the single event that happened.
using ControlEvents = int;

inline constexpr ControlEvents CCControlEventTouchDown = 1 << 0;
// The finger moves and is (still) inside the control.
inline constexpr ControlEvents CCControlEventTouchDragInside = 1 << 1;
// The finger moves and is outside the control.
inline constexpr ControlEvents CCControlEventTouchDragOutside = 1 << 2;
inline constexpr ControlEvents CCControlEventTouchUpInside = 1 << 3;
inline constexpr ControlEvents CCControlEventTouchUpOutside = 1 << 4;
// The touch was taken away from the control (the control was hidden, disabled or removed).
inline constexpr ControlEvents CCControlEventTouchCancel = 1 << 5;
inline constexpr ControlEvents CCControlEventValueChanged = 1 << 6;

// The event of its name in layout documents ("CCControlEventTouchUpInside"); 0 when unknown.
ControlEvents controlEventNamed(std::string_view name);
// The name of one event; "" for anything else.
std::string_view controlEventName(ControlEvents event);

}  // namespace platform
