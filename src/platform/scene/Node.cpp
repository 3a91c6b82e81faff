/*
 * Implements the scene tree: parents own their children through shared pointers, and children
 * point back with a raw parent pointer that the code here keeps valid. Entering, leaving and
 * cleaning up walk the tree from a node down to its children and tell notice handlers on the way.
 * Those handlers may change the tree, so the walks that send notices go over a snapshot and check
 * each child's parent again. A node also records its timers and touch listener, so that cleanup or
 * destruction can end them.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/actions/ActionManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/RenderTexture.h"

namespace platform {

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child held elsewhere outlives this node, and its raw parent pointer would dangle.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (!timers_.empty()) {
        auto& scheduler = Scheduler::shared();
        for (const auto id : timers_) {
            scheduler.cancel(id);
        }
    }
    if (touch_) {
        // The listener is shared, so another holder can tell by this flag that it is no longer in
        // force.
        touch_->removed = true;
    }
}

// ---- the tree -------------------------------------------------------------------------------

void Node::addChild(std::shared_ptr<Node> child) {
    if (child) {
        // Read before the move: in a single call the argument could be moved from first, leaving
        // child null.
        const int z = child->zOrder_;
        addChild(std::move(child), z);
    } else {
        Log::error("addChild: no child given");
    }
}

void Node::addChild(std::shared_ptr<Node> child, int zOrder, int tag) {
    if (child) {
        // Set before the child is added, so that a notice handler that runs during the add already
        // sees the tag.
        child->tag_ = tag;
    }
    addChild(std::move(child), zOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int zOrder, std::string name) {
    if (child) {
        child->name_ = std::move(name);
    }
    addChild(std::move(child), zOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int zOrder) {
    if (!child) {
        Log::error("addChild: no child given");
        return;
    }
    // Looks for the child among this node and its ancestors. A cycle would make every walk up the
    // parents endless and keep its nodes alive through their own shared pointers.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child.get()) {
            Log::error("addChild: a node cannot be added below itself");
            return;
        }
    }
    // A child that is being detached is still in its old parent's list, so a notice handler cannot
    // add it again until that is done.
    if (child->parent_ == this || child->detaching_) {
        Log::error("addChild: the child is already added");
        return;
    }
    // A move to another parent sends Exit if the child was running, but without cleanup its
    // actions, timers and touch handler stay.
    if (child->parent_ != nullptr) {
        child->parent_->detachChild(child.get(), false);
    }
    child->zOrder_ = zOrder;
    child->parent_ = this;
    Node* added = child.get();
    insertChild(std::move(child));
    // Below a running parent the child enters at once. If the parent has not finished entering, as
    // during a fade, the child gets its notice later, when finishEnter walks down from the parent.
    if (running_) {
        added->enterTree();
        if (enterFinished_) {
            added->finishEnter();
        }
    }
}

// Keeps the children sorted by z order. A new child goes behind those of equal z: with 0, 0, 5 in
// the list, another 0 lands at index 2.
void Node::insertChild(std::shared_ptr<Node> child) {
    const auto at =
        std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                         [](int z, const std::shared_ptr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, std::move(child));
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::shared_ptr<Node>& n) { return n.get() == this; });
    if (it == siblings.end()) {
        return;
    }
    // Holds the node while it is out of the list, as the list may have the last reference. It is
    // erased first because the binary search in insertChild needs the others in order. Setting the
    // same z again still moves the node behind its equals.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    parent_->insertChild(std::move(self));
}

// Looks at direct children only; where tags repeat, the first in z order wins.
std::shared_ptr<Node> Node::childByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

std::shared_ptr<Node> Node::childByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Searches depth first and tests the root itself, so a match deep below the first child comes
// before the second child.
std::shared_ptr<Node> Node::findByName(const std::shared_ptr<Node>& root, std::string_view name) {
    if (!root) {
        return nullptr;
    }
    if (root->name_ == name) {
        return root;
    }
    for (const auto& child : root->children_) {
        if (auto found = findByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->detachChild(this, cleanup);
    }
}

void Node::removeChild(const std::shared_ptr<Node>& child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child.get(), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (const auto child = childByTag(tag)) {
        detachChild(child.get(), cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Handlers may add or remove children meanwhile. Those already gone are skipped, and those
    // added during the loop stay.
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

// The child stays in the list, with its parent set, until its notices are out, so handlers still
// see it in its place. A removal asked for from inside such a handler returns at the first check.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->detaching_) {
        return;
    }
    const auto it =
        std::find_if(children_.begin(), children_.end(),
                     [child](const std::shared_ptr<Node>& n) { return n.get() == child; });
    if (it == children_.end()) {
        return;
    }
    // The notices below may drop every other reference to the child.
    const std::shared_ptr<Node> keep = *it;
    keep->detaching_ = true;
    keep->exitTree();
    if (cleanup) {
        keep->cleanupTree();
    }
    keep->detaching_ = false;
    // A handler may have dropped the last reference to this parent. Its destructor has then
    // cleared the child's parent pointer, and children_ must not be touched any more.
    if (keep->parent_ != this) {
        return;
    }
    // Searched afresh, since handlers may have changed the list and made the iterator invalid.
    std::erase_if(children_, [child](const std::shared_ptr<Node>& n) { return n.get() == child; });
    keep->parent_ = nullptr;
}

void Node::cleanup() {
    cleanupTree();
}

// Only sets flags and calls no handler, so the list can be walked without a snapshot.
void Node::enterTree() {
    running_ = true;
    for (const auto& child : children_) {
        child->enterTree();
    }
}

void Node::exitTree() {
    if (running_) {
        // Both flags change before the notice, so a handler that triggers another exit causes no
        // second Exit, and a child it adds here does not enter.
        running_ = false;
        enterFinished_ = false;
        notify(NodeNotice::Exit);
    } else if (std::none_of(children_.begin(), children_.end(),
                            [](const std::shared_ptr<Node>& c) { return c->running_; })) {
        return;
    }
    // Also when the node had left already: a notice handler may remove it while its
    // children still have to hear that they left.
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this) {
            child->exitTree();
        }
    }
}

void Node::finishEnter() {
    if (enterFinished_ || !running_) {
        return;
    }
    // Set before the notice, so a child added by the handler finishes entering in addChild. The
    // walk below then meets it again, and the check at the top stops a second notice.
    enterFinished_ = true;
    notify(NodeNotice::EnterTransitionFinish);
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this) {
            child->finishEnter();
        }
    }
}

void Node::cleanupTree() {
    // A handler may call cleanup on the same node again; the flag ends that recursion.
    if (cleaningUp_) {
        return;
    }
    cleaningUp_ = true;
    // Actions, timers and touch go before the Cleanup notice, so whatever the handler sets up anew
    // is not swept away by this pass over the node.
    stopAllActions();
    unscheduleAll();
    removeTouchHandler();
    onCleanup();
    notify(NodeNotice::Cleanup);
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this) {
            child->cleanupTree();
        }
    }
    cleaningUp_ = false;
}

void Node::notify(NodeNotice notice) {
    if (noticeHandler_) {
        // A copy: the handler may replace or remove itself.
        const NoticeHandler handler = noticeHandler_;
        handler(notice);
    }
}

// ---- properties -------------------------------------------------------------------------------

void Node::setScale(double scaleX, double scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

qor::Value Node::userData() {
    // Made on first use; a value that is not a table is replaced, so the caller gets a table
    // either way.
    if (!userData_.isTable()) {
        userData_ = qor::Value::table();
    }
    return userData_;
}

// ---- geometry ---------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    double cosR = 1;
    double sinR = 0;
    // Without rotation the factors stay exactly 1 and 0, free of rounding.
    if (rotation_ != 0) {
        const double radians = rotation_ * std::numbers::pi / 180.0;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // Clockwise rotation after the scale, around the anchor point.
    AffineTransform t;
    // At 90 degrees and scale 1 this gives about a = 0, b = -1, c = 1, d = 0, so the point (1, 0)
    // goes to (0, -1): clockwise with y upwards.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The shift puts the anchor point on the position. Size 100 x 50, anchor (0.5, 0.5), scale 2
    // and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    const double ax = anchor_.x * contentSize_.width;
    const double ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // From the inside out: each ancestor's transform applies to the result of those below it.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->nodeToParentTransform().after(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    // A node with a scale of 0 has no inverse; the identity then leaves points unchanged.
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Rect Node::boundingBox() const {
    // In the parent's coordinates, and from this node's own content size; children do not widen
    // it.
    return nodeToParentTransform().applyToRect({{0, 0}, contentSize_});
}

bool Node::containsWorldPoint(const Vec2& world) const {
    // Tested in the node's own space, where a rotated node is still an upright rectangle.
    return Rect{{0, 0}, contentSize_}.containsPoint(convertToNodeSpace(world));
}

// ---- actions ----------------------------------------------------------------------------------

void Node::runAction(std::shared_ptr<Action> action) {
    Director::shared().actionManager().addAction(std::move(action), *this);
}

void Node::stopAllActions() {
    // At a count of 0 the manager is not asked, so the count must cover every action it holds for
    // this node.
    if (actionCount_ > 0) {
        Director::shared().actionManager().removeAllActionsFromTarget(*this);
    }
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    if (actionCount_ > 0 && action) {
        Director::shared().actionManager().removeAction(*action);
    }
}

void Node::stopActionByTag(int tag) {
    if (actionCount_ > 0) {
        Director::shared().actionManager().removeActionsByTag(tag, *this);
    }
}

std::size_t Node::numberOfRunningActions() const {
    return actionCount_ > 0 ? Director::shared().actionManager().numberOfRunningActions(*this) : 0;
}

// ---- timers -----------------------------------------------------------------------------------

Scheduler::TimerId Node::schedule(std::function<void(double)> callback, double interval) {
    // The timer holds the node weakly and so does not keep it alive. In a constructor no shared
    // pointer exists yet, so scheduling there fails and returns 0.
    std::weak_ptr<Node> weak = weak_from_this();
    if (weak.expired()) {
        Log::error("schedule: the node is not held by a shared pointer");
        return 0;
    }
    const auto id = Scheduler::shared().schedule(
        [weak, callback = std::move(callback)](double elapsed) {
            // The lock also keeps the node alive until the callback returns, even if the callback
            // removes it.
            if (const auto node = weak.lock()) {
                callback(elapsed);
            }
        },
        interval);
    timers_.push_back(id);
    return id;
}

Scheduler::TimerId Node::scheduleOnce(std::function<void(double)> callback, double delay) {
    std::weak_ptr<Node> weak = weak_from_this();
    if (weak.expired()) {
        Log::error("scheduleOnce: the node is not held by a shared pointer");
        return 0;
    }
    // The id is known only once the scheduler returns, after the callback was built; the shared
    // holder carries it to the callback.
    auto idHolder = std::make_shared<Scheduler::TimerId>(0);
    *idHolder = Scheduler::shared().scheduleOnce(
        [weak, idHolder, callback = std::move(callback)](double elapsed) {
            if (const auto node = weak.lock()) {
                // Forgotten before the call, so that timers_ no longer lists a timer that has
                // fired if the callback unschedules everything.
                node->forgetTimer(*idHolder);
                callback(elapsed);
            }
        },
        delay);
    timers_.push_back(*idHolder);
    return *idHolder;
}

void Node::unschedule(Scheduler::TimerId id) {
    forgetTimer(id);
    Scheduler::shared().cancel(id);
}

void Node::unscheduleAll() {
    if (timers_.empty()) {
        return;
    }
    // Moved out first, so the loop walks a list that no call back into the node can change.
    const auto ids = std::move(timers_);
    timers_.clear();
    auto& scheduler = Scheduler::shared();
    for (const auto id : ids) {
        scheduler.cancel(id);
    }
}

void Node::forgetTimer(Scheduler::TimerId id) {
    std::erase(timers_, id);
}

// ---- touch and drawing ------------------------------------------------------------------------

void Node::setTouchHandler(TouchHandler handler, TouchOptions options) {
    if (touch_) {
        touch_->removed = true;
    }
    // A new listener object for each handler, so that the removed mark on the old one stays with
    // whoever still holds it.
    touch_ = std::make_shared<TouchListener>(TouchListener{std::move(handler), options, false});
}

void Node::removeTouchHandler() {
    if (touch_) {
        touch_->removed = true;
        touch_.reset();
    }
}

void Node::visit() {
    RenderTexture::drawIntoActive(*this);
}

}  // namespace platform
