/*
 * Stores, finds and removes shared animations by name; a null animation is ignored and leaves an
 * existing entry in place.
 */
#include "platform/scene/AnimationCache.h"

namespace platform {

void AnimationCache::addAnimation(AnimationPtr animation, std::string name) {
    if (animation) {
        animations_[std::move(name)] = std::move(animation);
    }
}

AnimationPtr AnimationCache::animationByName(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    const auto it = animations_.find(std::string(name));
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(std::string_view name) {
    animations_.erase(std::string(name));
}

}  // namespace platform
