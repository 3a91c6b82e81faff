#pragma once

#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace platform {

// The pixels of a PNG or JPEG file (any PNG colour type and depth); nothing, with a log line,
// for a file that cannot be read or decoded, or whose width or height is above 8192.
std::optional<Image> readImageFile(const std::string& path);

// Writes the image as a PNG (straight alpha) or a JPEG (colour only), replacing the file
// whole; false, with a log line, when it cannot be written.
bool writePng(const Image& image, const std::string& path);
bool writeJpeg(const Image& image, const std::string& path, int quality = 90);

}  // namespace platform
