#pragma once

#include "platform/render/Image.h"
#include "platform/scene/Geometry.h"

namespace platform {

// A rectangle of whole pixels, [x0, x1) x [y0, y1), rows from the top.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersected(const PixelRect& o) const;
    // The pixels whose centres the transformed rectangle's bounding box holds.
    static PixelRect around(const AffineTransform& toPixels, const Rect& local);
};

// How a picture or a colour is put down: its colour and alpha scale the source (a colour of
// white and an alpha of 255 leave it as it is), then the blend factors mix it with what is there.
struct Paint {
    Color3B color;
    std::uint8_t alpha = 255;
    BlendFunc blend;
};

// Where the pixels of a picture come from: a rectangle of an image in its pixels (rows from the
// top). The rectangle's size is the picture's own; a rotated picture is stored in the image a
// quarter turn clockwise, taking the rectangle's height across and its width down.
struct PictureSource {
    const Image* image = nullptr;
    Rect rect;
    bool rotated = false;
};

// Draws rectangles of colour and of pictures into an image, through an affine transform from
// the rectangle's own coordinates (y up) to the image's pixels, inside a clipping rectangle.
// A pixel is drawn when its centre falls inside the transformed rectangle; pictures are read
// with bilinear filtering, or texel for pixel when they are upright and unscaled (an offset of
// a fraction of a pixel is then rounded away, which keeps text sharp). Colours are blended as
// premultiplied ones.
class Rasterizer {
  public:
    explicit Rasterizer(Image& target);

    const PixelRect& clip() const { return clip_; }
    // The whole image.
    PixelRect area() const;
    // Kept inside the image.
    void setClip(const PixelRect& clip);

    void fill(const AffineTransform& toPixels, const Rect& local, const Paint& paint);
    void draw(const AffineTransform& toPixels, const Rect& local, const PictureSource& source,
              const Paint& paint);

  private:
    Image& target_;
    PixelRect clip_;
};

}  // namespace platform
