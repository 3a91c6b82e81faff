#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// What a sprite's size does when it gets a new picture.
enum class PictureSize {
    // The sprite takes the new picture's size; its scale stays.
    Take,
    // The sprite keeps the width and height it is shown at: the scale follows the new picture.
    KeepDisplayed,
};

// A node that shows a picture: a resource image (or a rectangle of one) or a cached frame.
// A picture that is not there leaves the sprite without one, of size zero unless given one;
// the renderer draws such a sprite as a labelled placeholder.
class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(std::string_view file);
    static std::shared_ptr<Sprite> create(std::string_view file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    // A name not in the sprite-frame cache gives an empty sprite and a log line.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(std::string_view name);

    Sprite();

    // nullptr takes the picture away.
    void setSpriteFrame(SpriteFramePtr frame, PictureSize size = PictureSize::Take);
    // The whole of a resource image. A missing image (logged) takes the old picture away and
    // leaves the sprite's size, so that the placeholder drawn instead names the image asked for.
    void setTexture(std::string_view file, PictureSize size = PictureSize::Take);
    // A screen's picture by name, at the size the sprite is shown.
    void showPicture(std::string_view file);
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    std::shared_ptr<Texture2D> texture() const { return frame_ ? frame_->texture() : nullptr; }
    Rect textureRect() const { return frame_ ? frame_->rect() : Rect{}; }
    // The file or frame name the picture was asked for, also when it was not found.
    const std::string& pictureName() const { return pictureName_; }

    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  private:
    SpriteFramePtr frame_;
    std::string pictureName_;
    BlendFunc blend_;
};

}  // namespace platform
