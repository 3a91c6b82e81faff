#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/PictureRows.h"

namespace platform {

// Bilinear drawing of an upright picture (scaled, not turned). Every target row reads the
// same texel columns, worked out once; a texel row mixed across is kept for the next target
// rows that read it, so a picture stretched upwards mixes each of its rows once.
class UprightFilter {
  public:
    // For the target columns [from, to).
    UprightFilter(const PictureJob& job, int from, int to);

    // A row of the target starting at column `from`.
    void drawRow(const RowJob& row, int from);

  private:
    // Texel row y mixed across at every target column, kept in one of two slots; the slot
    // holding row `keep` is left alone.
    const std::vector<pixels::Pixel>& across(int y, int keep);

    const PictureJob& job_;
    int from_;
    std::vector<std::uint32_t> left_;
    std::vector<std::uint32_t> right_;
    std::vector<std::uint32_t> weight_;
    std::vector<pixels::Pixel> rows_[2];
    int rowOf_[2];
};

}  // namespace platform
