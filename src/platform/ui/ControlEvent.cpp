/*
 * Translates between event bits and their spelled-out names through one table that both lookups
 * search from the front. Matching is by equality, so an unknown name gives 0, a mask with no event
 * in it.
 */
#include "platform/ui/ControlEvent.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<std::string_view, ControlEvents>, 7> kNames{{
    {"CCControlEventTouchDown", CCControlEventTouchDown},
    {"CCControlEventTouchDragInside", CCControlEventTouchDragInside},
    {"CCControlEventTouchDragOutside", CCControlEventTouchDragOutside},
    {"CCControlEventTouchUpInside", CCControlEventTouchUpInside},
    {"CCControlEventTouchUpOutside", CCControlEventTouchUpOutside},
    {"CCControlEventTouchCancel", CCControlEventTouchCancel},
    {"CCControlEventValueChanged", CCControlEventValueChanged},
}};

}  // namespace

ControlEvents controlEventNamed(std::string_view name) {
    for (const auto& [text, event] : kNames) {
        if (text == name) {
            return event;
        }
    }
    return 0;
}

std::string_view controlEventName(ControlEvents event) {
    for (const auto& [text, value] : kNames) {
        // Several bits joined, such as 1 | 8 = 9, equal no entry and get the empty name.
        if (value == event) {
            return text;
        }
    }
    return {};
}

}  // namespace platform
