#pragma once

#include <optional>
#include <string>

#include "platform/scene/Geometry.h"

namespace platform {

// The pixel size of a PNG or JPEG file, read from its header; nothing for a file that cannot
// be read or is neither.
std::optional<Size> readImageSize(const std::string& path);

}  // namespace platform
