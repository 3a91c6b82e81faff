/*
 * Turns the elapsed fraction into a frame index and touches the sprite when that index changes.
 * begin must run before update: it forgets the last shown index and saves the picture that restore
 * puts back. A run that reaches its end restores from update, an interrupted one from stop.
 */
#include "platform/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Sprite.h"

namespace platform {

// The base is initialised before animation_, so the duration is read before the pointer is moved
// away.
Animate::Animate(AnimationPtr animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::begin(Node& target) {
    shown_ = -1;
    const auto* sprite = dynamic_cast<Sprite*>(&target);
    original_ = sprite != nullptr ? sprite->spriteFrame() : nullptr;
}

void Animate::update(Node& target, double t) {
    auto* sprite = dynamic_cast<Sprite*>(&target);
    if (sprite == nullptr || !animation_ || animation_->frames().empty()) {
        return;
    }
    const auto& frames = animation_->frames();
    const auto last = static_cast<std::ptrdiff_t>(frames.size()) - 1;
    // Frame k shows from k delays on; the margin keeps a frame time's rounding from
    // holding a frame back.
    const auto index =
        t >= 1.0 ? last
                 : std::min(last, static_cast<std::ptrdiff_t>(std::floor(
                                      t * static_cast<double>(frames.size()) + kActionEpsilon)));
    // With 4 frames, t = 0.5 gives index 2. The -1 set by begin matches no index, so a new run
    // sets its first frame.
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
    if (t >= 1.0 && animation_->restoreOriginalFrame()) {
        restore(target);
    }
}

void Animate::stop() {
    // Taken before the base class stops, while the state still describes the run being cut short.
    const bool interrupted = hasStarted() && !isDone();
    IntervalAction::stop();
    if (interrupted && animation_ && animation_->restoreOriginalFrame()) {
        if (const auto node = target()) {
            restore(*node);
        }
    }
}

void Animate::restore(Node& target) {
    if (auto* sprite = dynamic_cast<Sprite*>(&target)) {
        sprite->setSpriteFrame(original_);
    }
}

}  // namespace platform
