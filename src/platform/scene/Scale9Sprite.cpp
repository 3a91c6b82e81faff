/*
 * Builds sprites from an image file, a ready frame or a cached frame's name. Each way goes through
 * setSpriteFrame(), which also settles the initial size.
 */
#include "platform/scene/Scale9Sprite.h"

#include "platform/core/Log.h"
#include "platform/scene/Director.h"

namespace platform {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(std::string_view file) {
    auto sprite = createWithSpriteFrame(SpriteFrame::fromImage(file));
    sprite->pictureName_ = file;
    return sprite;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto sprite = std::make_shared<Scale9Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(std::string_view name) {
    auto frame = Director::shared().spriteFrameCache().spriteFrameByName(name);
    if (!frame) {
        Log::infoOnce("sprite frame not in the cache, drawn as its placeholder: " +
                      std::string(name));
    }
    // A missing frame still yields a sprite, with a null frame and its name kept in pictureName_.
    auto sprite = createWithSpriteFrame(std::move(frame));
    sprite->pictureName_ = name;
    return sprite;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5, 0.5});
}

void Scale9Sprite::setSpriteFrame(SpriteFramePtr frame) {
    // Only a zero size is taken from the frame: after a 40 by 20 frame, a 60 by 60 one leaves the
    // size alone. This reads the frame before the move below empties it.
    if (contentSize().isZero() && frame) {
        setContentSize(frame->originalSize());
    }
    frame_ = std::move(frame);
}

}  // namespace platform
