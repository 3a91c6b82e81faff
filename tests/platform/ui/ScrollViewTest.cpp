#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

// A 400 x 400 view at (100, 100) onto a 1000 x 1000 container.
class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create("NoticeScene");
        director.runWithScene(scene);
        time.frame(0.1);
        view = ScrollView::create({400, 400});
        view->setContainerSize({1000, 1000});
        view->setPosition(100, 100);
        view->setScrollHandler([this](ScrollView& v) { offsets.push_back(v.contentOffset()); });
        scene->addChild(view);
    }

    void drag(const Vec2& from, const Vec2& to, int steps = 10) {
        auto& touches = director.touchDispatcher();
        touches.touchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            touches.touchMoved(from + (to - from) * (static_cast<double>(i) / steps));
        }
        touches.touchEnded(to);
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    std::shared_ptr<Scene> scene;
    std::shared_ptr<ScrollView> view;
    std::vector<Vec2> offsets;
};

}  // namespace

TEST_F(ScrollViewTest, DirectionLimitsWhichWayTheContentFollows) {
    struct Case {
        ScrollDirection direction;
        Vec2 offset;
    };
    const Case cases[] = {
        {ScrollDirection::Both, {-100, -250}},
        {ScrollDirection::Horizontal, {-100, -300}},
        {ScrollDirection::Vertical, {0, -250}},
    };
    for (const auto& c : cases) {
        view->setContentOffset({0, -300});
        view->setDirection(c.direction);
        drag({400, 300}, {300, 350});
        EXPECT_EQ(view->contentOffset(), c.offset) << static_cast<int>(c.direction);
    }
    EXPECT_EQ(view->minContainerOffset(), (Vec2{-600, -600}));
    EXPECT_EQ(view->maxContainerOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    view->setBounceable(false);
    view->setContentOffset({0, 0});
    drag({300, 300}, {350, 450});
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
    EXPECT_FALSE(view->isAnimating());
    view->setContentOffset({200, -900});
    EXPECT_EQ(view->contentOffset(), (Vec2{0, -600}));
}

TEST_F(ScrollViewTest, ShortMovesAreNoDrag) {
    drag({300, 300}, {303, 304}, 2);
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
    EXPECT_TRUE(offsets.empty());
}

TEST_F(ScrollViewTest, ClippingHidesTheContentOutsideTheViewFromTouches) {
    auto button = ControlButton::create();
    button->setPreferredSize({100, 100});
    // In the container at (50, 450): above the view's top until the content scrolls down.
    button->setPosition(50, 450);
    view->container()->addChild(button);
    int presses = 0;
    button->addHandler(CCControlEventTouchDown,
                       [&](Control&, ControlEvents, const std::optional<Vec2>&) { ++presses; });
    auto& touches = director.touchDispatcher();
    const Vec2 onButton{150, 550};
    touches.touchBegan(onButton);
    touches.touchEnded(onButton);
    EXPECT_EQ(presses, 0);
    view->setClippingToBounds(false);
    touches.touchBegan(onButton);
    touches.touchEnded(onButton);
    EXPECT_EQ(presses, 1);
    view->setClippingToBounds(true);
    view->setContentOffset({0, -100});
    touches.touchBegan({150, 450});
    touches.touchEnded({150, 450});
    EXPECT_EQ(presses, 2);
}

TEST_F(ScrollViewTest, ATouchDownStopsTheContentMovingByItself) {
    view->setContentOffset({0, -600}, true);
    time.frame(0.05);
    const Vec2 caught = view->contentOffset();
    director.touchDispatcher().touchBegan({300, 300});
    time.advance(0.3, 0.05);
    EXPECT_EQ(view->contentOffset(), caught);
    director.touchDispatcher().touchEnded({300, 300});
}

TEST_F(ScrollViewTest, ViewGoneDuringAnAnimationEndsIt) {
    view->setContentOffsetInDuration({0, -600}, 1);
    std::weak_ptr<ScrollView> weak = view;
    view->removeFromParent();
    view.reset();
    time.advance(1, 0.1);
    EXPECT_TRUE(weak.expired());
}
