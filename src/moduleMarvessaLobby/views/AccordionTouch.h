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

// Calls `onTap` when a press on an accordion row's button counts as a tap: the button did not
// move more than the slop vertically on the screen while the finger was down, and it lies
// inside the visible height of the list that `list` gives at the release.
using AccordionList = std::function<std::shared_ptr<platform::ScrollView>()>;
void watchAccordionButton(const std::shared_ptr<platform::ControlButton>& button,
                          AccordionList list, std::function<void()> onTap);

// Watches each button of those names anywhere under an accordion row, as above.
void watchAccordionRow(const std::shared_ptr<platform::Node>& row,
                       std::initializer_list<std::string_view> buttonNames,
                       const AccordionList& list, const std::function<void()>& onTap);

// The same for the rows of an accordion layer held weakly: a tap toggles the layer's entry
// `index`; the layer gives its list by list().
template <class Layer>
void watchAccordionRow(const std::shared_ptr<platform::Node>& row,
                       std::initializer_list<std::string_view> buttonNames,
                       const std::weak_ptr<Layer>& layer, std::size_t index) {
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
        });
}

// Opens entry `index` of the accordion and closes the others, or closes it when it was open.
// False, and nothing changed, when there is no such entry.
bool toggleAccordionEntry(std::vector<bool>& openFlags, std::size_t index);

}  // namespace moduleMarvessaLobby
