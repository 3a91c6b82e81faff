#include "platform/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/SceneRenderer.h"

namespace platform {
namespace {

// The render textures between begin() and end(), the innermost last.
std::vector<RenderTexture*>& drawingStack() {
    static std::vector<RenderTexture*> stack;
    return stack;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(double width, double height) {
    auto texture = std::make_shared<RenderTexture>();
    texture->setContentSize({width, height});
    texture->pixels_ =
        Image(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    return texture;
}

RenderTexture::RenderTexture() {
    setAnchorPoint({0.5, 0.5});
}

RenderTexture::~RenderTexture() {
    std::erase(drawingStack(), this);
}

void RenderTexture::begin() {
    if (!drawing_) {
        drawing_ = true;
        drawingStack().push_back(this);
    }
}

void RenderTexture::end() {
    if (drawing_) {
        drawing_ = false;
        std::erase(drawingStack(), this);
    }
}

void RenderTexture::drawIntoActive(Node& node) {
    auto& stack = drawingStack();
    if (stack.empty()) {
        Log::error("visit outside a render texture's begin and end");
        return;
    }
    const auto renderer = Director::shared().renderer();
    if (!renderer) {
        Log::error("no renderer installed: the render texture stays empty");
        return;
    }
    renderer->drawInto(*stack.back(), node);
}

}  // namespace platform
