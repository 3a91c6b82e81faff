#pragma once

#include <memory>

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

// The petal firework: petals fly out along their direction; an exploding petal bursts into a
// ring of 30 more at its tip. Random draws follow the run's fixed sequence of getRandomKey.
namespace qorFW {

struct FlowerOptions {
    std::shared_ptr<platform::Node> parent;
    platform::Vec2 pos;
    // Degrees, clockwise from straight up.
    double rotation = 0;
    double length = 0;
    double delay = 0;
    double srcScaleY = 1;
    double dstScaleY = 1;
    bool isExplosion = false;
};

// A petal in the parent, a random 1 to 40 out from `pos` along its direction, in one of the
// seven petal colours. After `delay` it flies `length` further: an exploding one grows to full
// size in 0.5 s and bursts; any other stretches to dstScaleY and fades out in 1 s. Either goes
// away at its end. Nothing without a parent.
std::shared_ptr<platform::Sprite> createFlowerAndAction(const FlowerOptions& options);
// The burst at the node's tip: 30 petals around it, in the node's parent.
void flowerExplosion(platform::Node& node);
void flowerAutoRemove(platform::Node& node);

}  // namespace qorFW
