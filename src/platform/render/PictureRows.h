#pragma once

#include <cstdint>

#include "platform/render/PixelWriter.h"

namespace platform {

// A picture being drawn: its image, the texels it may read, the transform from target pixels
// to texel coordinates, and how its pixels go down.
struct PictureJob {
    const Image& image;
    PixelRect bounds;
    AffineTransform toTexels;
    PixelWriter writer;
};

// One row of target pixels: where it starts, how many, and the texel coordinates of the
// first pixel's centre.
struct RowJob {
    std::uint8_t* target;
    int count;
    double tx;
    double ty;
};

// Texel coordinates in 16.16 fixed point.
inline constexpr int kFixedShift = 16;
std::int64_t toFixed(double v);

// A picture one texel a pixel, upright: copied texel for texel.
void copyRow(const RowJob& row, const PictureJob& job);
// Any picture, bilinear: the four texels around each sample point, weighted in 1/256ths.
void filterRow(const RowJob& row, const PictureJob& job);

}  // namespace platform
