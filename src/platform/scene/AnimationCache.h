#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Animation.h"

namespace platform {

// Animations by name, shared by the whole app.
class AnimationCache {
  public:
    // Replaces an animation of the same name.
    void addAnimation(AnimationPtr animation, std::string name);
    // nullptr for a name not in the cache (not logged: callers build what is missing).
    AnimationPtr animationByName(std::string_view name) const;
    void removeAnimation(std::string_view name);
    void removeAll() { animations_.clear(); }
    std::size_t count() const { return animations_.size(); }

  private:
    std::unordered_map<std::string, AnimationPtr> animations_;
};

}  // namespace platform
