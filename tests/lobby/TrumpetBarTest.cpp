// The trumpet bar of game screens, on a test view over the lobby: its shape, the idle line's
// swing and the run that shows the queued records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/TrumpetBarHolder.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/SceneManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::TrumpetBarHolder;

// Every character 25 points wide: a line of 27 characters is 250 points wider than the region.
constexpr double kCharWidth = 25;
// Width of the region in the narrowed bar, which 17 characters fill exactly.
constexpr double kRegionWidth = 425;

// Replaces the text measurer so that label widths follow from the character count alone and the
// expected positions can be worked out by hand.
class TrumpetBar : public LobbyTest {
  protected:
    TrumpetBar() {
        // Installed before the lobby scene is built. It counts characters and not bytes, so a
        // Chinese character is as wide as a "w".
        platform::Label::setMeasurer([](std::string_view text, const std::string&, double, double) {
            return platform::Size{kCharWidth * static_cast<double>(qorFW::UTF8::length(text)), 20};
        });
        session();
        enterLobbyScene();
    }
    // The measurer is static and would otherwise stay in force for later tests.
    ~TrumpetBar() override { platform::Label::setMeasurer(nullptr); }

    // Makes a bare view and hangs its root under the current page, so that running frames and
    // touches reach it. It has no bar until a test adds one.
    std::shared_ptr<qorFW::BaseView> gameView() {
        auto view = std::make_shared<qorFW::BaseView>("GameScene", "moduleTest", Value());
        view->rootNode = platform::Node::create();
        gBaseLogic->sceneManager->currentPage->view->rootNode->addChild(view->rootNode);
        return view;
    }
    // A stored player line of that many characters in all.
    void store(int characters) {
        // The shown line starts with 【阿强】：, which is 5 characters, so the message gets the rest:
        // 27 gives 22 letters. The count must not be below 5, as a negative length would turn into
        // a huge one.
        lobby().onSocketMessage(
            record("pt_lc_trumpet_not", {{"message_", std::string(characters - 5, 'w')},
                                         {"ply_guid_", 20001},
                                         {"game_id_", 41},
                                         {"ply_nickname_", "阿强"},
                                         {"user_level_", 3}}));
    }
    static std::shared_ptr<platform::Label> label(const qorFW::BaseView& view, const char* name) {
        return view.memberAs<platform::Label>(name);
    }
    // Runs the clock to `time` seconds after `start`.
    void runTo(double& clock, double time) {
        // A frame is 0.1 s. The small margin absorbs the rounding error of adding 0.1 many times,
        // which could otherwise cost an extra frame.
        while (clock < time - 1e-9) {
            frames(1);
            clock += 0.1;
        }
    }
};

TEST_F(TrumpetBar, TheBarIsNarrowedUnlessItKeepsItsWidthAndClipsItsLabels) {
    const struct {
        bool keepWidth;
        double regionWidth;
        double buttonX;
    } cases[] = {{false, kRegionWidth, 24 + 65}, {true, 600 - 40 - 12, 24}};
    for (const auto& c : cases) {
        // Each case loads a new layout, since narrowing changes the nodes.
        const auto view = gameView();
        const auto root = qorFW::loadLayoutFile("interfaces/youxigonggao.ccbi", view);
        ASSERT_TRUE(root);
        view->rootNode->addChild(root);
        lobby().resetTrumpetDisplay(view, c.keepWidth);
        // Both labels must hang in the same region, so that the incoming and the outgoing line are
        // clipped alike.
        const auto region = label(*view, "labelGonggao")->parent();
        EXPECT_EQ(region, label(*view, "labelGonggao2")->parent());
        EXPECT_DOUBLE_EQ(region->contentSize().width, c.regionWidth) << c.keepWidth;
        EXPECT_DOUBLE_EQ(region->contentSize().height, 39);
        EXPECT_DOUBLE_EQ(view->member("btn_trumpet")->position().x, c.buttonX);
        EXPECT_DOUBLE_EQ(view->member("spriteGonggao")->contentSize().width,
                         c.keepWidth ? 600 : 470);
    }
}

TEST_F(TrumpetBar, AnIdleLine250PointsTooWideSwingsTwoAndAHalfSecondsEachWayWithStops) {
    store(27);
    const auto view = gameView();
    lobby().addGongGao(view, 5, {320, 600});
    const auto line = label(*view, "labelGonggao");
    EXPECT_EQ(line->string(), "【阿强】：" + std::string(22, 'w'));
    EXPECT_FALSE(label(*view, "labelGonggao2")->isVisible());
    const struct {
        double time;
        double x;
    } samples[] = {{1.4, 0},     {2.75, -125}, {4.1, -250}, {5.4, -250},
                   {6.75, -125}, {8.1, 0},     {9.4, 0},    {10.75, -125}};
    double clock = 0;
    for (const auto& s : samples) {
        runTo(clock, s.time);
        // The line moves 100 points a second, or 10 in a frame, so a tolerance of 11 allows for
        // being one frame off.
        EXPECT_NEAR(line->position().x, s.x, 11) << s.time;
    }
}

TEST_F(TrumpetBar, ALineThatFitsStandsStill) {
    store(10);
    const auto view = gameView();
    lobby().addGongGao(view, 5, {320, 600});
    // 10 characters take 250 of the 425 points. Six seconds would be enough for a wide line to
    // swing out and start back.
    frames(60);
    EXPECT_DOUBLE_EQ(label(*view, "labelGonggao")->position().x, 0);
    EXPECT_EQ(label(*view, "labelGonggao")->numberOfRunningActions(), 0u);
}

TEST_F(TrumpetBar, ARunShowsTheQueueOnceAndASecondCallDoesNothing) {
    const auto view = gameView();
    lobby().addGongGao(view, 5, {320, 600});
    // The lines are stored after the bar is up and differ in length, so a label's character count
    // tells which one it shows.
    store(10);
    store(12);
    const auto holder = std::make_shared<TrumpetBarHolder>(TrumpetBarHolder{view});
    lobby().displayTrumpetMsg(holder);
    EXPECT_TRUE(holder->trumpetOnAction);
    // The run takes a record out of the queue when it starts to show it, so one of the two is
    // left.
    EXPECT_EQ(lobby().trumpetArray.length(), 1);
    const auto incoming = label(*view, "labelGonggao2");
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(qorFW::UTF8::length(incoming->string()), 10);
    // While trumpetOnAction is set another call must not take a record, or the second line would
    // cut off the first.
    lobby().displayTrumpetMsg(holder);
    EXPECT_EQ(lobby().trumpetArray.length(), 1);
    // Down in (39 / 2 + 10) / 30 s, then two seconds on show.
    frames(29);
    // Each line takes 29.5 / 30 + 2, about 2.98 s. After 2.9 s the first is still on show; three
    // frames later, at 3.2 s, the second has been taken.
    EXPECT_EQ(lobby().trumpetArray.length(), 1);
    frames(3);
    EXPECT_EQ(lobby().trumpetArray.length(), 0);
    // The labels take turns: the second line comes in on the one that was idle during the first.
    EXPECT_EQ(qorFW::UTF8::length(label(*view, "labelGonggao")->string()), 12);
    frames(32);
    // At 6.4 s both lines have had their 2.98 s and the queue is empty, so the flag falls and the
    // last line stays on the bar.
    EXPECT_FALSE(holder->trumpetOnAction);
    EXPECT_TRUE(label(*view, "labelGonggao")->isVisible());
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_EQ(qorFW::UTF8::length(label(*view, "labelGonggao")->string()), 12);
}

TEST_F(TrumpetBar, ATapOnTheBarOpensTheChatsRows) {
    lobby().userHasLogined = true;
    const auto view = gameView();
    lobby().addGongGao(view, 5, {320, 600});
    const auto bar = view->member("btn_trumpetbg");
    const auto centre =
        bar->convertToWorldSpace({bar->contentSize().width / 2, bar->contentSize().height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
    frames(3);
    ASSERT_TRUE(popup("WorldChannel"));
    // From a game screen the chat opens without the vertical layout; a flag that was never set
    // passes as well.
    EXPECT_FALSE(popup("WorldChannel")->view->initParam["bVertical"].isTrue());
}

TEST_F(TrumpetBar, ARunWhoseHolderHasGoneStops) {
    const auto view = gameView();
    lobby().addGongGao(view, 5, {320, 600});
    store(10);
    store(12);
    auto holder = std::make_shared<TrumpetBarHolder>(TrumpetBarHolder{view});
    lobby().displayTrumpetMsg(holder);
    // The run must not keep the holder alive. The first record is already out of the queue, and
    // ten seconds later the second is still there because the run ended with its holder.
    holder.reset();
    frames(100);
    EXPECT_EQ(lobby().trumpetArray.length(), 1);
}

}  // namespace
}  // namespace lobby_tests
