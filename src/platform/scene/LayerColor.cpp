/*
 * Builds one-colour layers by splitting an RGBA value into node colour and opacity.
 */
#include "platform/scene/LayerColor.h"

namespace platform {

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, double width, double height) {
    auto layer = create(color);
    // Replaces the visible size set by the Layer constructor.
    layer->setContentSize({width, height});
    return layer;
}

}  // namespace platform
