#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Geometry.h"
#include "platform/time/Scheduler.h"

namespace platform {

class Action;
class ActionManager;

// What a node is told about its place in the running scene. Every node of a subtree gets the
// notice, the subtree's root first.
enum class NodeNotice {
    // The scene the node is in has finished entering (also without a transition), or the node
    // was added to such a scene.
    EnterTransitionFinish,
    // The node left the running scene.
    Exit,
    // The node was removed with cleanup: its actions, timers and touch handler are stopped.
    Cleanup,
};

using NoticeHandler = std::function<void(NodeNotice notice)>;

// A node of the scene graph. Nodes are made with create() (or std::make_shared) and owned by
// their parent; anyone else holds a std::weak_ptr to learn whether a node still exists.
// Children are kept in drawing order: by z-order, equals in the order they were added.
// Every method may be called from inside an action, timer, touch or notice callback, including
// removing the node that runs the callback.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int kInvalidTag = -1;

    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- the tree
    // A child that has a parent is taken from it first (without cleanup). Adding to a node in
    // the running scene brings the child into it.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int zOrder);
    void addChild(std::shared_ptr<Node> child, int zOrder, int tag);
    void addChild(std::shared_ptr<Node> child, int zOrder, std::string name);
    Node* parent() const { return parent_; }
    // In drawing order; copy it to add or remove children while going through it.
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::size_t childrenCount() const { return children_.size(); }
    // The first child with that tag or name; nullptr when there is none.
    std::shared_ptr<Node> childByTag(int tag) const;
    std::shared_ptr<Node> childByName(std::string_view name) const;
    // The first node of that name in this node's subtree, this node included (depth first, in
    // drawing order); nullptr when there is none.
    static std::shared_ptr<Node> findByName(const std::shared_ptr<Node>& root,
                                            std::string_view name);
    // Leaves the parent; with cleanup the node's subtree stops its actions, timers and touch
    // handlers for good. A node without a parent is left as it is.
    void removeFromParent(bool cleanup = true);
    void removeChild(const std::shared_ptr<Node>& child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Stops the subtree's actions, timers and touch handlers and sends it the Cleanup notice.
    void cleanup();
    // Part of the running scene (or of the scene entering it).
    bool isRunning() const { return running_; }

    // ---- properties
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int zOrder() const { return zOrder_; }
    // Moves the node behind every sibling of the same z-order added before the change.
    void setZOrder(int zOrder);
    const Vec2& position() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(double x, double y) { position_ = {x, y}; }
    void setPositionX(double x) { position_.x = x; }
    void setPositionY(double y) { position_.y = y; }
    // (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    const Vec2& anchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Size& contentSize() const { return contentSize_; }
    void setContentSize(const Size& size) { contentSize_ = size; }
    // The x scale; scale() of a node scaled unevenly is its x scale.
    double scale() const { return scaleX_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double scale) { scaleX_ = scaleY_ = scale; }
    void setScale(double scaleX, double scaleY);
    void setScaleX(double scaleX) { scaleX_ = scaleX; }
    void setScaleY(double scaleY) { scaleY_ = scaleY; }
    // Degrees, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    const Color3B& color() const { return color_; }
    void setColor(const Color3B& color) { color_ = color; }

    // The system's own fields on the node: one table, made on first use.
    qor::Value userData();

    // ---- geometry
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    // The world point falls inside the content rectangle.
    bool containsWorldPoint(const Vec2& world) const;

    // ---- actions, run by the director's action manager
    // An action already running on some node is refused with a log line.
    void runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const std::shared_ptr<Action>& action);
    // Stops every running action with that tag.
    void stopActionByTag(int tag);
    std::size_t numberOfRunningActions() const;

    // ---- timers on the shared scheduler, stopped at cleanup and when the node goes
    Scheduler::TimerId schedule(std::function<void(double elapsed)> callback, double interval);
    Scheduler::TimerId scheduleOnce(std::function<void(double elapsed)> callback, double delay);
    void unschedule(Scheduler::TimerId id);
    void unscheduleAll();

    // ---- notices
    void setNoticeHandler(NoticeHandler handler) { noticeHandler_ = std::move(handler); }
    void removeNoticeHandler() { noticeHandler_ = nullptr; }

    // ---- touch
    // Touches that begin inside the node's content rectangle reach the handler, while the
    // node and its ancestors are visible and the node takes touches (see acceptsTouches).
    void setTouchHandler(TouchHandler handler, TouchOptions options = {});
    void removeTouchHandler();
    const std::shared_ptr<TouchListener>& touchListener() const { return touch_; }
    virtual bool acceptsTouches() const { return true; }

    // Draws the node and its subtree into the render texture that has begun.
    void visit();

  protected:
    // Kinds that hold more input than a touch handler (a layer's keypad handler) drop it here.
    virtual void onCleanup() {}

  private:
    friend class ActionManager;
    friend class Director;

    void insertChild(std::shared_ptr<Node> child);
    void detachChild(Node* child, bool cleanup);
    void enterTree();
    void exitTree();
    void finishEnter();
    void cleanupTree();
    void notify(NodeNotice notice);
    void forgetTimer(Scheduler::TimerId id);

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    bool running_ = false;
    bool enterFinished_ = false;
    bool detaching_ = false;
    bool cleaningUp_ = false;

    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    qor::Value userData_;

    std::size_t actionCount_ = 0;
    std::vector<Scheduler::TimerId> timers_;
    NoticeHandler noticeHandler_;
    std::shared_ptr<TouchListener> touch_;
};

}  // namespace platform
