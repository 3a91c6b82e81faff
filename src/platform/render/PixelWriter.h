#pragma once

#include <cstdint>

#include "platform/render/PixelBlending.h"
#include "platform/render/Rasterizer.h"

namespace platform {

// Puts source pixels down as a paint says: scaled by its colour and alpha, then blended.
class PixelWriter {
  public:
    explicit PixelWriter(const Paint& p)
        : r_(pixels::div255(p.color.r * p.alpha)),
          g_(pixels::div255(p.color.g * p.alpha)),
          b_(pixels::div255(p.color.b * p.alpha)),
          a_(p.alpha),
          white_(p.color == Color3B{}),
          blend_(p.blend),
          over_(pixels::isOver(p.blend)) {}

    pixels::Pixel painted(pixels::Pixel s) const {
        if (white_) {
            // Premultiplied: the alpha scales every channel alike.
            return a_ == 255 ? s : pixels::scaled(s, a_);
        }
        using pixels::channel;
        using pixels::div255;
        return pixels::fromChannels(div255(channel(s, 0) * r_), div255(channel(s, 1) * g_),
                                    div255(channel(s, 2) * b_),
                                    div255(channel(s, 3) * static_cast<int>(a_)));
    }

    void put(std::uint8_t* d, pixels::Pixel s) const {
        const pixels::Pixel source = painted(s);
        const pixels::Pixel there = pixels::load(d);
        pixels::store(d,
                      over_ ? pixels::over(there, source) : pixels::blended(there, source, blend_));
    }

    // A row of `count` pixels from d on, the i-th from sourceAt(i). The usual paints (white,
    // source over) take loops of their own that the compiler can vectorise.
    template <typename SourceAt>
    void putRow(std::uint8_t* d, int count, const SourceAt& sourceAt) const {
        if (over_ && white_ && a_ == 255) {
            for (int i = 0; i < count; ++i, d += 4) {
                pixels::store(d, pixels::over(pixels::load(d), sourceAt(i)));
            }
        } else if (over_ && white_) {
            for (int i = 0; i < count; ++i, d += 4) {
                pixels::store(d, pixels::over(pixels::load(d), pixels::scaled(sourceAt(i), a_)));
            }
        } else {
            for (int i = 0; i < count; ++i, d += 4) {
                put(d, sourceAt(i));
            }
        }
    }

    // A row of one colour (already painted) put down `count` times.
    void putSolidRow(std::uint8_t* d, int count, pixels::Pixel painted) const {
        for (int i = 0; i < count; ++i, d += 4) {
            const pixels::Pixel there = pixels::load(d);
            pixels::store(
                d, over_ ? pixels::over(there, painted) : pixels::blended(there, painted, blend_));
        }
    }

  private:
    int r_;
    int g_;
    int b_;
    std::uint32_t a_;
    bool white_;
    BlendFunc blend_;
    bool over_;
};

}  // namespace platform
