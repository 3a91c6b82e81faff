#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/Image.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/TextPainting.h"

namespace platform {

class FreeTypeTextMetrics;
class Node;

// The painted text of each node that shows one (a label, a placeholder's name), painted again
// only when its text, layout or drawing scale changes. Scales are taken in quarter steps, so
// that a label that grows in an animation is not painted anew every frame.
class TextImageCache {
  public:
    explicit TextImageCache(std::shared_ptr<const FreeTypeTextMetrics> glyphs);

    // The picture of the node's text at about `scale` pixels a point, the scale it was painted
    // at, and the part of the picture that holds ink (empty for no ink); nullptr without a
    // font.
    struct Painted {
        const Image* image = nullptr;
        double scale = 1;
        PixelRect ink;
    };
    Painted imageFor(const Node& node, const TextBlock& block, double scale);
    // Forgets the texts of nodes that are gone.
    void sweep();

  private:
    struct Entry {
        std::weak_ptr<const Node> node;
        TextBlock block;
        double scale = 0;
        Image image;
        PixelRect ink;
    };

    std::shared_ptr<const FreeTypeTextMetrics> glyphs_;
    std::unordered_map<const Node*, Entry> entries_;
};

}  // namespace platform
