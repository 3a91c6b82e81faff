/*
 * Builds the transform between design points and frame pixels from the two sizes and the visible
 * origin, and keeps its inverse.
 */
#include "platform/render/FrameMapping.h"

#include "platform/scene/Director.h"

namespace platform {

FrameMapping::FrameMapping(const Size& frameSize, const Size& visibleSize,
                           const Vec2& visibleOrigin) {
    const double sx = visibleSize.width > 0 ? frameSize.width / visibleSize.width : 1;
    const double sy = visibleSize.height > 0 ? frameSize.height / visibleSize.height : 1;
    // Flips y: with a 400 pixel frame, 200 visible points and origin 0, y 0 maps to 400 and y 200
    // to 0.
    toFrame_ = {sx, 0, 0, -sy, -visibleOrigin.x * sx, frameSize.height + visibleOrigin.y * sy};
    toDesign_ = toFrame_.inverted();
}

FrameMapping FrameMapping::of(const Director& director) {
    return {director.frameSize(), director.visibleSize(), director.visibleOrigin()};
}

}  // namespace platform
