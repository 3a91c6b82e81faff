#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// A nine-slice picture: its corners keep their size, its edges and centre stretch to the
// preferred size (the node's content size), which starts as the picture's own size.
class Scale9Sprite : public Node {
  public:
    static std::shared_ptr<Scale9Sprite> create(std::string_view file);
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    // A name not in the sprite-frame cache gives an empty nine-slice sprite and a log line.
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrameName(std::string_view name);

    Scale9Sprite();

    // The preferred size stays; a nine-slice sprite of size zero takes the picture's size.
    void setSpriteFrame(SpriteFramePtr frame);
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    Size originalSize() const { return frame_ ? frame_->originalSize() : Size{}; }
    const std::string& pictureName() const { return pictureName_; }

    // Zero insets cut the picture in equal thirds.
    const Insets& insets() const { return insets_; }
    void setInsets(const Insets& insets) { insets_ = insets; }
    const Size& preferredSize() const { return contentSize(); }
    void setPreferredSize(const Size& size) { setContentSize(size); }

  private:
    SpriteFramePtr frame_;
    std::string pictureName_;
    Insets insets_;
};

}  // namespace platform
