/*
 * Gives a new layer the visible size, read once at construction.
 */
#include "platform/scene/Layer.h"

#include "platform/scene/Director.h"

namespace platform {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(Director::shared().visibleSize());
}

}  // namespace platform
