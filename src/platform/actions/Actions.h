#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/actions/Action.h"
#include "platform/actions/Easing.h"
#include "platform/actions/IntervalAction.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Geometry.h"

// Makers of the actions nodes run: node->runAction(actions::sequence({...})).
namespace platform::actions {

IntervalActionPtr moveTo(double duration, const Vec2& position);
IntervalActionPtr moveBy(double duration, const Vec2& delta);
IntervalActionPtr scaleTo(double duration, double scale);
IntervalActionPtr scaleTo(double duration, double scaleX, double scaleY);
// Degrees, clockwise; rotateTo turns the short way round.
IntervalActionPtr rotateTo(double duration, double degrees);
IntervalActionPtr rotateBy(double duration, double degrees);
IntervalActionPtr fadeIn(double duration);
IntervalActionPtr fadeOut(double duration);
IntervalActionPtr fadeTo(double duration, std::uint8_t opacity);
IntervalActionPtr tintTo(double duration, const Color3B& color);
IntervalActionPtr delay(double duration);
IntervalActionPtr jumpTo(double duration, const Vec2& position, double height, int jumps);
IntervalActionPtr jumpBy(double duration, const Vec2& delta, double height, int jumps);
// Along a cubic curve from the node's place through two control points to the end point.
IntervalActionPtr bezierTo(double duration, const Vec2& control1, const Vec2& control2,
                           const Vec2& end);
// Frames of a missing animation (nullptr) take no time and show nothing.
IntervalActionPtr animate(AnimationPtr animation);

ActionPtr call(std::function<void()> function);
// Called with the node the action runs on.
ActionPtr callWithNode(std::function<void(Node& node)> function);
ActionPtr show();
ActionPtr hide();
// Removes the node from its parent with cleanup.
ActionPtr removeSelf();

// Missing (nullptr) actions are left out.
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
// At least once.
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);

IntervalActionPtr ease(Easing easing, IntervalActionPtr action);
IntervalActionPtr easeExponentialIn(IntervalActionPtr action);
IntervalActionPtr easeExponentialOut(IntervalActionPtr action);
IntervalActionPtr easeSineIn(IntervalActionPtr action);
IntervalActionPtr easeSineOut(IntervalActionPtr action);
IntervalActionPtr easeBackOut(IntervalActionPtr action);
IntervalActionPtr easeBounceOut(IntervalActionPtr action);

}  // namespace platform::actions
