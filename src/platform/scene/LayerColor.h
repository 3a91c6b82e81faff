#pragma once

#include <memory>

#include "platform/scene/Layer.h"

namespace platform {

// A layer filled with one colour; the colour's alpha is the node's opacity.
class LayerColor : public Layer {
  public:
    // Of the visible size.
    static std::shared_ptr<LayerColor> create(const Color4B& color);
    static std::shared_ptr<LayerColor> create(const Color4B& color, double width, double height);

    Color4B colorRGBA() const { return {color().r, color().g, color().b, opacity()}; }
};

}  // namespace platform
