#pragma once

#include <memory>

#include "platform/scene/Node.h"

namespace platform {

// An off-screen picture of a given size that nodes are drawn into: begin(), then visit() on
// each node to draw, then end(). Holders keep a std::weak_ptr to learn whether it still exists.
class RenderTexture : public Node {
  public:
    static std::shared_ptr<RenderTexture> create(double width, double height);

    ~RenderTexture() override;

    // Render textures nest: the one begun last takes the drawing until its end().
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }

    // Draws the node into the render texture that has begun; logged when none has, or when
    // no renderer is installed.
    static void drawIntoActive(Node& node);

  private:
    bool drawing_ = false;
};

}  // namespace platform
