/*
 * Hands out shared textures keyed by resolved path, so the name is resolved on each call, even for
 * a texture already held.
 */
#include "platform/scene/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/scene/ImageHeader.h"
#include "platform/scene/ResourceResolver.h"

namespace platform {

std::shared_ptr<Texture2D> TextureCache::addImage(std::string_view name) {
    const std::string path = ResourceResolver::fullPath(name);
    if (path.empty()) {
        Log::infoOnce("image not found, drawn as its placeholder: " + std::string(name));
        return nullptr;
    }
    if (const auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    // Only the size is needed to make the texture. A failure is not remembered, so the next
    // request tries the file again.
    const auto size = readImageSize(path);
    if (!size) {
        Log::error("image not readable: " + std::string(name));
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(path, *size);
    textures_.emplace(path, texture);
    return texture;
}

void TextureCache::removeTextureForKey(std::string_view name) {
    const std::string path = ResourceResolver::fullPath(name);
    if (!path.empty()) {
        // This drops just the cache's share; sprite frames that hold the texture keep it alive.
        textures_.erase(path);
    }
}

}  // namespace platform
