/*
 * Builds sprites from image files or cached frames, and swaps their pictures. The factories and a
 * successful setTexture go through setSpriteFrame, which sets the frame and the content size
 * together. The picture name is stored apart, by the callers that know one.
 */
#include "platform/scene/Sprite.h"

#include "platform/core/Log.h"
#include "platform/scene/Director.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file) {
    auto sprite = create();
    sprite->setSpriteFrame(SpriteFrame::fromImage(file));
    sprite->pictureName_ = file;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file, const Rect& rect) {
    auto sprite = create();
    sprite->setSpriteFrame(SpriteFrame::fromImage(file, rect));
    sprite->pictureName_ = file;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto sprite = create();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    auto frame = Director::shared().spriteFrameCache().spriteFrameByName(name);
    if (!frame) {
        Log::infoOnce("sprite frame not in the cache, drawn as its placeholder: " +
                      std::string(name));
    }
    auto sprite = createWithSpriteFrame(std::move(frame));
    sprite->pictureName_ = name;
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5, 0.5});
}

void Sprite::setSpriteFrame(SpriteFramePtr frame, PictureSize size) {
    // The old size must be read before setContentSize replaces it. With KeepDisplayed, a sprite
    // 100 wide at scale 1.5 that gets a picture 50 wide ends at scale 1.5 * 100 / 50 = 3, so it
    // still shows 150 wide.
    const Size before = contentSize();
    const Size after = frame ? frame->originalSize() : Size{};
    if (size == PictureSize::KeepDisplayed) {
        // A side of size zero cannot be scaled to; its scale stays.
        if (after.width > 0) {
            setScaleX(scaleX() * before.width / after.width);
        }
        if (after.height > 0) {
            setScaleY(scaleY() * before.height / after.height);
        }
    }
    frame_ = std::move(frame);
    setContentSize(after);
}

void Sprite::setTexture(std::string_view file, PictureSize size) {
    if (auto frame = SpriteFrame::fromImage(file)) {
        setSpriteFrame(std::move(frame), size);
    } else {
        // Only the frame is cleared here; going through setSpriteFrame with nullptr would also set
        // the content size to zero.
        frame_ = nullptr;
    }
    pictureName_ = file;
}

void Sprite::showPicture(std::string_view file) {
    setTexture(file, PictureSize::KeepDisplayed);
}

}  // namespace platform
