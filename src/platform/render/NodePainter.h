#pragma once

#include <memory>
#include <string>

#include "platform/render/Rasterizer.h"
#include "platform/render/TextImageCache.h"

namespace platform {

class FreeTypeTextMetrics;
class Label;
class LabelBMFont;
class LayerColor;
class Node;
class ParticleSystem;
class RenderTexture;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
class Texture2D;

// How a node is drawn: from its coordinates to the target's pixels, and the colour and
// opacity it shows with, its ancestors' included.
struct NodeLook {
    AffineTransform toPixels;
    Color3B color;
    std::uint8_t opacity = 255;
};

// Draws what a node itself shows, without its children: the picture of a sprite or a nine-slice
// sprite, the fill of a colour layer, the text of a label, the picture of a render texture. A
// sprite whose picture is not in the resources is drawn as a placeholder: a tinted rectangle of
// its size with the picture's file name. A particle system draws its particles, each its
// picture (or, without one, a plain square) of its size and opacity.
class NodePainter {
  public:
    // Without glyphs (no font), texts and the names on placeholders are not drawn.
    explicit NodePainter(std::shared_ptr<const FreeTypeTextMetrics> glyphs);

    void paint(const Node& node, const NodeLook& look, Rasterizer& rasterizer);
    // Forgets what it kept for nodes that are gone.
    void sweep() { texts_.sweep(); }

  private:
    void paintSprite(const Sprite& sprite, const NodeLook& look, Rasterizer& rasterizer);
    void paintScale9(const Scale9Sprite& sprite, const NodeLook& look, Rasterizer& rasterizer);
    void paintLayer(const LayerColor& layer, const NodeLook& look, Rasterizer& rasterizer);
    void paintLabel(const Label& label, const NodeLook& look, Rasterizer& rasterizer);
    void paintBitmapLabel(const LabelBMFont& label, const NodeLook& look, Rasterizer& rasterizer);
    void paintRenderTexture(const RenderTexture& texture, const NodeLook& look,
                            Rasterizer& rasterizer);
    void paintParticles(const ParticleSystem& system, const NodeLook& look, Rasterizer& rasterizer);
    void paintPlaceholder(const Node& node, const std::string& pictureName, const NodeLook& look,
                          Rasterizer& rasterizer);
    void paintText(const Node& node, const TextBlock& block, const Color3B& color,
                   const NodeLook& look, Rasterizer& rasterizer);

    TextImageCache texts_;
};

}  // namespace platform
