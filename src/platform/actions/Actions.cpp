/*
 * Builds the actions that nodes run, each maker returning a new shared object. Moves, scales,
 * turns, fades and tints all go through one tween helper and differ in property, mode and packed
 * numbers. Showing, hiding and self-removal are instant callbacks that receive their node when
 * they run. The combining and easing makers wrap actions passed to them, so a whole tree is built
 * first and then started on a node as one action.
 */
#include "platform/actions/Actions.h"

#include <algorithm>

#include "platform/actions/Animate.h"
#include "platform/actions/Bezier.h"
#include "platform/actions/Delay.h"
#include "platform/actions/Ease.h"
#include "platform/actions/InstantAction.h"
#include "platform/actions/Jump.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/Tween.h"
#include "platform/scene/Node.h"

namespace platform::actions {
namespace {

// The property decides how the three values are read: x and y for position and scale, degrees or
// opacity in the first slot, red, green and blue for colour. Slots a property has no use for are
// filled with 0.
IntervalActionPtr tween(double duration, Tween::Property property, Tween::Mode mode,
                        Tween::Values values) {
    return std::make_shared<Tween>(duration, property, mode, values);
}

}  // namespace

IntervalActionPtr moveTo(double duration, const Vec2& position) {
    return tween(duration, Tween::Property::Position, Tween::Mode::To, {position.x, position.y, 0});
}

IntervalActionPtr moveBy(double duration, const Vec2& delta) {
    return tween(duration, Tween::Property::Position, Tween::Mode::By, {delta.x, delta.y, 0});
}

IntervalActionPtr scaleTo(double duration, double scale) {
    // One factor serves both axes, so a scale of 2 is packed as {2, 2, 0}.
    return scaleTo(duration, scale, scale);
}

IntervalActionPtr scaleTo(double duration, double scaleX, double scaleY) {
    return tween(duration, Tween::Property::Scale, Tween::Mode::To, {scaleX, scaleY, 0});
}

IntervalActionPtr rotateTo(double duration, double degrees) {
    return tween(duration, Tween::Property::Rotation, Tween::Mode::To, {degrees, 0, 0});
}

IntervalActionPtr rotateBy(double duration, double degrees) {
    return tween(duration, Tween::Property::Rotation, Tween::Mode::By, {degrees, 0, 0});
}

IntervalActionPtr fadeIn(double duration) {
    // 255 is the largest value the 8-bit opacity can hold, so the node ends fully opaque.
    return fadeTo(duration, 255);
}

IntervalActionPtr fadeOut(double duration) {
    return fadeTo(duration, 0);
}

IntervalActionPtr fadeTo(double duration, std::uint8_t opacity) {
    // The cast is spelled out because brace initialisation rejects an implicit conversion from an
    // integer variable to a floating type.
    return tween(duration, Tween::Property::Opacity, Tween::Mode::To,
                 {static_cast<double>(opacity), 0, 0});
}

IntervalActionPtr tintTo(double duration, const Color3B& color) {
    return tween(
        duration, Tween::Property::Color, Tween::Mode::To,
        {static_cast<double>(color.r), static_cast<double>(color.g), static_cast<double>(color.b)});
}

IntervalActionPtr delay(double duration) {
    return std::make_shared<Delay>(duration);
}

IntervalActionPtr jumpTo(double duration, const Vec2& position, double height, int jumps) {
    return std::make_shared<Jump>(duration, Jump::Mode::To, position, height, jumps);
}

IntervalActionPtr jumpBy(double duration, const Vec2& delta, double height, int jumps) {
    return std::make_shared<Jump>(duration, Jump::Mode::By, delta, height, jumps);
}

IntervalActionPtr bezierTo(double duration, const Vec2& control1, const Vec2& control2,
                           const Vec2& end) {
    return std::make_shared<Bezier>(duration, control1, control2, end);
}

IntervalActionPtr animate(AnimationPtr animation) {
    return std::make_shared<Animate>(std::move(animation));
}

ActionPtr call(std::function<void()> function) {
    // The wrapper drops the node argument. An empty function is tested for because calling an
    // empty std::function throws; here the action simply does nothing.
    return std::make_shared<InstantAction>([function = std::move(function)](Node&) {
        if (function) {
            function();
        }
    });
}

ActionPtr callWithNode(std::function<void(Node&)> function) {
    return std::make_shared<InstantAction>(std::move(function));
}

ActionPtr show() {
    // The node arrives as an argument at run time, so the lambda captures nothing that could
    // outlive it.
    return callWithNode([](Node& node) { node.setVisible(true); });
}

ActionPtr hide() {
    return callWithNode([](Node& node) { node.setVisible(false); });
}

ActionPtr removeSelf() {
    // This may release the node's last owner; ActionManager::update holds the node for the step,
    // so the reference stays valid until the callback returns.
    return callWithNode([](Node& node) { node.removeFromParent(true); });
}

ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

ActionPtr spawn(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

ActionPtr repeat(ActionPtr action, int times) {
    // A count of 0 or below is raised to 1, so repeat(a, 0) still plays once.
    return std::make_shared<Repeat>(std::move(action), std::max(1, times));
}

ActionPtr repeatForever(ActionPtr action) {
    return std::make_shared<Repeat>(std::move(action), Repeat::kForever);
}

IntervalActionPtr ease(Easing easing, IntervalActionPtr action) {
    // Takes an interval action, so the ActionPtr from sequence() or call() does not compile here.
    // The result is an interval action too, which lets eases be nested.
    return std::make_shared<Ease>(easing, std::move(action));
}

// This maker and the ones below only choose the curve; the inner action is wrapped just as in
// ease().
IntervalActionPtr easeExponentialIn(IntervalActionPtr action) {
    return ease(Easing::ExponentialIn, std::move(action));
}

IntervalActionPtr easeExponentialOut(IntervalActionPtr action) {
    return ease(Easing::ExponentialOut, std::move(action));
}

IntervalActionPtr easeSineIn(IntervalActionPtr action) {
    return ease(Easing::SineIn, std::move(action));
}

IntervalActionPtr easeSineOut(IntervalActionPtr action) {
    return ease(Easing::SineOut, std::move(action));
}

IntervalActionPtr easeBackOut(IntervalActionPtr action) {
    return ease(Easing::BackOut, std::move(action));
}

IntervalActionPtr easeBounceOut(IntervalActionPtr action) {
    return ease(Easing::BounceOut, std::move(action));
}

}  // namespace platform::actions
