/*
 * Reads one run of texels for a row of target pixels and hands them to the job's PixelWriter to
 * blend. Rasterizer::draw uses copyRow for upright unscaled pictures and filterRow for turned or
 * skewed ones. Both clamp texel positions to the job's bounds, which must not be empty, so
 * neighbours in a shared image do not bleed in.
 */
#include "platform/render/PictureRows.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Far enough outside any image to stand for "no limit".
constexpr double kFar = 1e8;

}  // namespace

// The clamp keeps the result well inside 64 bits: 1e8 * 65536 is about 6.6e12.
std::int64_t toFixed(double v) {
    return static_cast<std::int64_t>(std::llround(std::clamp(v, -kFar, kFar) * (1 << kFixedShift)));
}

void copyRow(const RowJob& row, const PictureJob& job) {
    const PixelRect& b = job.bounds;
    const int y =
        std::clamp(static_cast<int>(std::floor(std::clamp(row.ty, -kFar, kFar))), b.y0, b.y1 - 1);
    const int first = static_cast<int>(std::floor(std::clamp(row.tx, -kFar, kFar)));
    const std::uint8_t* line = job.image.row(y);
    // Columns outside the texels repeat the edge; the ones inside are read straight.
    job.writer.putRow(row.target, row.count, [&](int i) {
        const int x = std::clamp(first + i, b.x0, b.x1 - 1);
        return pixels::load(line + static_cast<std::size_t>(x) * 4);
    });
}

void filterRow(const RowJob& row, const PictureJob& job) {
    // Texel centres lie at halves, so taking off 0.5 puts them on whole numbers: a tx of 3.25
    // becomes 2.75, which gives ix 2 and wx 192, three quarters of texel 3.
    const std::int64_t fx = toFixed(row.tx - 0.5);
    const std::int64_t fy = toFixed(row.ty - 0.5);
    const std::int64_t stepX = toFixed(job.toTexels.a);
    const std::int64_t stepY = toFixed(job.toTexels.b);
    const PixelRect& b = job.bounds;
    job.writer.putRow(row.target, row.count, [&](int i) {
        const std::int64_t x = fx + stepX * i;
        const std::int64_t y = fy + stepY * i;
        // The shift rounds down below zero too: -0.25 gives -1, which the clamp moves to the edge.
        const int ix = static_cast<int>(x >> kFixedShift);
        const int iy = static_cast<int>(y >> kFixedShift);
        const auto wx = static_cast<std::uint32_t>((x >> (kFixedShift - 8)) & 255);
        const auto wy = static_cast<std::uint32_t>((y >> (kFixedShift - 8)) & 255);
        const std::size_t x0 = static_cast<std::size_t>(std::clamp(ix, b.x0, b.x1 - 1)) * 4;
        const std::size_t x1 = static_cast<std::size_t>(std::clamp(ix + 1, b.x0, b.x1 - 1)) * 4;
        const std::uint8_t* top = job.image.row(std::clamp(iy, b.y0, b.y1 - 1));
        const std::uint8_t* bottom = job.image.row(std::clamp(iy + 1, b.y0, b.y1 - 1));
        const pixels::Pixel upper =
            pixels::mixed(pixels::load(top + x0), pixels::load(top + x1), wx);
        const pixels::Pixel lower =
            pixels::mixed(pixels::load(bottom + x0), pixels::load(bottom + x1), wx);
        return pixels::mixed(upper, lower, wy);
    });
}

}  // namespace platform
