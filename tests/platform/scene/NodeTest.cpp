/*
 * Builds small node trees and checks how they keep order, ownership, timers, actions, notices and
 * transforms. A parent holds its children strongly, while the tests keep weak handles to see when
 * a node is destroyed. Time passes only when a test moves the clock, so tick counts and positions
 * can be foretold exactly. Several tests remove a node from within its own callback, where the
 * order of release matters most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "support/TestClock.h"

using namespace platform;
namespace act = platform::actions;

namespace {

// Lists the names in the order children() gives, which is the order the z-order test compares.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.children()) {
        out.push_back(child->name());
    }
    return out;
}

std::shared_ptr<Node> named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

class NodeTest : public ::testing::Test {
  protected:
    testing_support::TestClock time;
    std::shared_ptr<Node> root = Node::create();
};

}  // namespace

TEST_F(NodeTest, ChildrenAreInZOrderAndEqualsInOrderOfAdding) {
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), -1);
    // No z-order given counts as 0, so e comes after b, the earlier child at 0.
    root->addChild(named("e"));
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // Setting the z-order a child already has still moves it behind its equals: a goes after c.
    root->childByName("a")->setZOrder(1);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "b", "e", "c", "a"}));
    root->childByName("d")->setZOrder(5);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
}

TEST_F(NodeTest, ChildByTagOrNameAndRemoval) {
    root->addChild(named("x"), 0, 42);
    // The std::string picks the overload that takes a name; the tag is then left at kInvalidTag.
    root->addChild(Node::create(), 0, std::string("y"));
    EXPECT_EQ(root->childByTag(42)->name(), "x");
    EXPECT_EQ(root->childByName("y")->tag(), Node::kInvalidTag);
    EXPECT_EQ(root->childByTag(7), nullptr);
    EXPECT_EQ(root->childByName("nothing"), nullptr);
    root->removeChildByTag(42);
    EXPECT_EQ(root->childByTag(42), nullptr);
    root->removeAllChildren();
    EXPECT_EQ(root->childrenCount(), 0u);
}

TEST_F(NodeTest, RemovingANodeWithoutParentChangesNothing) {
    auto lone = Node::create();
    lone->removeFromParent();
    root->removeChild(lone);
    EXPECT_EQ(lone->parent(), nullptr);
}

TEST_F(NodeTest, WeakHandlesTellWhetherTheNodeStillExists) {
    auto child = Node::create();
    std::weak_ptr<Node> handle = child;
    // Moving the pointer in leaves root as the sole owner, so the removal below destroys the node.
    // With a copy kept here the handle would not expire.
    root->addChild(std::move(child));
    EXPECT_FALSE(handle.expired());
    handle.lock()->removeFromParent();
    EXPECT_TRUE(handle.expired());
}

TEST_F(NodeTest, AddingToAnotherParentMovesTheChild) {
    auto other = Node::create();
    auto child = Node::create();
    root->addChild(child);
    other->addChild(child);
    EXPECT_EQ(child->parent(), other.get());
    EXPECT_EQ(root->childrenCount(), 0u);
    // Never below itself.
    child->addChild(other);
    // other is child's parent at this point, so adding it under child would close a ring. The call
    // is refused and other stays without a parent.
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(NodeTest, ChildrenOfADroppedParentHaveNone) {
    auto child = Node::create();
    root->addChild(child);
    // The test's own pointer keeps the child alive after its parent is destroyed, so the child's
    // link to the parent has to be cleared, not left dangling.
    root.reset();
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersOfTheSubtree) {
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild);
    root->addChild(child);
    int ticks = 0;
    grandchild->schedule([&](double) { ++ticks; }, 0.1);
    bool once = false;
    child->scheduleOnce([&](double) { once = true; }, 0.5);
    grandchild->runAction(act::moveBy(1.0, {100, 0}));
    // By 0.3 s the repeating timer has ticked three times, the 0.5 s one has not fired, and the
    // move has covered 30 of its 100 points. Cleanup from child down freezes all of this, though
    // the clock runs on for 1 s.
    time.advance(0.3);
    child->removeFromParent(true);
    time.advance(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(once);
    EXPECT_NEAR(grandchild->position().x, 30, 1e-9);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndTimers) {
    auto child = Node::create();
    root->addChild(child);
    int ticks = 0;
    child->schedule([&](double) { ++ticks; }, 0.1);
    child->runAction(act::moveBy(1.0, {100, 0}));
    // The local pointer keeps the node alive without a parent. As nothing was cleaned up, the full
    // second gives 10 ticks and the whole 100 points.
    child->removeFromParent(false);
    time.advance(1.0);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(child->position().x, 100);
}

TEST_F(NodeTest, TimersEndWithTheirNode) {
    int ticks = 0;
    auto child = Node::create();
    child->schedule([&](double) { ++ticks; }, 0.1);
    child->scheduleOnce([&](double) { ++ticks; }, 0.1);
    // The last owner goes before either timer is due; both must leave the scheduler without
    // running.
    child.reset();
    time.advance(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Scheduler::shared().count(), 0u);
}

TEST_F(NodeTest, TimerRemovingItsOwnNode) {
    auto child = Node::create();
    root->addChild(child);
    // The timer captures a weak pointer, since a strong one in its own closure would keep the node
    // alive.
    std::weak_ptr<Node> weak = child;
    int ticks = 0;
    child->schedule(
        [&, weak](double) {
            ++ticks;
            weak.lock()->removeFromParent(true);
        },
        0.1);
    child->scheduleOnce([&](double) { ++ticks; }, 0.1);
    // From here root is the sole owner, so the first tick destroys the node while its callback is
    // running. The second timer, due at the same 0.1 s, must not fire any more: ticks stays at 1.
    child.reset();
    time.advance(1.0);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Scheduler::shared().count(), 0u);
}

TEST_F(NodeTest, UnscheduleInsideItsOwnTimer) {
    int ticks = 0;
    Scheduler::TimerId id = 0;
    // The callback takes id by reference because its value is known only once schedule has
    // returned; the first tick comes later and reads the assigned one.
    id = root->schedule(
        [&](double) {
            ++ticks;
            root->unschedule(id);
        },
        0.1);
    time.advance(1.0);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, NoticeHandlerRemovingItsNodeOnExit) {
    auto scene = Scene::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    Director::shared().runWithScene(scene);
    time.frame(0.1);
    std::vector<std::string> heard;
    std::weak_ptr<Node> weak = child;
    // Any notice but Exit is written down as cleanup, so the handlers are set once the scene is
    // running and the list starts with the scene change.
    child->setNoticeHandler([&, weak](NodeNotice n) {
        heard.push_back(n == NodeNotice::Exit ? "exit" : "cleanup");
        if (const auto c = weak.lock()) {
            c->removeFromParent(true);
        }
    });
    grandchild->setNoticeHandler([&](NodeNotice n) {
        heard.push_back(n == NodeNotice::Exit ? "grandchild exit" : "grandchild cleanup");
    });
    // The test still holds the old scene, so the child expires through the removal in its own
    // handler, not through the scene's end. That handler calls for removal on both notices, yet
    // each node hears each notice once.
    child.reset();
    grandchild.reset();
    Director::shared().replaceScene(Scene::create());
    time.frame(0.1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(heard, (std::vector<std::string>{"exit", "grandchild exit", "cleanup",
                                               "grandchild cleanup"}));
}

TEST_F(NodeTest, TransformsFollowPositionAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5, 0.5});
    child->setPosition(10, 10);
    parent->addChild(child);
    // The child's centre sits at its position.
    const Vec2 centre = child->convertToWorldSpace({20, 10});
    EXPECT_NEAR(centre.x, 120, 1e-9);
    EXPECT_NEAR(centre.y, 220, 1e-9);
    const Vec2 back = child->convertToNodeSpace({120, 220});
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
    // The box is in the parent's space, so the parent's scale plays no part: 10 - 20 = -10 and 10
    // - 10 = 0.
    EXPECT_EQ(child->boundingBox(), (Rect{{-10, 0}, {40, 20}}));

    child->setRotation(90);
    // A quarter turn about the anchor swaps width and height: the box now starts at 10 - 10 = 0
    // and 10 - 20 = -10.
    const Rect turned = child->boundingBox();
    EXPECT_NEAR(turned.minX(), 0, 1e-9);
    EXPECT_NEAR(turned.minY(), -10, 1e-9);
    EXPECT_NEAR(turned.size.width, 20, 1e-9);
    EXPECT_NEAR(turned.size.height, 40, 1e-9);
    // Clockwise: the right edge's middle turns down.
    const Vec2 right = child->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 120, 1e-9);
    EXPECT_NEAR(right.y, 180, 1e-9);
    // In the world the turned child spans 100 to 140 across and 180 to 260 up, so both points lie
    // one unit from an edge, one inside and one outside.
    EXPECT_TRUE(child->containsWorldPoint({120, 181}));
    EXPECT_FALSE(child->containsWorldPoint({141, 220}));
}

TEST_F(NodeTest, UserDataIsOneTableForTheNodesLife) {
    // Each call to userData() gives access to the same table, so a value set through one call is
    // read through the next.
    root->userData()["msgTrumpetAni"] = true;
    root->userData()["record"] = qor::Value::record({{"money_", 100}});
    EXPECT_TRUE(root->userData()["msgTrumpetAni"].isTrue());
    EXPECT_EQ(root->userData()["record"]["money_"].asInteger(), 100);
    EXPECT_TRUE(root->userData().sameTable(root->userData()));
}

TEST_F(NodeTest, PropertiesRoundTrip) {
    root->setScale(2, 3);
    // With different scales on the two axes, scale() gives the horizontal one.
    EXPECT_EQ(root->scale(), 2);
    EXPECT_EQ(root->scaleY(), 3);
    root->setOpacity(128);
    root->setColor({1, 2, 3});
    root->setVisible(false);
    EXPECT_EQ(root->opacity(), 128);
    EXPECT_EQ(root->color(), (Color3B{1, 2, 3}));
    EXPECT_FALSE(root->isVisible());
}
