#pragma once

#include <memory>

#include "platform/render/Image.h"
#include "platform/scene/Node.h"

namespace platform {

// An off-screen picture of a given size that nodes are drawn into: begin(), then visit() on
// each node to draw, then end(). Holders keep a std::weak_ptr to learn whether it still exists.
// In the scene it shows its picture centred on its position; its children are drawn only into
// the picture, by visit() between begin() and end().
class RenderTexture : public Node {
  public:
    // The picture starts transparent, a pixel a point of the size it is made with.
    static std::shared_ptr<RenderTexture> create(double width, double height);

    RenderTexture();

    ~RenderTexture() override;

    // Render textures nest: the one begun last takes the drawing until its end().
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }

    Image& pixels() { return pixels_; }
    const Image& pixels() const { return pixels_; }

    // Draws the node into the render texture that has begun; logged when none has, or when
    // no renderer is installed.
    static void drawIntoActive(Node& node);

  private:
    bool drawing_ = false;
    Image pixels_;
};

}  // namespace platform
