#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

// A dialog that pops out of a point to the screen centre and shrinks back into it.
namespace qorFW {

struct DialogAniOptions {
    std::shared_ptr<platform::Node> node;
    // Seconds.
    double time = 0.2;
    // The point; else the target's position (15 lower, on the screen); else the screen centre.
    std::optional<platform::Vec2> pos;
    std::shared_ptr<platform::Node> target;
    std::function<void()> callback;
};

// From the point at scale 0 to the screen centre at scale 0.8 in `time`, then the callback.
void showDialogAni(const DialogAniOptions& options);
// To the point and scale 0 in `time`, then the callback.
void hideDialogAni(const DialogAniOptions& options);

// The midpoint of a and b moved by 100 each way by the kind: 1 (-100, +100), 2 (-100, -100),
// 3 (+100, -100); any other kind leaves it.
platform::Vec2 calcArcCenterPointBetweenTwoPoint(const platform::Vec2& a, const platform::Vec2& b,
                                                 int kind);

}  // namespace qorFW
