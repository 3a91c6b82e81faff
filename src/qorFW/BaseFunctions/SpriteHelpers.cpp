/*
 * Turns picture names into sprites, textures and frames, with isPictureFile deciding between the
 * file and the frame cache. Its answer depends on the search paths, so a file that resolves takes
 * precedence over a cached frame of the same name.
 */
#include "qorFW/BaseFunctions/SpriteHelpers.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"

namespace qorFW {

bool isPictureFile(std::string_view name) {
    return !name.empty() && !platform::ResourceResolver::fullPath(name).empty();
}

std::shared_ptr<platform::Sprite> createSpt(std::string_view name,
                                            const std::optional<platform::Rect>& rect) {
    if (name.empty()) {
        return platform::Sprite::create();
    }
    // The rectangle applies to files only; a cached frame is used whole.
    if (!isPictureFile(name)) {
        return platform::Sprite::createWithSpriteFrameName(name);
    }
    return rect ? platform::Sprite::create(name, *rect) : platform::Sprite::create(name);
}

std::shared_ptr<platform::Scale9Sprite> createScaleSpt(std::string_view name) {
    if (isPictureFile(name)) {
        return platform::Scale9Sprite::create(name);
    }
    return platform::Scale9Sprite::createWithSpriteFrameName(name);
}

std::shared_ptr<platform::Texture2D> getCCTextureByName(std::string_view file) {
    return platform::Director::shared().textureCache().addImage(file);
}

platform::SpriteFramePtr getFrameByName(std::string_view name) {
    if (isPictureFile(name)) {
        // The sprite is temporary and serves only to obtain a frame for the file.
        return platform::Sprite::create(name)->spriteFrame();
    }
    return platform::Director::shared().spriteFrameCache().spriteFrameByName(name);
}

bool setFrameTexture(const std::shared_ptr<platform::Sprite>& sprite, std::string_view name,
                     bool keepScale) {
    if (!sprite || name.empty()) {
        return false;
    }
    auto frame = getFrameByName(name);
    // An unknown name leaves the sprite with the picture it had.
    if (!frame) {
        return false;
    }
    sprite->setSpriteFrame(std::move(frame), keepScale ? platform::PictureSize::Take
                                                       : platform::PictureSize::KeepDisplayed);
    return true;
}

platform::ActionPtr spawn(const std::vector<platform::ActionPtr>& actions) {
    if (actions.empty()) {
        return nullptr;
    }
    platform::ActionPtr joined = actions.front();
    for (size_t i = 1; i < actions.size(); ++i) {
        // Each step wraps the result so far: a, b, c become spawn(spawn(a, b), c), so all of them
        // still start together.
        joined = platform::actions::spawn({joined, actions[i]});
    }
    return joined;
}

}  // namespace qorFW
