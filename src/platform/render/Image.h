#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Geometry.h"

namespace platform {

// A picture in memory: RGBA, 8 bits a channel, rows from the top, colours premultiplied by
// their alpha (the form the renderer blends in). A new image is fully transparent.
class Image {
  public:
    Image() = default;
    // A side below 0 counts as 0.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    std::uint8_t* row(int y) { return pixels_.data() + rowOffset(y); }
    const std::uint8_t* row(int y) const { return pixels_.data() + rowOffset(y); }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    // Premultiplied, as stored.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& premultiplied);
    // The colour with its alpha taken out again, as a file holds it.
    Color4B straightPixel(int x, int y) const;
    void fill(const Color4B& premultiplied);

    bool operator==(const Image&) const = default;

  private:
    std::size_t rowOffset(int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
