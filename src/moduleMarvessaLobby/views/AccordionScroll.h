#pragma once

#include <memory>

#include "platform/scene/Geometry.h"

namespace platform {
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

// Where an accordion's list was scrolled before it is rebuilt with an entry opened or closed.
struct AccordionScroll {
    double offset = 0;
    double top = 0;
};

// A vertical, clipped, bouncing list of that view size, for an accordion's rows.
std::shared_ptr<platform::ScrollView> makeAccordionList(const platform::Size& size);

// Takes the old list (none is fine) off the screen and tells where it was scrolled.
AccordionScroll removeAccordionList(const std::shared_ptr<platform::ScrollView>& old);

// Scrolls the rebuilt list, its content `height` tall: to its top after a reset, or when the
// content or its old offset leaves the view short; else the content's top stays where it was.
void restoreAccordionScroll(platform::ScrollView& list, double height, const AccordionScroll& old,
                            bool reset);

}  // namespace moduleMarvessaLobby
