#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Geometry.h"
#include "platform/scene/Texture2D.h"

namespace platform {

// A picture: a rectangle of a texture, in pixels. A frame of a sheet may be stored rotated in
// its texture and trimmed of transparent edges (offset and original size).
class SpriteFrame {
  public:
    // The texture may be missing (an image not in the resources); the frame keeps its size.
    SpriteFrame(std::shared_ptr<Texture2D> texture, const Rect& rect, bool rotated = false,
                const Vec2& offset = {}, const Size& originalSize = {});

    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture2D> texture,
                                               const Rect& rect);
    // The whole of a resource image, or the given rectangle of it; nullptr (logged) when the
    // image is not in the resources.
    static std::shared_ptr<SpriteFrame> fromImage(std::string_view file);
    static std::shared_ptr<SpriteFrame> fromImage(std::string_view file, const Rect& rect);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& offset() const { return offset_; }
    // The size of the picture before trimming: the size a sprite showing it takes.
    const Size& originalSize() const { return originalSize_; }

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace platform
