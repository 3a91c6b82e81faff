#include "moduleMarvessaLobby/views/AccordionTouch.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"

namespace moduleMarvessaLobby {
namespace {

// What one button remembers between touches.
struct RowTouch {
    std::optional<double> recordedY;
    bool scrolled = false;
};

double worldY(const platform::Node& node) {
    const platform::Node* parent = node.parent();
    return parent ? parent->convertToWorldSpace(node.position()).y : node.position().y;
}

// A release that follows a scroll is no tap, nor one on a row scrolled out of sight.
bool tapCounts(const platform::Node& button, RowTouch& touch, const platform::ScrollView* list) {
    touch.recordedY = worldY(button);
    if (touch.scrolled) {
        touch.scrolled = false;
        return false;
    }
    const platform::Node* parent = button.parent();
    if (!list || !parent) {
        return false;
    }
    const double y = list->convertToNodeSpace(parent->convertToWorldSpace(button.position())).y;
    return y > 0 && y < list->viewSize().height;
}

}  // namespace

void watchAccordionButton(const std::shared_ptr<platform::ControlButton>& button,
                          AccordionList list, std::function<void()> onTap, AccordionTravel travel) {
    const auto touch = std::make_shared<RowTouch>();
    if (travel == AccordionTravel::FromTouchDown) {
        button->addHandler(platform::CCControlEventTouchDown,
                           [touch](platform::Control& sender, platform::ControlEvents,
                                   const std::optional<platform::Vec2>&) {
                               touch->recordedY = worldY(sender);
                               touch->scrolled = false;
                           });
    }
    button->addHandler(
        platform::CCControlEventTouchDragInside | platform::CCControlEventTouchDragOutside,
        [touch](platform::Control& sender, platform::ControlEvents,
                const std::optional<platform::Vec2>&) {
            const double y = worldY(sender);
            if (!touch->recordedY) {
                touch->recordedY = y;
            } else if (std::abs(y - *touch->recordedY) > kAccordionScrollSlop) {
                touch->scrolled = true;
            }
        });
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [touch, list = std::move(list), onTap = std::move(onTap)](
                           platform::Control& sender, platform::ControlEvents,
                           const std::optional<platform::Vec2>&) {
                           const auto shown = list();
                           if (tapCounts(sender, *touch, shown.get())) {
                               onTap();
                           }
                       });
    button->addHandler(platform::CCControlEventTouchUpOutside | platform::CCControlEventTouchCancel,
                       [touch](platform::Control& sender, platform::ControlEvents,
                               const std::optional<platform::Vec2>&) {
                           touch->scrolled = false;
                           touch->recordedY = worldY(sender);
                       });
}

void watchAccordionRow(const std::shared_ptr<platform::Node>& row,
                       std::initializer_list<std::string_view> buttonNames,
                       const AccordionList& list, const std::function<void()>& onTap,
                       AccordionTravel travel) {
    for (const std::string_view name : buttonNames) {
        if (const auto button = std::dynamic_pointer_cast<platform::ControlButton>(
                platform::Node::findByName(row, name))) {
            watchAccordionButton(button, list, onTap, travel);
        }
    }
}

bool toggleAccordionEntry(std::vector<bool>& openFlags, std::size_t index) {
    if (index >= openFlags.size()) {
        return false;
    }
    const bool open = !openFlags[index];
    openFlags.assign(openFlags.size(), false);
    openFlags[index] = open;
    return true;
}

}  // namespace moduleMarvessaLobby
