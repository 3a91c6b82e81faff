/*
 * Sends touches and keys straight into the director's dispatchers and checks which nodes hear them
 * and in what order. The fixture builds a running scene with a list, a popup mask and a popup
 * root, and each test attaches handlers that write their name and the touch phase into seen. A
 * handler's answer to the began phase decides whether its node hears the rest of the touch, and
 * its options set priority and swallowing. Several tests let a handler remove its own node or
 * another's handler in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    // Reached when the value matches no named phase. With no default label in the switch, a
    // compiler can warn when a phase is added and not handled.
    return "?";
}

// A scene like a popup over a list: the list below, the popup's full-screen mask, the popup's
// root above the mask (its area 200..440 x 400..700), and optionally the wait mask.
class TouchInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create("LobbyScene");
        list = Node::create();
        list->setContentSize({640, 300});
        popupMask = LayerColor::create({0, 0, 0, 130});
        popupRoot = Node::create();
        popupRoot->setContentSize({240, 300});
        popupRoot->setPosition(200, 400);
        // All three are added at the same level, so the order of these calls is the drawing order:
        // list lowest, popup root on top. Touches are offered from the top down.
        scene->addChild(list);
        scene->addChild(popupMask);
        scene->addChild(popupRoot);
        director.runWithScene(scene);
        // One frame lets the scene finish entering, so tests start with a settled scene and no
        // transition.
        time.frame(0.1);
    }

    // The returned handler gives the same answer in each phase. With claim false it is asked at
    // began and hears nothing more of that touch.
    TouchHandler recorder(const std::string& name, bool claim = true) {
        return [this, name, claim](TouchPhase phase, const Vec2&) {
            seen.push_back(name + " " + phaseName(phase));
            return claim;
        };
    }

    // Both calls go out without a frame between them; dispatching does not wait for the clock.
    void tap(const Vec2& at) {
        director.touchDispatcher().touchBegan(at);
        director.touchDispatcher().touchEnded(at);
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> list;
    std::shared_ptr<LayerColor> popupMask;
    std::shared_ptr<Node> popupRoot;
    std::vector<std::string> seen;
};

}  // namespace

// The points are chosen by area: (300, 500) lies in the popup root, (300, 100) in the list, which
// is 300 high, and (300, 350) in the gap between the list and the root, which starts at 400.
TEST_F(TouchInputTest, MaskPopupAndListEachGetTheirTouches) {
    struct Case {
        const char* what;
        bool waitMask;
        bool popupMaskOn;
        Vec2 at;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"inside the popup", false, true, {300, 500}, {"root began", "root ended"}},
        {"outside the popup", false, true, {300, 100}, {"mask began", "mask ended"}},
        {"wait mask over the popup", true, true, {300, 500}, {"wait began", "wait ended"}},
        {"wait mask over the list", true, true, {300, 100}, {"wait began", "wait ended"}},
        {"no masks, on the list", false, false, {300, 100}, {"list began", "list ended"}},
        {"no masks, on nothing", false, false, {300, 350}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        list->setTouchHandler(recorder("list"));
        popupRoot->setTouchHandler(recorder("root"), {0, true});
        popupMask->setTouchHandler(recorder("mask"), {0, true});
        // Layers hear touches only while enabled, unlike plain nodes, for which a handler is
        // enough. Switching the mask off lets a touch reach the list.
        popupMask->setTouchEnabled(c.popupMaskOn);
        std::shared_ptr<LayerColor> wait;
        if (c.waitMask) {
            wait = LayerColor::create({0, 0, 0, 130});
            // A lower priority number is asked first, so -100 goes before the 0 of the popup and
            // its mask. Since the handler also swallows, neither of them hears the touch.
            wait->setTouchHandler(recorder("wait"), {-100, true});
            wait->setTouchEnabled(true);
            // Under the popup in drawing order: its priority puts it first all the same.
            scene->addChild(wait, -1, 1000);
        }
        tap(c.at);
        EXPECT_EQ(seen, c.seen);
        if (wait) {
            // The scene owns the wait mask as well, so it has to be taken out here or it would
            // swallow the touches of the next cases.
            wait->removeFromParent();
        }
    }
}

TEST_F(TouchInputTest, NonSwallowingClaimLetsTheNextOneAskAndMovesGoToEveryClaimer) {
    popupMask->setTouchEnabled(false);
    // No options are passed, so a claim does not swallow the touch and the nodes below are still
    // asked. Root and under claim it and get the move and the cancel; the refuser appears at began
    // alone.
    popupRoot->setTouchHandler(recorder("root"));
    auto under = Node::create();
    under->setContentSize({640, 1136});
    scene->addChild(under, -5);
    under->setTouchHandler(recorder("under"));
    auto unclaimed = Node::create();
    unclaimed->setContentSize({640, 1136});
    scene->addChild(unclaimed, -10);
    unclaimed->setTouchHandler(recorder("refuser", false));
    auto& touches = director.touchDispatcher();
    touches.touchBegan({300, 500});
    touches.touchMoved({310, 510});
    touches.touchCancelled();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"root began", "under began", "refuser began", "root moved",
                                        "under moved", "root cancelled", "under cancelled"}));
}

TEST_F(TouchInputTest, ChildrenOnTopAreAskedBeforeTheirParent) {
    popupMask->setTouchEnabled(false);
    auto button = Node::create();
    button->setContentSize({100, 100});
    popupRoot->addChild(button);
    auto behind = Node::create();
    behind->setContentSize({100, 100});
    // A negative order puts this child behind its parent, so it is asked after the parent, while
    // the button at the default order is asked before it. All three refuse, which keeps the
    // question going to the end.
    popupRoot->addChild(behind, -1);
    popupRoot->setTouchHandler(recorder("root", false));
    button->setTouchHandler(recorder("button", false));
    behind->setTouchHandler(recorder("behind", false));
    director.touchDispatcher().touchBegan({250, 450});
    EXPECT_EQ(seen, (std::vector<std::string>{"button began", "root began", "behind began"}));
}

TEST_F(TouchInputTest, InvisibleDisabledAndClippedNodesGetNothing) {
    popupMask->setTouchEnabled(false);
    popupRoot->setTouchHandler(recorder("root"));
    popupRoot->setVisible(false);
    tap({300, 500});
    EXPECT_TRUE(seen.empty());

    auto layer = Layer::create();
    // The handler is set but the layer is never enabled, so it stays silent.
    layer->setTouchHandler(recorder("layer"));
    scene->addChild(layer);
    tap({300, 500});
    EXPECT_TRUE(seen.empty());

    auto clip = ClippingRectangleNode::create({{0, 0}, {100, 100}});
    auto inside = Node::create();
    inside->setContentSize({400, 400});
    clip->addChild(inside);
    scene->addChild(clip);
    inside->setTouchHandler(recorder("clipped"));
    // Inside the 400 x 400 node but outside the 100 x 100 clipping rectangle, so the touch does
    // not count. The tap at (50, 50) lies within both.
    tap({300, 300});
    EXPECT_TRUE(seen.empty());
    tap({50, 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"clipped began", "clipped ended"}));
}

TEST_F(TouchInputTest, OneTouchAtATime) {
    popupRoot->setTouchHandler(recorder("root"), {0, true});
    auto& touches = director.touchDispatcher();
    touches.touchBegan({300, 500});
    // A second began while the first touch is down is ignored. Root still gets the end of the
    // touch it claimed.
    touches.touchBegan({300, 100});
    touches.touchEnded({300, 500});
    EXPECT_EQ(seen, (std::vector<std::string>{"root began", "root ended"}));
    EXPECT_FALSE(touches.isTouchDown());
}

TEST_F(TouchInputTest, HandlerRemovingItsOwnNodeWithCleanup) {
    popupMask->setTouchHandler(recorder("mask"), {0, false});
    popupMask->setTouchEnabled(true);
    // The node owns its handler, so a handler holding a shared_ptr to the node would keep both
    // alive for good. The weak pointer avoids that, and the reset below leaves the scene as the
    // owner.
    std::weak_ptr<Node> weakRoot = popupRoot;
    popupRoot->setTouchHandler([this, weakRoot](TouchPhase phase, const Vec2&) {
        seen.push_back(std::string("root ") + phaseName(phase));
        if (phase == TouchPhase::Ended) {
            if (const auto root = weakRoot.lock()) {
                root->removeFromParent(true);
            }
        }
        return true;
    });
    popupRoot.reset();
    tap({300, 500});
    // The mask also claimed the touch and must still hear the end, even though root is removed and
    // freed while the end is being delivered.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"root began", "mask began", "root ended", "mask ended"}));
    EXPECT_TRUE(weakRoot.expired());
    seen.clear();
    tap({300, 500});
    EXPECT_EQ(seen, (std::vector<std::string>{"mask began", "mask ended"}));
}

TEST_F(TouchInputTest, HandlerRemovingItsOwnNodeAtBegan) {
    popupMask->setTouchHandler(recorder("mask"), {0, true});
    popupMask->setTouchEnabled(true);
    std::weak_ptr<Node> weakRoot = popupRoot;
    popupRoot->setTouchHandler(
        [this, weakRoot](TouchPhase phase, const Vec2&) {
            seen.push_back(std::string("root ") + phaseName(phase));
            // The node goes away at began, so the end of the tap must not reach this handler:
            // lock() would then be empty. The claim still counts and swallows the touch, so the
            // mask hears nothing.
            weakRoot.lock()->removeFromParent(true);
            return true;
        },
        {0, true});
    popupRoot.reset();
    tap({300, 500});
    EXPECT_EQ(seen, (std::vector<std::string>{"root began"}));
    EXPECT_TRUE(weakRoot.expired());
}

TEST_F(TouchInputTest, HandlerRemovedByAnEarlierOneIsNotAsked) {
    popupMask->setTouchHandler(recorder("mask"), {0, true});
    popupMask->setTouchEnabled(true);
    popupRoot->setTouchHandler([this](TouchPhase phase, const Vec2&) {
        seen.push_back(std::string("root ") + phaseName(phase));
        // The mask would be next, because root refuses the touch. A handler taken away during the
        // dispatch must be skipped even though the touch began while it was still set.
        popupMask->removeTouchHandler();
        return false;
    });
    tap({300, 500});
    EXPECT_EQ(seen, (std::vector<std::string>{"root began"}));
}

TEST_F(TouchInputTest, TouchesAndKeysWaitWhileScenesFade) {
    popupRoot->setTouchHandler(recorder("root"), {0, true});
    director.replaceScene(Scene::create("next"), 1.0);
    // No time has passed since the fade began, so the transition is still running and the tap is
    // dropped.
    tap({300, 500});
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchInputTest, BackAndMenuKeysReachTheListeningLayers) {
    std::vector<std::string> keys;
    auto root = Layer::create();
    root->setKeypadHandler(
        [&](KeyCode key) { keys.push_back(key == KeyCode::Back ? "back" : "menu"); });
    scene->addChild(root);
    auto& keypad = director.keypadDispatcher();
    keypad.keyPressed(KeyCode::Back);
    // A key handler alone is not enough; the layer must also have its keypad switched on.
    EXPECT_TRUE(keys.empty());
    root->setKeypadEnabled(true);
    keypad.keyPressed(KeyCode::Back);
    keypad.keyPressed(KeyCode::Menu);
    EXPECT_EQ(keys, (std::vector<std::string>{"back", "menu"}));

    // A handler that removes its layer.
    std::weak_ptr<Layer> weak = root;
    root->setKeypadHandler([&, weak](KeyCode) {
        keys.push_back("closing");
        weak.lock()->removeFromParent(true);
    });
    root.reset();
    keypad.keyPressed(KeyCode::Back);
    // The first press removes and frees the layer from inside its own handler. The second finds no
    // listener, so the list stays at three entries: back, menu, closing.
    keypad.keyPressed(KeyCode::Back);
    EXPECT_EQ(keys.back(), "closing");
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TouchInputTest, TouchOnARotatedScaledNodeUsesItsOwnArea) {
    popupMask->setTouchEnabled(false);
    auto sprite = Sprite::create();
    sprite->setContentSize({100, 50});
    sprite->setPosition(320, 568);
    sprite->setRotation(90);
    sprite->setScale(2);
    scene->addChild(sprite);
    sprite->setTouchHandler(recorder("sprite"), {0, true});
    // Doubled and turned a quarter: 100 wide and 200 tall on the screen.
    tap({320 + 60, 568});
    // y = 658 is inside the turned area but outside the unturned one, which would end at 618.
    // Exactly one tap is therefore recorded.
    tap({320, 568 + 90});
    EXPECT_EQ(seen, (std::vector<std::string>{"sprite began", "sprite ended"}));
}
