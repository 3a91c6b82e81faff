#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace qorFW {

// Draws the node into an off-screen RGBA picture of its content size (the node placed over the
// picture for the drawing, then put back) and saves it to `path`: PNG when `format`
// is "png", else JPEG. True when saved.
bool createScreenShotElement(platform::Node& node, const std::string& path,
                             std::string_view format);

}  // namespace qorFW
