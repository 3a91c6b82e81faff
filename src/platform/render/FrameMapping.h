#pragma once

#include "platform/scene/Geometry.h"

namespace platform {

class Director;

// Where design points fall on the frame: the frame is the picture the window shows, in pixels,
// rows from the top; the visible part of the design surface fills it.
class FrameMapping {
  public:
    FrameMapping(const Size& frameSize, const Size& visibleSize, const Vec2& visibleOrigin);
    static FrameMapping of(const Director& director);

    // From design points (y up) to frame pixels (y down).
    const AffineTransform& designToFrame() const { return toFrame_; }
    Vec2 frameToDesign(const Vec2& framePixel) const { return toDesign_.apply(framePixel); }
    Vec2 designToFramePoint(const Vec2& design) const { return toFrame_.apply(design); }

  private:
    AffineTransform toFrame_;
    AffineTransform toDesign_;
};

}  // namespace platform
