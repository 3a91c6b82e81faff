/*
 * Interpolates linearly between two arrays of numbers, while read and write translate between such
 * arrays and the chosen property of the node. begin must run before update, as it samples the node
 * and fixes the goal for the whole run. Changes that other code makes to the same property during
 * the run are overwritten by the next update.
 */
#include "platform/actions/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {
namespace {

// Rounds and cuts to a byte's range, so opacity 250 raised by 20 ends at 255 instead of wrapping
// to 14.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Tween::Tween(double duration, Property property, Mode mode, Values values)
    : IntervalAction(duration), property_(property), mode_(mode), values_(values) {}

void Tween::begin(Node& target) {
    from_ = read(target);
    for (std::size_t i = 0; i < from_.size(); ++i) {
        to_[i] = mode_ == Mode::By ? from_[i] + values_[i] : values_[i];
    }
    // From 350 to 10 the difference of -340 becomes 20, and the goal is kept as 370. Mode By is
    // left out, so it can turn through more than a full circle.
    if (property_ == Property::Rotation && mode_ == Mode::To) {
        // Turns the short way round.
        double turn = std::fmod(to_[0] - from_[0], 360.0);
        if (turn > 180) {
            turn -= 360;
        } else if (turn < -180) {
            turn += 360;
        }
        to_[0] = from_[0] + turn;
    }
}

void Tween::update(Node& target, double t) {
    Values now{};
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Exact at both ends.
        now[i] = t >= 1.0 ? to_[i] : from_[i] * (1.0 - t) + to_[i] * t;
    }
    write(target, now);
}

// Components the property does not use are 0, and write ignores them.
Tween::Values Tween::read(const Node& target) const {
    switch (property_) {
        case Property::Position:
            return {target.position().x, target.position().y, 0};
        case Property::Scale:
            return {target.scaleX(), target.scaleY(), 0};
        case Property::Rotation:
            return {target.rotation(), 0, 0};
        case Property::Opacity:
            return {static_cast<double>(target.opacity()), 0, 0};
        case Property::Color:
            return {static_cast<double>(target.color().r), static_cast<double>(target.color().g),
                    static_cast<double>(target.color().b)};
    }
    return {};
}

void Tween::write(Node& target, const Values& v) const {
    switch (property_) {
        case Property::Position:
            target.setPosition(v[0], v[1]);
            break;
        case Property::Scale:
            target.setScale(v[0], v[1]);
            break;
        case Property::Rotation:
            target.setRotation(v[0]);
            break;
        case Property::Opacity:
            target.setOpacity(toByte(v[0]));
            break;
        case Property::Color:
            target.setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
            break;
    }
}

}  // namespace platform
