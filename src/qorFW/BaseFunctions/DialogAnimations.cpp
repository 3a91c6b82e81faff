#include "qorFW/BaseFunctions/DialogAnimations.h"

#include "platform/actions/Actions.h"
#include "qorFW/DisplayMetrics.h"

namespace qorFW {
namespace {

constexpr double kTargetDrop = 15;
constexpr double kShownScale = 0.8;
constexpr double kArcShift = 100;

platform::Vec2 screenCentre() {
    return {display.cx, display.cy};
}

platform::Vec2 dialogPoint(const DialogAniOptions& options) {
    if (options.pos) {
        return *options.pos;
    }
    if (options.target) {
        const platform::Vec2 below = options.target->position() - platform::Vec2{0, kTargetDrop};
        const platform::Node* parent = options.target->parent();
        return parent ? parent->convertToWorldSpace(below) : below;
    }
    return screenCentre();
}

platform::ActionPtr then(std::function<void()> callback) {
    return callback ? platform::actions::call(std::move(callback)) : nullptr;
}

}  // namespace

void showDialogAni(const DialogAniOptions& options) {
    if (!options.node) {
        return;
    }
    using namespace platform::actions;
    auto& node = *options.node;
    node.setVisible(false);
    node.setPosition(dialogPoint(options));
    node.setScale(0);
    node.setVisible(true);
    node.runAction(
        sequence({spawn({moveTo(options.time, screenCentre()), scaleTo(options.time, kShownScale)}),
                  then(options.callback)}));
}

void hideDialogAni(const DialogAniOptions& options) {
    if (!options.node) {
        return;
    }
    using namespace platform::actions;
    options.node->runAction(
        sequence({spawn({moveTo(options.time, dialogPoint(options)), scaleTo(options.time, 0)}),
                  then(options.callback)}));
}

platform::Vec2 calcArcCenterPointBetweenTwoPoint(const platform::Vec2& a, const platform::Vec2& b,
                                                 int kind) {
    const platform::Vec2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    switch (kind) {
        case 1:
            return middle + platform::Vec2{-kArcShift, kArcShift};
        case 2:
            return middle + platform::Vec2{-kArcShift, -kArcShift};
        case 3:
            return middle + platform::Vec2{kArcShift, -kArcShift};
        default:
            return middle;
    }
}

}  // namespace qorFW
