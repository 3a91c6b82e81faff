#pragma once

#include <functional>
#include <memory>

namespace platform {
class ControlButton;
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

// A finger that moves an accordion row's button further than this scrolls the list.
inline constexpr double kAccordionScrollSlop = 10;

// Calls `onTap` when a press on an accordion row's button counts as a tap: the button did not
// move more than the slop vertically on the screen while the finger was down, and it lies
// inside the visible height of the list that `list` gives at the release.
using AccordionList = std::function<std::shared_ptr<platform::ScrollView>()>;
void watchAccordionButton(const std::shared_ptr<platform::ControlButton>& button,
                          AccordionList list, std::function<void()> onTap);

}  // namespace moduleMarvessaLobby
