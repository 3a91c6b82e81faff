/*
 * Samples a picture bilinearly in two passes, first across the texel rows and then between two of
 * them. The constructor fixes the texel columns and weights for a range of target columns;
 * drawRow() then picks two texel rows, gets them from across() and blends them. The job is held by
 * reference and must outlive the filter.
 */
#include "platform/render/UprightFilter.h"

#include <algorithm>
#include <climits>

namespace platform {

UprightFilter::UprightFilter(const PictureJob& job, int from, int to)
    : job_(job), from_(from), rowOf_{INT_MIN, INT_MIN} {
    // An empty or reversed range gives empty tables.
    const auto count = static_cast<std::size_t>(std::max(0, to - from));
    left_.resize(count);
    right_.resize(count);
    weight_.resize(count);
    rows_[0].resize(count);
    rows_[1].resize(count);
    const PixelRect& b = job.bounds;
    // Pixel centres map to texel centres, hence the two halves. At half a texel per pixel with no
    // offset, column 0 lands on -0.25: the shift rounds down to texel -1 with weight 192 of 256,
    // and clamping then makes both neighbours the edge texel.
    std::int64_t fx = toFixed(job.toTexels.a * (from + 0.5) + job.toTexels.tx - 0.5);
    const std::int64_t step = toFixed(job.toTexels.a);
    for (std::size_t i = 0; i < count; ++i, fx += step) {
        const int ix = static_cast<int>(fx >> kFixedShift);
        // Stored as byte offsets, four to a pixel.
        left_[i] = static_cast<std::uint32_t>(std::clamp(ix, b.x0, b.x1 - 1)) * 4;
        right_[i] = static_cast<std::uint32_t>(std::clamp(ix + 1, b.x0, b.x1 - 1)) * 4;
        weight_[i] = static_cast<std::uint32_t>((fx >> (kFixedShift - 8)) & 255);
    }
}

const std::vector<pixels::Pixel>& UprightFilter::across(int y, int keep) {
    for (int slot = 0; slot < 2; ++slot) {
        if (rowOf_[slot] == y) {
            return rows_[slot];
        }
    }
    // Overwrites the slot that doesn't hold `keep`. drawRow() still points into the upper row when
    // it asks for the lower one, so that slot must survive.
    const int slot = rowOf_[0] == keep ? 1 : 0;
    rowOf_[slot] = y;
    const std::uint8_t* line = job_.image.row(y);
    auto& out = rows_[slot];
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = pixels::mixed(pixels::load(line + left_[i]), pixels::load(line + right_[i]),
                               weight_[i]);
    }
    return out;
}

void UprightFilter::drawRow(const RowJob& row, int from) {
    const PixelRect& b = job_.bounds;
    const std::int64_t fy = toFixed(row.ty - 0.5);
    const int iy = static_cast<int>(fy >> kFixedShift);
    const auto wy = static_cast<std::uint32_t>((fy >> (kFixedShift - 8)) & 255);
    const int top = std::clamp(iy, b.y0, b.y1 - 1);
    const int bottom = std::clamp(iy + 1, b.y0, b.y1 - 1);
    const auto& upper = across(top, bottom);
    // The tables start at from_, so `from` may not be smaller, and the row must end within the
    // constructed range.
    const pixels::Pixel* above = upper.data() + (from - from_);
    // On an exact texel row, or where clamping makes both rows the same, one row is enough.
    if (wy == 0 || top == bottom) {
        job_.writer.putRow(row.target, row.count, [above](int i) { return above[i]; });
        return;
    }
    const pixels::Pixel* below = across(bottom, top).data() + (from - from_);
    job_.writer.putRow(row.target, row.count,
                       [above, below, wy](int i) { return pixels::mixed(above[i], below[i], wy); });
}

}  // namespace platform
