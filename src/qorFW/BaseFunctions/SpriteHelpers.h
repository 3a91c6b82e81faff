#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/actions/Action.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/Texture2D.h"

// Sprites, nine-slice sprites, textures and frames by picture name, and the joining of actions
// that run together. A picture name is an image file when it resolves to one through the search
// paths, else the name of a frame in the sprite-frame cache.
namespace qorFW {

// True when the name resolves to an existing file.
bool isPictureFile(std::string_view name);

// A sprite from the frame cache when the name is not empty and is not a file; else from the
// file, cut to the rectangle when one is given. An empty name gives a sprite without a picture.
std::shared_ptr<platform::Sprite> createSpt(std::string_view name,
                                            const std::optional<platform::Rect>& rect = {});
// A nine-slice sprite from the file when it exists, else from the frame cache.
std::shared_ptr<platform::Scale9Sprite> createScaleSpt(std::string_view name);

// The texture of an image file from the texture cache, read on first use.
std::shared_ptr<platform::Texture2D> getCCTextureByName(std::string_view file);
// For a file, the frame of a sprite made from it; else the frame-cache entry. Nothing when
// neither gives a picture.
platform::SpriteFramePtr getFrameByName(std::string_view name);
// Gives the sprite the frame of the name. The sprite keeps the size it is shown at, or with
// keepScale its scale. Nothing happens without a sprite, a name or a frame; true when the frame
// was given.
bool setFrameTexture(const std::shared_ptr<platform::Sprite>& sprite, std::string_view name,
                     bool keepScale = false);

// The actions run together: nothing for none, the action itself for one, else joined pairwise
// from the first to the last.
platform::ActionPtr spawn(const std::vector<platform::ActionPtr>& actions);

}  // namespace qorFW
