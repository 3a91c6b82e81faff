#include "qorFW/BaseFunctions/Firework.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/actions/Actions.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"

namespace qorFW {
namespace {

constexpr std::string_view kPetalPicture = "images/flower.png";
constexpr int kBurstPetals = 30;
constexpr double kBurstStepDegrees = 18;
constexpr double kExplodeSeconds = 0.5;
constexpr double kFlySeconds = 1;

constexpr std::array<platform::Color3B, 7> kPetalColours{{{222, 71, 222},
                                                          {6, 242, 242},
                                                          {150, 255, 255},
                                                          {184, 238, 37},
                                                          {25, 102, 240},
                                                          {255, 149, 156},
                                                          {228, 240, 240}}};

// A whole number from low to high; the generator is seeded with the next random key first.
int drawNumber(int low, int high) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(getRandomKey()));
    return std::uniform_int_distribution<int>(low, high)(generator);
}

// A number from low to high in steps of 0.1.
double drawTenths(int lowTenths, int highTenths) {
    return drawNumber(lowTenths, highTenths) / 10.0;
}

platform::Vec2 along(double degrees, double distance) {
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians) * distance, std::cos(radians) * distance};
}

platform::ActionPtr explodeAction(const platform::Vec2& goal, double delay) {
    using namespace platform::actions;
    return sequence({hide(), platform::actions::delay(delay), show(),
                     spawn({scaleTo(kExplodeSeconds, 1), moveTo(kExplodeSeconds, goal)}), hide(),
                     callWithNode(flowerExplosion), removeSelf()});
}

platform::ActionPtr flyAction(const platform::Vec2& goal, double delay, double dstScaleY) {
    using namespace platform::actions;
    return sequence({hide(), platform::actions::delay(delay), show(),
                     spawn({moveTo(kFlySeconds, goal), scaleTo(kFlySeconds, 1, dstScaleY),
                            fadeOut(kFlySeconds)}),
                     callWithNode(flowerAutoRemove)});
}

// The range of the stretch of burst petal i, in tenths.
std::pair<int, int> burstStretch(int i) {
    switch (i % 4) {
        case 0:
            return {30, 40};
        case 3:
            return {10, 30};
        default:
            return {10, 20};
    }
}

}  // namespace

std::shared_ptr<platform::Sprite> createFlowerAndAction(const FlowerOptions& options) {
    if (!options.parent) {
        return nullptr;
    }
    auto petal = createSpt(kPetalPicture);
    options.parent->addChild(petal);
    const platform::Vec2 start = options.pos + along(options.rotation, drawNumber(1, 40));
    petal->setPosition(start);
    petal->setAnchorPoint({0.5, 0});
    petal->setRotation(options.rotation);
    petal->setScaleY(options.srcScaleY);
    petal->setColor(kPetalColours[static_cast<size_t>(
        drawNumber(1, static_cast<int>(kPetalColours.size())) - 1)]);
    const platform::Vec2 goal = start + along(options.rotation, options.length);
    petal->runAction(options.isExplosion ? explodeAction(goal, options.delay)
                                         : flyAction(goal, options.delay, options.dstScaleY));
    return petal;
}

void flowerExplosion(platform::Node& node) {
    platform::Node* parent = node.parent();
    if (!parent) {
        return;
    }
    const platform::Vec2 tip = node.position() + along(node.rotation(), node.contentSize().height);
    const double length = drawNumber(10, 20);
    for (int i = 1; i <= kBurstPetals; ++i) {
        FlowerOptions petal;
        petal.parent = parent->shared_from_this();
        petal.pos = tip;
        petal.rotation = i * kBurstStepDegrees;
        petal.length = length;
        petal.srcScaleY = drawTenths(10, 15);
        const auto [low, high] = burstStretch(i);
        petal.dstScaleY = drawTenths(low, high);
        createFlowerAndAction(petal);
    }
}

void flowerAutoRemove(platform::Node& node) {
    node.removeFromParent();
}

}  // namespace qorFW
