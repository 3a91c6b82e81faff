/*
 * Feeds touches at fixed points to buttons and sliders, then compares the events they send and the
 * state they end in. The fixture runs a scene on the shared director, and the tests that use
 * touches first add their control to that scene. Touches enter through the director's dispatcher;
 * the fixture's recording handler turns each event it gets into a line of text in one list, which
 * is compared in order. Values, ranges and pictures are read straight from the control, in some
 * tests without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

// Records the events a control sends, with where the touch was (or "code").
class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create("LobbyScene");
        director.runWithScene(scene);
        time.frame(0.1);
    }

    // Writes x alone, cut to a whole number: a touch down at (150, 540) becomes
    // "CCControlEventTouchDown at 150", and an event without a touch ends in " by code". The
    // lambda holds the fixture's this, so it must not be called after the test's fixture is gone.
    Control::Handler recorder() {
        return [this](Control&, ControlEvents event, const std::optional<Vec2>& touch) {
            std::string line(controlEventName(event));
            line += touch ? " at " + std::to_string(static_cast<int>(touch->x)) : " by code";
            seen.push_back(line);
        };
    }

    // A button covering x 100 to 300, y 500 to 580.
    std::shared_ptr<ControlButton> addButton() {
        auto button = ControlButton::create("确定", "Helvetica", 28);
        button->setPreferredSize({200, 80});
        // The position is the middle of the button: 200 less and plus half the width of 200 gives
        // x 100 to 300.
        button->setPosition(200, 540);
        scene->addChild(button);
        return button;
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    // Taken from director, so it must stay declared after it: members are initialised in the order
    // of declaration.
    TouchDispatcher& touches = director.touchDispatcher();
    std::shared_ptr<Scene> scene;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(ControlTest, ButtonSendsTheEventsOfATouch) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 end;
        std::vector<std::string> seen;
    };
    // Each touch goes down at x 150. A move to 250 is still inside, while 350 and 360 lie past the
    // right edge at 300. A drag is named by where that move lands, and the lift by where it ends,
    // so going out and coming back still counts as a lift inside.
    const std::vector<Case> cases = {
        {"tap",
         {},
         {150, 540},
         {"CCControlEventTouchDown at 150", "CCControlEventTouchUpInside at 150"}},
        {"slip out and lift",
         {{250, 540}, {350, 540}},
         {360, 540},
         {"CCControlEventTouchDown at 150", "CCControlEventTouchDragInside at 250",
          "CCControlEventTouchDragOutside at 350", "CCControlEventTouchUpOutside at 360"}},
        {"out and back in",
         {{350, 540}, {200, 540}},
         {200, 540},
         {"CCControlEventTouchDown at 150", "CCControlEventTouchDragOutside at 350",
          "CCControlEventTouchDragInside at 200", "CCControlEventTouchUpInside at 200"}},
    };
    auto button = addButton();
    // Cancel is in the mask although no case expects it: a stray cancel would then show up as an
    // extra line and fail the comparison.
    button->addHandler(CCControlEventTouchDown | CCControlEventTouchDragInside |
                           CCControlEventTouchDragOutside | CCControlEventTouchUpInside |
                           CCControlEventTouchUpOutside | CCControlEventTouchCancel,
                       recorder());
    for (const auto& c : cases) {
        // The button and its handler serve all cases, so lines of the case before must go first.
        seen.clear();
        touches.touchBegan({150, 540});
        EXPECT_TRUE(button->isHighlighted()) << c.what;
        for (const auto& move : c.moves) {
            touches.touchMoved(move);
        }
        touches.touchEnded(c.end);
        EXPECT_EQ(seen, c.seen) << c.what;
        EXPECT_FALSE(button->isHighlighted()) << c.what;
    }
}

TEST_F(ControlTest, HandlerGetsTheSenderAndOnlyItsEvents) {
    auto button = addButton();
    button->setTag(7);
    int tag = 0;
    // Registered for the lift alone. The tag still being 0 after the touch down shows that the
    // mask keeps other events away, and 7 afterwards shows that sender is the button that was
    // touched.
    button->addHandler(
        CCControlEventTouchUpInside,
        [&](Control& sender, ControlEvents, const std::optional<Vec2>&) { tag = sender.tag(); });
    touches.touchBegan({150, 540});
    EXPECT_EQ(tag, 0);
    touches.touchEnded({150, 540});
    EXPECT_EQ(tag, 7);
}

TEST_F(ControlTest, DisablingAButtonCancelsItsTouchAndRefusesNewOnes) {
    auto button = addButton();
    button->addHandler(
        CCControlEventTouchDown | CCControlEventTouchUpInside | CCControlEventTouchCancel,
        recorder());
    touches.touchBegan({150, 540});
    // Disabling in mid-touch sends the cancel at once, with the point of the running touch. The
    // lift that follows belongs to no touch of the button and adds no line.
    button->setEnabled(false);
    touches.touchEnded({150, 540});
    EXPECT_EQ(button->state(), ControlState::Disabled);
    // A whole second touch on the disabled button adds nothing either, so the list ends with two
    // lines.
    touches.touchBegan({150, 540});
    touches.touchEnded({150, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"CCControlEventTouchDown at 150",
                                              "CCControlEventTouchCancel at 150"}));
}

TEST_F(ControlTest, ButtonShowsTheBackgroundAndTitleOfItsState) {
    auto button = addButton();
    // The test keeps both backgrounds so that it can ask each one whether it is visible; exactly
    // one should be in each case.
    auto normal = std::make_shared<Scale9Sprite>();
    auto pressed = std::make_shared<Scale9Sprite>();
    button->setBackgroundForState(normal, ControlState::Normal);
    button->setBackgroundForState(pressed, ControlState::Pressed);
    button->setTitleForState("按下", ControlState::Pressed);
    struct Case {
        const char* what;
        bool enabled;
        bool down;
        ControlState state;
        std::shared_ptr<Scale9Sprite> shown;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"normal", true, false, ControlState::Normal, normal, "确定"},
        {"pressed", true, true, ControlState::Pressed, pressed, "按下"},
        // No disabled picture or title of its own: the normal ones.
        {"disabled", false, false, ControlState::Disabled, normal, "确定"},
    };
    for (const auto& c : cases) {
        button->setEnabled(c.enabled);
        if (c.down) {
            touches.touchBegan({150, 540});
        }
        EXPECT_EQ(button->state(), c.state) << c.what;
        EXPECT_EQ(normal->isVisible(), c.shown == normal) << c.what;
        EXPECT_EQ(pressed->isVisible(), c.shown == pressed) << c.what;
        EXPECT_EQ(button->titleLabel()->string(), c.title) << c.what;
        // The backgrounds were made without a size; the one shown must have taken the button's 200
        // by 80.
        EXPECT_EQ(c.shown->preferredSize(), (Size{200, 80})) << c.what;
        // Lets go of the touch of the pressed case, so that the next case does not begin with the
        // button held down.
        touches.touchCancelled();
    }
}

TEST_F(ControlTest, HandlerMayRemoveTheButtonAndOtherHandlers) {
    auto button = addButton();
    int later = 0;
    // Works through sender, because the local pointer is already empty when the touch comes.
    // Leaving the parent is the last step, as it may give up the last owner of the button.
    button->addHandler(CCControlEventTouchUpInside,
                       [&](Control& sender, ControlEvents, const std::optional<Vec2>&) {
                           sender.removeHandlers(CCControlEventTouchUpInside);
                           sender.removeFromParent();
                       });
    // Registered second for the same event. It must not run once the first handler has removed the
    // handlers, even though the event is already being sent.
    button->addHandler(CCControlEventTouchUpInside,
                       [&](Control&, ControlEvents, const std::optional<Vec2>&) { ++later; });
    std::weak_ptr<ControlButton> weak = button;
    // From here the test holds no owning pointer, so weak can expire only if nothing else keeps
    // the button after the touch.
    button.reset();
    touches.touchBegan({150, 540});
    touches.touchEnded({150, 540});
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ControlTest, SliderSendsValueChangedForTouchesAndForValuesSetByCode) {
    auto track = Sprite::create();
    track->setContentSize({400, 20});
    auto slider = ControlSlider::create(track, Sprite::create(), Sprite::create());
    // The track covers x 120 to 520.
    slider->setPosition(320, 300);
    scene->addChild(slider);
    slider->addHandler(CCControlEventValueChanged, recorder());
    slider->setMaximumValue(4);
    slider->setValue(0);
    // The same value again still sends an event. Setting the maximum sends one too, which makes
    // four lines by code for these four calls, and 9 is cut to the maximum of 4.
    slider->setValue(0);
    slider->setValue(9);
    EXPECT_EQ(slider->value(), 4);
    // The range 0 to 4 spreads over 400 points from x 120, so 100 points are worth 1: (220 - 120)
    // / 100 is 1 and (420 - 120) / 100 is 3. The lift at 600 is 80 points past the end and gives
    // the maximum.
    touches.touchBegan({220, 300});
    EXPECT_EQ(slider->value(), 1);
    touches.touchMoved({420, 300});
    EXPECT_EQ(slider->value(), 3);
    touches.touchEnded({600, 300});
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "CCControlEventValueChanged by code", "CCControlEventValueChanged by code",
                        "CCControlEventValueChanged by code", "CCControlEventValueChanged by code",
                        "CCControlEventValueChanged at 220", "CCControlEventValueChanged at 420",
                        "CCControlEventValueChanged at 600"}));
    // The thumb sits at the value, the filled part reaches it.
    EXPECT_EQ(slider->thumbSprite()->position().x, 400);
    // The thumb is placed from the track's left edge: 1 of 4 over 400 points is 100.
    slider->setValue(1);
    EXPECT_EQ(slider->thumbSprite()->position().x, 100);
}

TEST_F(ControlTest, SliderRangeKeepsTheValueInside) {
    auto slider = ControlSlider::create(nullptr, nullptr, nullptr);
    slider->setMaximumValue(10);
    slider->setValue(8);
    // Narrowing the range pulls the value along, from 8 down to 5.
    slider->setMaximumValue(5);
    EXPECT_EQ(slider->value(), 5);
    // A minimum of 6 would pass the maximum of 5, so the maximum moves to 6 + 1 = 7 and the value
    // rises to 6. The other way round, a maximum of 2 below the minimum pushes the minimum to 2 -
    // 1 = 1, and the value falls to 2.
    slider->setMinimumValue(6);
    EXPECT_EQ(slider->maximumValue(), 7);
    EXPECT_EQ(slider->value(), 6);
    slider->setMaximumValue(2);
    EXPECT_EQ(slider->minimumValue(), 1);
    EXPECT_EQ(slider->value(), 2);
}

// Pictures that are not in the resources: the bar's track and fill are drawn at its size.
TEST_F(ControlTest, ASliderWithoutItsPicturesShowsTheBarAtItsPreferredSize) {
    auto slider = ControlSlider::create(Sprite::create("images/none_track.png"),
                                        Sprite::create("images/none_fill.png"), nullptr);
    slider->setValue(0.25);
    // The size comes after the value, so the fill has to be laid out again: 0.25 of 220 is 55.
    slider->setPreferredSize({220, 20});
    EXPECT_EQ(slider->backgroundSprite()->contentSize(), (Size{220, 20}));
    EXPECT_EQ(slider->progressSprite()->contentSize(), (Size{55, 20}));
    slider->setValue(1);
    EXPECT_EQ(slider->progressSprite()->contentSize(), (Size{220, 20}));
}

TEST_F(ControlTest, DisabledSliderIgnoresTouches) {
    auto track = Sprite::create();
    track->setContentSize({400, 20});
    auto slider = ControlSlider::create(track, nullptr, nullptr);
    slider->setPosition(320, 300);
    scene->addChild(slider);
    slider->setEnabled(false);
    // The point is on the track, at 380 of its 400 points, so an enabled slider would leave 0.
    touches.touchBegan({500, 300});
    touches.touchEnded({500, 300});
    EXPECT_EQ(slider->value(), 0);
}
