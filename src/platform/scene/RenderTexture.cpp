/*
 * Keeps an off-screen picture and a shared stack that says which render texture receives the
 * drawing. begin() pushes a texture, end() takes it off, and drawIntoActive() hands a node to the
 * installed renderer with the texture on top. The stack holds plain pointers and owns nothing.
 */
#include "platform/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/Texture2D.h"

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
    // Part pixels round up: a width of 100.2 gives 101 pixels, while the content size stays 100.2.
    texture->pixels_ =
        Image(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    return texture;
}

RenderTexture::RenderTexture() {
    setAnchorPoint({0.5, 0.5});
}

RenderTexture::~RenderTexture() {
    // A texture destroyed between begin() and end() would otherwise leave a dangling pointer on
    // the stack.
    std::erase(drawingStack(), this);
}

void RenderTexture::begin() {
    // A repeated begin() neither pushes the texture twice nor moves it to the top.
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

void RenderTexture::clear(const Color4B& color) {
    const auto times = [a = color.a](std::uint8_t v) {
        // Stores colours multiplied by alpha, rounded to the nearest: 200 at alpha 128 becomes
        // 100.
        return static_cast<std::uint8_t>((v * a + 127) / 255);
    };
    pixels_.fill({times(color.r), times(color.g), times(color.b), color.a});
}

std::shared_ptr<Texture2D> RenderTexture::texture() const {
    auto texture = std::make_shared<Texture2D>(
        std::string(),
        Size{static_cast<double>(pixels_.width()), static_cast<double>(pixels_.height())});
    // Copies all the pixels on each call, so keep the result rather than asking for it repeatedly.
    texture->setPixels(std::make_shared<const Image>(pixels_));
    return texture;
}

void RenderTexture::drawIntoActive(Node& node) {
    auto& stack = drawingStack();
    if (stack.empty()) {
        Log::error("visit outside a render texture's begin and end");
        return;
    }
    const auto renderer = Director::shared().renderer();
    if (!renderer) {
        // A run without a window draws nothing, into a texture neither: no fault of its own.
        Log::info("no renderer installed: the render texture stays empty");
        return;
    }
    renderer->drawInto(*stack.back(), node);
}

}  // namespace platform
