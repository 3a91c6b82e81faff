/*
 * Builds frame animations and keeps null frames out, both at construction and when one is added,
 * so duration() counts only real pictures.
 */
#include "platform/scene/Animation.h"

namespace platform {

Animation::Animation(std::vector<SpriteFramePtr> frames, double delayPerUnit,
                     bool restoreOriginalFrame)
    : frames_(std::move(frames)), delay_(delayPerUnit), restore_(restoreOriginalFrame) {
    // The order of the rest is kept: three frames with a null in the middle, at 0.1 seconds each,
    // last 0.2.
    std::erase(frames_, nullptr);
}

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames,
                                             double delayPerUnit, bool restoreOriginalFrame) {
    return std::make_shared<Animation>(std::move(frames), delayPerUnit, restoreOriginalFrame);
}

void Animation::addSpriteFrame(SpriteFramePtr frame) {
    if (frame) {
        frames_.push_back(std::move(frame));
    }
}

}  // namespace platform
