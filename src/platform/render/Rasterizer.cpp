#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Far enough outside any image to stand for "no limit", small enough for an int.
constexpr double kFar = 1e8;
constexpr double kExact = 1e-6;

// x / 255, rounded, for x in [0, 255 * 255 * 2].
inline int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

int toPixelIndex(double v) {
    return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar)));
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

int factor(BlendFactor f, int sourceAlpha, int destinationAlpha) {
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 255;
        case BlendFactor::SrcAlpha:
            return sourceAlpha;
        case BlendFactor::OneMinusSrcAlpha:
            return 255 - sourceAlpha;
        case BlendFactor::DstAlpha:
            return destinationAlpha;
        case BlendFactor::OneMinusDstAlpha:
            return 255 - destinationAlpha;
    }
    return 0;
}

// Source over, for premultiplied colours: the blend almost everything is drawn with.
inline void blendOver(std::uint8_t* d, int r, int g, int b, int a) {
    if (a == 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
    } else if ((r | g | b | a) != 0) {
        const int keep = 255 - a;
        d[0] = static_cast<std::uint8_t>(std::min(255, r + div255(d[0] * keep)));
        d[1] = static_cast<std::uint8_t>(std::min(255, g + div255(d[1] * keep)));
        d[2] = static_cast<std::uint8_t>(std::min(255, b + div255(d[2] * keep)));
        d[3] = static_cast<std::uint8_t>(std::min(255, a + div255(d[3] * keep)));
    }
}

inline void blendAny(std::uint8_t* d, int r, int g, int b, int a, const BlendFunc& blend) {
    const int fs = factor(blend.source, a, d[3]);
    const int fd = factor(blend.destination, a, d[3]);
    d[0] = static_cast<std::uint8_t>(std::min(255, div255(r * fs + d[0] * fd)));
    d[1] = static_cast<std::uint8_t>(std::min(255, div255(g * fs + d[1] * fd)));
    d[2] = static_cast<std::uint8_t>(std::min(255, div255(b * fs + d[2] * fd)));
    d[3] = static_cast<std::uint8_t>(std::min(255, div255(a * fs + d[3] * fd)));
}

bool isOver(const BlendFunc& blend) {
    return blend.source == BlendFactor::One && blend.destination == BlendFactor::OneMinusSrcAlpha;
}

// The paint's colour times its alpha, per channel, as multipliers of 0 to 255.
struct Modulation {
    int r;
    int g;
    int b;
    int a;
    bool identity;

    explicit Modulation(const Paint& p)
        : r(div255(p.color.r * p.alpha)),
          g(div255(p.color.g * p.alpha)),
          b(div255(p.color.b * p.alpha)),
          a(p.alpha),
          identity(p.alpha == 255 && p.color == Color3B{}) {}
};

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

inline const std::uint8_t* texel(const Image& image, int x, int y) {
    return image.row(y) + static_cast<std::size_t>(x) * 4;
}

struct Sample {
    int r;
    int g;
    int b;
    int a;
};

inline Sample bilinear(const Image& image, const PixelRect& bounds, double tx, double ty) {
    const double fx = tx - 0.5;
    const double fy = ty - 0.5;
    const double flx = std::floor(fx);
    const double fly = std::floor(fy);
    const int wx = static_cast<int>((fx - flx) * 256);
    const int wy = static_cast<int>((fy - fly) * 256);
    const int ix = static_cast<int>(std::clamp(flx, -kFar, kFar));
    const int iy = static_cast<int>(std::clamp(fly, -kFar, kFar));
    const int x0 = std::clamp(ix, bounds.x0, bounds.x1 - 1);
    const int x1 = std::clamp(ix + 1, bounds.x0, bounds.x1 - 1);
    const int y0 = std::clamp(iy, bounds.y0, bounds.y1 - 1);
    const int y1 = std::clamp(iy + 1, bounds.y0, bounds.y1 - 1);
    const std::uint8_t* p00 = texel(image, x0, y0);
    const std::uint8_t* p10 = texel(image, x1, y0);
    const std::uint8_t* p01 = texel(image, x0, y1);
    const std::uint8_t* p11 = texel(image, x1, y1);
    int out[4];
    for (int c = 0; c < 4; ++c) {
        const int top = p00[c] * (256 - wx) + p10[c] * wx;
        const int bottom = p01[c] * (256 - wx) + p11[c] * wx;
        out[c] = (top * (256 - wy) + bottom * wy + (1 << 15)) >> 16;
    }
    return {out[0], out[1], out[2], out[3]};
}

inline void put(std::uint8_t* d, Sample s, const Modulation& m, const BlendFunc& blend, bool over) {
    if (!m.identity) {
        s = {div255(s.r * m.r), div255(s.g * m.g), div255(s.b * m.b), div255(s.a * m.a)};
    }
    if (over) {
        blendOver(d, s.r, s.g, s.b, s.a);
    } else {
        blendAny(d, s.r, s.g, s.b, s.a, blend);
    }
}

bool isNearZero(double v) {
    return std::abs(v) < kExact;
}

// Texel centres fall on pixel centres, one for one: the picture can be copied.
bool onPixelGrid(const AffineTransform& toTexels) {
    const double fx = toTexels.tx - std::floor(toTexels.tx);
    const double fy = toTexels.ty - std::floor(toTexels.ty);
    return isNearZero(toTexels.a - 1) && isNearZero(toTexels.d - 1) && isNearZero(toTexels.b) &&
           isNearZero(toTexels.c) && (isNearZero(fx) || isNearZero(fx - 1)) &&
           (isNearZero(fy) || isNearZero(fy - 1));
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

Rasterizer::Rasterizer(Image& target)
    : target_(target), clip_{0, 0, target.width(), target.height()} {}

void Rasterizer::setClip(const PixelRect& clip) {
    clip_ = clip.intersected({0, 0, target_.width(), target_.height()});
}

void Rasterizer::fill(const AffineTransform& toPixels, const Rect& local, const Paint& paint) {
    const Coverage coverage(toPixels, local, clip_);
    if (coverage.isEmpty()) {
        return;
    }
    const Modulation m(paint);
    const bool over = isOver(paint.blend);
    const bool opaque = over && m.a == 255;
    for (int y = coverage.bounds().y0; y < coverage.bounds().y1; ++y) {
        int from = 0;
        int to = 0;
        coverage.columns(y, from, to);
        std::uint8_t* d = target_.row(y) + static_cast<std::size_t>(std::max(from, 0)) * 4;
        for (int x = from; x < to; ++x, d += 4) {
            if (opaque) {
                d[0] = static_cast<std::uint8_t>(m.r);
                d[1] = static_cast<std::uint8_t>(m.g);
                d[2] = static_cast<std::uint8_t>(m.b);
                d[3] = 255;
            } else if (over) {
                blendOver(d, m.r, m.g, m.b, m.a);
            } else {
                blendAny(d, m.r, m.g, m.b, m.a, paint.blend);
            }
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
    const AffineTransform toTexels = localToTexels(local, source).after(toPixels.inverted());
    const Modulation m(paint);
    const bool over = isOver(paint.blend);
    const bool copy = onPixelGrid(toTexels);
    const Image& image = *source.image;
    for (int y = coverage.bounds().y0; y < coverage.bounds().y1; ++y) {
        int from = 0;
        int to = 0;
        coverage.columns(y, from, to);
        if (from >= to) {
            continue;
        }
        const double cy = y + 0.5;
        double tx = toTexels.a * (from + 0.5) + toTexels.c * cy + toTexels.tx;
        double ty = toTexels.b * (from + 0.5) + toTexels.d * cy + toTexels.ty;
        std::uint8_t* d = target_.row(y) + static_cast<std::size_t>(from) * 4;
        if (copy) {
            const int row = std::clamp(static_cast<int>(std::floor(ty)), bounds.y0, bounds.y1 - 1);
            const int first = static_cast<int>(std::floor(tx));
            for (int x = from; x < to; ++x, d += 4) {
                const int column = std::clamp(first + (x - from), bounds.x0, bounds.x1 - 1);
                const std::uint8_t* t = texel(image, column, row);
                put(d, {t[0], t[1], t[2], t[3]}, m, paint.blend, over);
            }
            continue;
        }
        for (int x = from; x < to; ++x, d += 4) {
            put(d, bilinear(image, bounds, tx, ty), m, paint.blend, over);
            tx += toTexels.a;
            ty += toTexels.b;
        }
    }
}

}  // namespace platform
