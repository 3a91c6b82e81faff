#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Texture2D.h"

namespace platform {

// The textures of image files, each read once and shared by every sprite that shows it.
class TextureCache {
  public:
    // The texture of a resource image, read on first use. An image that is not in the
    // resources, or is neither PNG nor JPEG, gives nullptr and a log line.
    std::shared_ptr<Texture2D> addImage(std::string_view name);
    void removeAllTextures() { textures_.clear(); }
    // Drops the texture of that image, so that its next use reads the file again.
    void removeTextureForKey(std::string_view name);
    std::size_t count() const { return textures_.size(); }

  private:
    // By full path, so that two names of one file share it.
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace platform
