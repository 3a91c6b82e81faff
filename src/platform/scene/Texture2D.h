#pragma once

#include <string>

#include "platform/scene/Geometry.h"

namespace platform {

// An image file the engine has read: where it is and its size in pixels. Its pixels are read
// by the renderer when it draws.
class Texture2D {
  public:
    Texture2D(std::string path, const Size& size) : path_(std::move(path)), size_(size) {}

    const std::string& path() const { return path_; }
    const Size& size() const { return size_; }

  private:
    std::string path_;
    Size size_;
};

}  // namespace platform
