#pragma once

#include <memory>
#include <string>

#include "platform/scene/Geometry.h"

namespace platform {

class Image;

// An image file the engine has read: where it is and its size in pixels. Its pixels are read
// by the renderer when it draws.
class Texture2D {
  public:
    Texture2D(std::string path, const Size& size) : path_(std::move(path)), size_(size) {}

    const std::string& path() const { return path_; }
    const Size& size() const { return size_; }
    // The decoded pixels, kept with the texture by the renderer once it has read the file (an
    // empty image when the file could not be decoded).
    const std::shared_ptr<const Image>& pixels() const { return pixels_; }
    void setPixels(std::shared_ptr<const Image> pixels) { pixels_ = std::move(pixels); }

  private:
    std::string path_;
    Size size_;
    std::shared_ptr<const Image> pixels_;
};

}  // namespace platform
