#pragma once

#include <memory>

#include "platform/scene/Node.h"

namespace platform {

// Shows its children only inside a rectangle of its own coordinates; touches outside the
// rectangle do not reach them either.
class ClippingRectangleNode : public Node {
  public:
    static std::shared_ptr<ClippingRectangleNode> create(const Rect& region);

    const Rect& clippingRegion() const { return region_; }
    void setClippingRegion(const Rect& region) { region_ = region; }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    // The world point falls inside the region (always, with clipping off).
    bool clipsIn(const Vec2& world) const;

  private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace platform
