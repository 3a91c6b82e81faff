#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/PictureRows.h"
#include "platform/render/PixelWriter.h"
#include "platform/render/UprightFilter.h"

namespace platform {
namespace {

// Far enough outside any image to stand for "no limit", small enough for an int.
constexpr double kFar = 1e8;
constexpr double kExact = 1e-6;

int toPixelIndex(double v) {
    return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar)));
}

bool isNearZero(double v) {
    return std::abs(v) < kExact;
}

// Narrows the columns [from, to) to those whose centres give lo <= start + step * column < hi.
void limitColumns(double start, double step, double lo, double hi, int& from, int& to) {
    if (std::abs(step) < 1e-12) {
        if (start < lo || start >= hi) {
            to = from;
        }
        return;
    }
    double first = (lo - start) / step;
    double last = (hi - start) / step;
    if (step < 0) {
        std::swap(first, last);
    }
    from = std::max(from, toPixelIndex(first));
    to = std::min(to, toPixelIndex(last));
}

// The rows and, per row, the columns of pixels whose centres the rectangle covers.
class Coverage {
  public:
    Coverage(const AffineTransform& toPixels, const Rect& local, const PixelRect& clip)
        : inverse_(toPixels.inverted()),
          local_(local),
          rows_(PixelRect::around(toPixels, local).intersected(clip)),
          degenerate_(toPixels.a * toPixels.d - toPixels.b * toPixels.c == 0) {}

    bool isEmpty() const { return degenerate_ || rows_.isEmpty(); }
    const PixelRect& bounds() const { return rows_; }

    // The columns of row y inside the rectangle, within the bounds.
    void columns(int y, int& from, int& to) const {
        from = rows_.x0;
        to = rows_.x1;
        const double cy = y + 0.5;
        // The local point of the centre of column 0 in this row, and its step per column.
        const double ux = inverse_.a * 0.5 + inverse_.c * cy + inverse_.tx;
        const double uy = inverse_.b * 0.5 + inverse_.d * cy + inverse_.ty;
        limitColumns(ux, inverse_.a, local_.minX(), local_.maxX(), from, to);
        limitColumns(uy, inverse_.b, local_.minY(), local_.maxY(), from, to);
    }

  private:
    AffineTransform inverse_;
    Rect local_;
    PixelRect rows_;
    bool degenerate_;
};

// The source rectangle in whole texels, inside the image.
PixelRect texelBounds(const PictureSource& source) {
    const double w = source.rotated ? source.rect.size.height : source.rect.size.width;
    const double h = source.rotated ? source.rect.size.width : source.rect.size.height;
    const PixelRect whole{0, 0, source.image->width(), source.image->height()};
    return PixelRect{static_cast<int>(std::floor(source.rect.origin.x)),
                     static_cast<int>(std::floor(source.rect.origin.y)),
                     static_cast<int>(std::ceil(source.rect.origin.x + w)),
                     static_cast<int>(std::ceil(source.rect.origin.y + h))}
        .intersected(whole);
}

// From the rectangle's own coordinates to texel coordinates of the source.
AffineTransform localToTexels(const Rect& local, const PictureSource& source) {
    const double sw = local.size.width != 0 ? source.rect.size.width / local.size.width : 0;
    const double sh = local.size.height != 0 ? source.rect.size.height / local.size.height : 0;
    const double x0 = local.origin.x;
    const double y0 = local.origin.y;
    const double rx = source.rect.origin.x;
    const double ry = source.rect.origin.y;
    if (source.rotated) {
        // x' = rx + (v - y0) sh, y' = ry + (u - x0) sw.
        return {0, sw, sh, 0, rx - y0 * sh, ry - x0 * sw};
    }
    // x' = rx + (u - x0) sw, y' = ry + height - (v - y0) sh.
    return {sw, 0, 0, -sh, rx - x0 * sw, ry + source.rect.size.height + y0 * sh};
}

// One texel a pixel, upright: the picture is copied texel for texel (a fractional offset is
// rounded to the grid, which keeps text and pictures sharp).
bool isUnscaledUpright(const AffineTransform& toTexels) {
    return isNearZero(toTexels.a - 1) && isNearZero(toTexels.d - 1) && isNearZero(toTexels.b) &&
           isNearZero(toTexels.c);
}

bool isUpright(const AffineTransform& toTexels) {
    return isNearZero(toTexels.b) && isNearZero(toTexels.c);
}

}  // namespace

PixelRect PixelRect::intersected(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::around(const AffineTransform& toPixels, const Rect& local) {
    const Rect box = toPixels.applyToRect(local);
    // Pixels whose centres lie in the box: ceil(min - 0.5) up to ceil(max - 0.5).
    return {toPixelIndex(box.minX() - 0.5), toPixelIndex(box.minY() - 0.5),
            toPixelIndex(box.maxX() - 0.5), toPixelIndex(box.maxY() - 0.5)};
}

Rasterizer::Rasterizer(Image& target) : target_(target), clip_(area()) {}

PixelRect Rasterizer::area() const {
    return {0, 0, target_.width(), target_.height()};
}

void Rasterizer::setClip(const PixelRect& clip) {
    clip_ = clip.intersected(area());
}

void Rasterizer::fill(const AffineTransform& toPixels, const Rect& local, const Paint& paint) {
    const Coverage coverage(toPixels, local, clip_);
    if (coverage.isEmpty()) {
        return;
    }
    const PixelWriter writer(paint);
    const pixels::Pixel color = writer.painted(pixels::fromChannels(255, 255, 255, 255));
    for (int y = coverage.bounds().y0; y < coverage.bounds().y1; ++y) {
        int from = 0;
        int to = 0;
        coverage.columns(y, from, to);
        if (from < to) {
            writer.putSolidRow(target_.row(y) + static_cast<std::size_t>(from) * 4, to - from,
                               color);
        }
    }
}

void Rasterizer::draw(const AffineTransform& toPixels, const Rect& local,
                      const PictureSource& source, const Paint& paint) {
    if (source.image == nullptr || source.image->isEmpty()) {
        return;
    }
    const Coverage coverage(toPixels, local, clip_);
    const PixelRect bounds = texelBounds(source);
    if (coverage.isEmpty() || bounds.isEmpty()) {
        return;
    }
    const PictureJob job{*source.image, bounds,
                         localToTexels(local, source).after(toPixels.inverted()),
                         PixelWriter(paint)};
    const bool copy = isUnscaledUpright(job.toTexels);
    const bool upright = !copy && isUpright(job.toTexels);
    std::optional<UprightFilter> filter;
    if (upright) {
        filter.emplace(job, coverage.bounds().x0, coverage.bounds().x1);
    }
    for (int y = coverage.bounds().y0; y < coverage.bounds().y1; ++y) {
        int from = 0;
        int to = 0;
        coverage.columns(y, from, to);
        if (from >= to) {
            continue;
        }
        const double cx = from + 0.5;
        const double cy = y + 0.5;
        const RowJob row{target_.row(y) + static_cast<std::size_t>(from) * 4, to - from,
                         job.toTexels.a * cx + job.toTexels.c * cy + job.toTexels.tx,
                         job.toTexels.b * cx + job.toTexels.d * cy + job.toTexels.ty};
        if (copy) {
            copyRow(row, job);
        } else if (filter) {
            filter->drawRow(row, from);
        } else {
            filterRow(row, job);
        }
    }
}

}  // namespace platform
