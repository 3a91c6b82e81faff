/*
 * Takes pictures by visiting a node between begin and end of a temporary RenderTexture, then
 * moving the pixels out of it. The scene functions pass the running scene through the same path at
 * the window's size, and the PNG functions check that there is something to draw before they
 * write.
 */
#include "platform/render/ScreenCapture.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

bool canDraw(std::string_view what) {
    if (!Director::shared().renderer()) {
        Log::error(std::string(what) + ": no renderer installed");
        return false;
    }
    return true;
}

}  // namespace

Image captureNode(Node& node, const Size& size) {
    const auto texture = RenderTexture::create(size.width, size.height);
    texture->begin();
    node.visit();
    texture->end();
    return std::move(texture->pixels());
}

Image captureScene() {
    auto& director = Director::shared();
    const auto scene = director.runningScene();
    if (!scene) {
        Log::error("captureScene: no scene is running");
        const Size size = director.winSize();
        // Rounded up so that a fractional size still gets its last partial pixel.
        return Image(static_cast<int>(std::ceil(size.width)),
                     static_cast<int>(std::ceil(size.height)));
    }
    return captureNode(*scene, director.winSize());
}

bool saveNodeAsPng(Node& node, const Size& size, const std::string& path) {
    // The check comes first, so without a renderer no blank file is written.
    return canDraw("saveNodeAsPng") && writePng(captureNode(node, size), path);
}

bool saveSceneAsPng(const std::string& path) {
    if (!canDraw("saveSceneAsPng")) {
        return false;
    }
    // captureScene would return a blank picture here, and saving that would report success.
    if (!Director::shared().runningScene()) {
        Log::error("saveSceneAsPng: no scene is running");
        return false;
    }
    return writePng(captureScene(), path);
}

}  // namespace platform
