#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class ControlButton;
class Node;
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

// A finger that moves an accordion row's button further than this scrolls the list.
inline constexpr double kAccordionScrollSlop = 10;

// Where a touch's vertical travel on the screen is measured from.
enum class AccordionTravel {
    // The button's place when the finger went down.
    FromTouchDown,
    // The button's place when its previous touch ended (at the first move of its first touch).
    FromLastRelease,
};

// Calls `onTap` when a press on an accordion row's button counts as a tap: the button did not
// travel more than the slop vertically on the screen while the finger was down, and it lies
// inside the visible height of the list that `list` gives at the release.
using AccordionList = std::function<std::shared_ptr<platform::ScrollView>()>;
void watchAccordionButton(const std::shared_ptr<platform::ControlButton>& button,
                          AccordionList list, std::function<void()> onTap,
                          AccordionTravel travel = AccordionTravel::FromTouchDown);

// Watches each button of those names anywhere under an accordion row, as above.
void watchAccordionRow(const std::shared_ptr<platform::Node>& row,
                       std::initializer_list<std::string_view> buttonNames,
                       const AccordionList& list, const std::function<void()>& onTap,
                       AccordionTravel travel = AccordionTravel::FromTouchDown);

// The same for the rows of an accordion layer held weakly: a tap toggles the layer's entry
// `index`; the layer gives its list by list().
template <class Layer>
void watchAccordionRow(const std::shared_ptr<platform::Node>& row,
                       std::initializer_list<std::string_view> buttonNames,
                       const std::weak_ptr<Layer>& layer, std::size_t index,
                       AccordionTravel travel = AccordionTravel::FromTouchDown) {
    watchAccordionRow(
        row, buttonNames,
        [layer]() -> std::shared_ptr<platform::ScrollView> {
            const auto self = layer.lock();
            return self ? self->list() : nullptr;
        },
        [layer, index] {
            if (const auto self = layer.lock()) {
                self->toggle(index);
            }
        },
        travel);
}

// Opens entry `index` of the accordion and closes the others, or closes it when it was open.
// False, and nothing changed, when there is no such entry.
bool toggleAccordionEntry(std::vector<bool>& openFlags, std::size_t index);

}  // namespace moduleMarvessaLobby
