#pragma once

#include <optional>

#include "platform/scene/Director.h"
#include "platform/scene/Geometry.h"

// Switching the screen between portrait (design width 640, or height 1136) and landscape
// (design width 1136), and the scales that follow from the design size. The results land in the
// display metrics (qorFW/DisplayMetrics.h).
namespace qorFW {

// Turns the device and the design resolution to the orientation. The first call of a run only
// records the orientation; a call for the current one changes nothing unless forced, but for
// the switch between a fixed width and a fixed height in portrait. A return to portrait that is
// not forced loads the lobby's message schema afresh. The scene of the current page is hidden:
// the caller enters its next scene right after.
void setDisplayOrientation(std::optional<platform::Orientation> orientation,
                           std::optional<bool> force = std::nullopt,
                           std::optional<bool> fixHeight = std::nullopt);

// Portrait design resolution from the frame size: 640 wide, or 1136 high with fixHeight.
void changeToPortrait(bool fixHeight = false);
// Landscape design resolution from the frame size: 1136 wide.
void changeToLandscape();
// Rewrites the display metrics for the scale and the design size; a scale or a side that is not
// above zero is refused and the metrics stay.
void resetDisplay(double scale, const platform::Size& size);

// The content scale for the design size against 640 x 1136, or 768 x 1024 on screens no longer
// than 3:2 (where a given value is the result instead): the smaller of the two ratios.
double fixScreenScale(std::optional<double> value = std::nullopt);
// Design height / design width above 0.7 and at most 1.5.
bool isScreenSquare();

}  // namespace qorFW
