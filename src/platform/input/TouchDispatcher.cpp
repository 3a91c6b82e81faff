#include "platform/input/TouchDispatcher.h"

#include <algorithm>

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

struct Candidate {
    std::shared_ptr<Node> node;
    std::shared_ptr<TouchListener> listener;
    int drawOrder = 0;
};

// In drawing order: children below zero, the node, then the other children.
void collect(Node& node, int& order, std::vector<Candidate>& out) {
    if (!node.isVisible()) {
        return;
    }
    const auto& children = node.children();
    auto it = children.begin();
    for (; it != children.end() && (*it)->zOrder() < 0; ++it) {
        collect(**it, order, out);
    }
    if (node.touchListener() && node.acceptsTouches()) {
        out.push_back({node.shared_from_this(), node.touchListener(), order});
    }
    ++order;
    for (; it != children.end(); ++it) {
        collect(**it, order, out);
    }
}

// Visible all the way up, inside every clipping ancestor, and inside its own content.
bool hits(const Node& node, const Vec2& world) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
        const auto* clip = dynamic_cast<const ClippingRectangleNode*>(n);
        if (clip != nullptr && n != &node && !clip->clipsIn(world)) {
            return false;
        }
    }
    return node.containsWorldPoint(world);
}

bool listening(const Node& node, const TouchListener& listener) {
    return !listener.removed && node.isRunning() && node.acceptsTouches();
}

}  // namespace

void TouchDispatcher::touchBegan(const Vec2& world) {
    auto& director = Director::shared();
    const auto scene = director.runningScene();
    if (down_ || !scene || director.isInTransition()) {
        return;
    }
    down_ = true;
    last_ = world;
    claims_.clear();
    std::vector<Candidate> candidates;
    int order = 0;
    collect(*scene, order, candidates);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.listener->options.priority != b.listener->options.priority) {
                             return a.listener->options.priority < b.listener->options.priority;
                         }
                         return a.drawOrder > b.drawOrder;
                     });
    for (const auto& c : candidates) {
        if (!listening(*c.node, *c.listener) || !hits(*c.node, world)) {
            continue;
        }
        if (c.listener->handler && c.listener->handler(TouchPhase::Began, world)) {
            claims_.push_back({c.node, c.listener});
            if (c.listener->options.swallow) {
                break;
            }
        }
    }
}

void TouchDispatcher::touchMoved(const Vec2& world) {
    if (!down_) {
        return;
    }
    last_ = world;
    const auto claims = claims_;
    deliver(TouchPhase::Moved, world, claims);
}

void TouchDispatcher::touchEnded(const Vec2& world) {
    if (!down_) {
        return;
    }
    down_ = false;
    last_ = world;
    const auto claims = std::move(claims_);
    claims_.clear();
    deliver(TouchPhase::Ended, world, claims);
}

void TouchDispatcher::touchCancelled() {
    if (!down_) {
        return;
    }
    down_ = false;
    const auto claims = std::move(claims_);
    claims_.clear();
    deliver(TouchPhase::Cancelled, last_, claims);
}

void TouchDispatcher::deliver(TouchPhase phase, const Vec2& world,
                              const std::vector<Claim>& claims) {
    for (const auto& claim : claims) {
        const auto node = claim.node.lock();
        if (node && listening(*node, *claim.listener) && claim.listener->handler) {
            claim.listener->handler(phase, world);
        }
    }
}

void TouchDispatcher::reset() {
    claims_.clear();
    down_ = false;
    last_ = {};
}

}  // namespace platform
