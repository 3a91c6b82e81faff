#pragma once

#include <memory>
#include <vector>

#include "platform/input/InputEvents.h"

namespace platform {

class Node;

// Hands touches to the touch handlers of the running scene's nodes. The window's input and the
// tests call it alike. One touch at a time: a touch that begins while another is down is
// ignored. At Began, handlers are asked by priority (lower first) and, among equal priorities,
// the node drawn on top first; only visible nodes that take touches and whose content (and
// clipping ancestors) hold the point are asked. Later phases go to the handlers that claimed
// the touch. Touches are ignored while the director fades between scenes. Handlers may remove
// any handler or node, their own included, while a touch is dispatched.
class TouchDispatcher {
  public:
    void touchBegan(const Vec2& world);
    void touchMoved(const Vec2& world);
    void touchEnded(const Vec2& world);
    // Ends the touch where it last was.
    void touchCancelled();
    bool isTouchDown() const { return down_; }
    void reset();

  private:
    struct Claim {
        std::weak_ptr<Node> node;
        std::shared_ptr<TouchListener> listener;
    };

    void deliver(TouchPhase phase, const Vec2& world, const std::vector<Claim>& claims);

    std::vector<Claim> claims_;
    bool down_ = false;
    Vec2 last_;
};

}  // namespace platform
