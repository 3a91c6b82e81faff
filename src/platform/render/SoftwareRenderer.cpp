/*
 * Walks the scene graph depth first, carrying the transform, colour and opacity down in a
 * NodeLook, and lets the NodePainter draw what a node itself shows. The clip lives in the
 * Rasterizer, so it is narrowed on the way into a clipping node and put back on the way out.
 * Frames and single nodes share this walk and differ in the root look they start from; both end by
 * sweeping the painter's cache.
 */
#include "platform/render/SoftwareRenderer.h"

#include <cmath>

#include "platform/render/FrameMapping.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Product of two 0 to 255 factors, rounded: 255 leaves the other unchanged, and 128 with 128 gives
// 64.
std::uint8_t times(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

NodeLook lookOf(const Node& node, const NodeLook& parent) {
    const Color3B& c = node.color();
    // The node's own transform applies first, then the parent's.
    return {parent.toPixels.after(node.nodeToParentTransform()),
            {times(parent.color.r, c.r), times(parent.color.g, c.g), times(parent.color.b, c.b)},
            times(parent.opacity, node.opacity())};
}

// From a target's own coordinates (y up) to its pixels (rows from the top).
NodeLook rootOf(const Image& target) {
    // The y axis is flipped and moved down by the height: in an image 100 high, y 0 lands on 100,
    // the bottom edge.
    return {{1, 0, 0, -1, 0, static_cast<double>(target.height())}, {}, 255};
}

// During a fade the scene that leaves darkens to black, then the new one comes out of it.
struct FadeState {
    std::shared_ptr<Scene> scene;
    double black = 0;
};

// Black rises to 1 at half progress and falls again, so the scenes swap while the screen is fully
// covered: 0.25 gives the outgoing scene under 0.5 black, 0.75 the running one under 0.5. With no
// outgoing scene the running one is shown throughout.
FadeState fadeOf(const Director& director) {
    FadeState state{director.runningScene(), 0};
    if (!director.isInTransition()) {
        return state;
    }
    const double progress = director.transitionProgress();
    if (progress < 0.5) {
        if (auto outgoing = director.outgoingScene()) {
            state.scene = std::move(outgoing);
        }
        state.black = progress * 2;
    } else {
        state.black = (1 - progress) * 2;
    }
    return state;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<const FreeTypeTextMetrics> glyphs)
    : painter_(std::move(glyphs)) {}

void SoftwareRenderer::drawFrame(const Director& director) {
    const int width = static_cast<int>(std::lround(director.frameSize().width));
    const int height = static_cast<int>(std::lround(director.frameSize().height));
    if (frame_.width() != width || frame_.height() != height) {
        frame_ = Image(width, height);
    }
    frame_.fill({0, 0, 0, 255});
    Rasterizer rasterizer(frame_);
    const FadeState fade = fadeOf(director);
    if (fade.scene) {
        visit(*fade.scene, {FrameMapping::of(director).designToFrame(), {}, 255}, rasterizer);
    }
    if (fade.black > 0) {
        const auto alpha = static_cast<std::uint8_t>(std::lround(fade.black * 255));
        rasterizer.fill({}, {{0, 0}, {static_cast<double>(width), static_cast<double>(height)}},
                        {{0, 0, 0}, alpha, {}});
    }
    painter_.sweep();
}

void SoftwareRenderer::drawInto(RenderTexture& target, Node& node) {
    drawNode(node, target.pixels());
}

void SoftwareRenderer::drawNode(Node& node, Image& target) {
    Rasterizer rasterizer(target);
    visit(node, rootOf(target), rasterizer);
    painter_.sweep();
}

void SoftwareRenderer::visit(Node& node, const NodeLook& parent, Rasterizer& rasterizer) {
    if (!node.isVisible()) {
        return;
    }
    const NodeLook look = lookOf(node, parent);
    if (dynamic_cast<const RenderTexture*>(&node) != nullptr) {
        painter_.paint(node, look, rasterizer);
        return;
    }
    // Kept for the restore at the end; without it the siblings visited next would be clipped too.
    // Intersecting with it means a nested region can narrow the clip but not widen it.
    const PixelRect outside = rasterizer.clip();
    const auto* clipping = dynamic_cast<const ClippingRectangleNode*>(&node);
    if (clipping != nullptr && clipping->isClippingEnabled()) {
        rasterizer.setClip(
            outside.intersected(PixelRect::around(look.toPixels, clipping->clippingRegion())));
    }
    // A colour layer's colour and opacity are its fill's: its children show in the layer's
    // ancestors' colour and opacity.
    NodeLook inherited = look;
    if (dynamic_cast<const LayerColor*>(&node) != nullptr) {
        inherited.color = parent.color;
        inherited.opacity = parent.opacity;
    }
    visitChildren(node, look, inherited, rasterizer);
    rasterizer.setClip(outside);
}

void SoftwareRenderer::visitChildren(Node& node, const NodeLook& look, const NodeLook& inherited,
                                     Rasterizer& rasterizer) {
    const auto& children = node.children();
    auto it = children.begin();
    // Relies on the children being in ascending z-order: the loop stops at the first one at zero
    // or above, and the second loop carries on from there in front of the node.
    for (; it != children.end() && (*it)->zOrder() < 0; ++it) {
        visit(**it, inherited, rasterizer);
    }
    painter_.paint(node, look, rasterizer);
    for (; it != children.end(); ++it) {
        visit(**it, inherited, rasterizer);
    }
}

}  // namespace platform
