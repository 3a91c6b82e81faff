/*
 * Creates a node with a clipping rectangle and tests world points against it in the node's own
 * coordinates.
 */
#include "platform/scene/ClippingRectangleNode.h"

namespace platform {

std::shared_ptr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region) {
    auto node = std::make_shared<ClippingRectangleNode>();
    node->region_ = region;
    return node;
}

bool ClippingRectangleNode::clipsIn(const Vec2& world) const {
    // With clipping off every point passes, and no conversion is done.
    return !enabled_ || region_.containsPoint(convertToNodeSpace(world));
}

}  // namespace platform
