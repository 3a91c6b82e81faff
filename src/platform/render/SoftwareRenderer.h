#pragma once

#include <memory>

#include "platform/render/Image.h"
#include "platform/render/NodePainter.h"
#include "platform/scene/SceneRenderer.h"

namespace platform {

class FreeTypeTextMetrics;

// Draws the scene graph into RGBA images on the processor: the running scene into the frame
// (the director's frame size in pixels, the design surface fitted to it), and nodes into render
// textures and snapshots. A node is drawn with its children of z-order below zero first, then
// itself, then its other children; children show in their ancestors' colour and opacity (but
// not in a colour layer's fill); a clipping node keeps its children inside its region (as an
// upright rectangle on the target); a render texture shows its picture, not its children.
class SoftwareRenderer final : public SceneRenderer {
  public:
    // Texts are drawn with the glyphs of `glyphs`, placed by the installed TextMetrics; without
    // glyphs (no font) texts are left out.
    explicit SoftwareRenderer(std::shared_ptr<const FreeTypeTextMetrics> glyphs);

    // Black, the scene, and during a fade the black that covers it.
    void drawFrame(const Director& director) override;
    void drawInto(RenderTexture& target, Node& node) override;
    // Draws the node as it lies in its parent over the image, the parent's origin at the
    // image's lower-left corner.
    void drawNode(Node& node, Image& target);

    // The last frame drawn.
    const Image& frame() const { return frame_; }

  private:
    void visit(Node& node, const NodeLook& parent, Rasterizer& rasterizer);
    void visitChildren(Node& node, const NodeLook& look, const NodeLook& inherited,
                       Rasterizer& rasterizer);

    NodePainter painter_;
    Image frame_;
};

}  // namespace platform
