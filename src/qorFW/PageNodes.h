#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Control.h"

// Nodes and touch switches that pages, popups, pop boxes and the wait mask share.
namespace qorFW {

// The touch priority of popup and pop-box masks and of the nodes that claim touches over them:
// that of the controls, so that a control drawn above a mask is asked first and one below it
// never gets the touch.
inline constexpr int kMaskTouchPriority = platform::Control::kTouchPriority;

// The design-adjusted display size, and its centre.
platform::Size screenSize();
platform::Vec2 screenCentre();

// A nine-slice picture of the screen's size, centred on the screen.
std::shared_ptr<platform::Node> fullScreenNineSlice(std::string_view file);
// A picture with its lower-left corner at the origin. A picture missing from the resources
// still covers the screen, so that a mask made of it keeps its touches.
std::shared_ptr<platform::Node> fullScreenPicture(std::string_view file);

// Makes the node claim (and swallow) every touch that begins on it, and do nothing else.
void claimTouches(platform::Node& node);
// Switches a list widget's touch on or off; nothing for none.
void setListTouchEnabled(const std::shared_ptr<platform::Node>& list, bool enabled);

}  // namespace qorFW
