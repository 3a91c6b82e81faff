#pragma once

namespace platform {

class Director;
class Node;
class RenderTexture;

// Draws the scene graph. The renderer is installed on the director by the app (or a test that
// takes snapshots); without one, frames are not drawn.
class SceneRenderer {
  public:
    virtual ~SceneRenderer() = default;

    // Draws one frame: the running scene, or, during a fade, the scene the director names as
    // outgoing or incoming with the fade's progress.
    virtual void drawFrame(const Director& director) = 0;
    // Draws a node and its subtree into a render texture, over what it holds.
    virtual void drawInto(RenderTexture& target, Node& node) = 0;
};

}  // namespace platform
