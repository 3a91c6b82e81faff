/*
 * Reads and writes single pixels of an in-memory RGBA picture at byte offsets taken from row, with
 * no range check, so callers must keep x and y inside the image.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cstring>

namespace platform {

Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Color4B Image::pixel(int x, int y) const {
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& c) {
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color4B Image::straightPixel(int x, int y) const {
    const Color4B c = pixel(x, y);
    if (c.a == 0) {
        return {0, 0, 0, 0};
    }
    // Rounds to nearest: 100 at alpha 128 gives 199. A channel stored above its alpha would
    // overflow, so 200 at alpha 100 stops at 255.
    const auto unmultiply = [a = c.a](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::min(255, (v * 255 + a / 2) / a));
    };
    return {unmultiply(c.r), unmultiply(c.g), unmultiply(c.b), c.a};
}

void Image::fill(const Color4B& c) {
    const std::uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        std::memcpy(pixels_.data() + i, pixel, 4);
    }
}

}  // namespace platform
