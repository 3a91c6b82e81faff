#pragma once

#include <memory>

#include "platform/render/Image.h"
#include "platform/scene/Node.h"

namespace platform {

class Texture2D;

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

    // Fills the whole picture with the colour (straight alpha): drawing then starts from it.
    void clear(const Color4B& color);

    Image& pixels() { return pixels_; }
    const Image& pixels() const { return pixels_; }
    // The picture as it is now, as a texture of its own that later drawing leaves unchanged.
    // Its rows run from the top like an image file's, so a sprite shows it upright as drawn.
    std::shared_ptr<Texture2D> texture() const;

    // Draws the node into the render texture that has begun; logged when none has, or when
    // no renderer is installed.
    static void drawIntoActive(Node& node);

  private:
    bool drawing_ = false;
    Image pixels_;
};

}  // namespace platform
