/*
 * Makes picture frames from textures, fetching image files through the director's shared texture
 * cache, so frames of one file share a texture.
 */
#include "platform/scene/SpriteFrame.h"

#include "platform/scene/Director.h"

namespace platform {

// An original size of zero means the picture was not trimmed, and the rectangle's size stands in
// for it.
SpriteFrame::SpriteFrame(std::shared_ptr<Texture2D> texture, const Rect& rect, bool rotated,
                         const Vec2& offset, const Size& originalSize)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize.isZero() ? rect.size : originalSize) {}

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture2D> texture,
                                                 const Rect& rect) {
    return std::make_shared<SpriteFrame>(std::move(texture), rect);
}

std::shared_ptr<SpriteFrame> SpriteFrame::fromImage(std::string_view file) {
    auto texture = Director::shared().textureCache().addImage(file);
    if (!texture) {
        return nullptr;
    }
    // The size must be taken before the next line moves the texture away, as the pointer is null
    // afterwards.
    const Rect whole{{0, 0}, texture->size()};
    return create(std::move(texture), whole);
}

std::shared_ptr<SpriteFrame> SpriteFrame::fromImage(std::string_view file, const Rect& rect) {
    auto texture = Director::shared().textureCache().addImage(file);
    if (!texture) {
        return nullptr;
    }
    return create(std::move(texture), rect);
}

}  // namespace platform
