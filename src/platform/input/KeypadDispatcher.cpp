#include "platform/input/KeypadDispatcher.h"

#include <memory>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

void collect(Node& node, std::vector<std::shared_ptr<Layer>>& out) {
    if (auto* layer = dynamic_cast<Layer*>(&node);
        layer != nullptr && layer->isKeypadEnabled() && layer->keypadHandler()) {
        out.push_back(std::static_pointer_cast<Layer>(node.shared_from_this()));
    }
    for (const auto& child : node.children()) {
        collect(*child, out);
    }
}

}  // namespace

void KeypadDispatcher::keyPressed(KeyCode key) {
    auto& director = Director::shared();
    const auto scene = director.runningScene();
    if (!scene || director.isInTransition()) {
        return;
    }
    std::vector<std::shared_ptr<Layer>> layers;
    collect(*scene, layers);
    for (const auto& layer : layers) {
        if (layer->isRunning() && layer->isKeypadEnabled() && layer->keypadHandler()) {
            // A copy: the handler may remove itself.
            const KeypadHandler handler = layer->keypadHandler();
            handler(key);
        }
    }
}

}  // namespace platform
