// The monkey event's guide over the main screen of a first visit, and the disclaimer: the guide's
// four steps, its back key, the hole of each step in its dark cover (pixels), and the
// disclaimer's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityGuide.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Texture2D.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"
#include "support/TempDir.h"

using moduleMarvessaLobby::MonkeyActivityGuide;
using platform::Color4B;
using platform::Rect;
using qor::Value;

namespace {

// Checks the guide and the disclaimer by what they do, not by a stored picture. SetUp leaves the
// main screen open with the guide on top of it, and the tests start from there. They press through
// the real button nodes or call the back key's handler, then look the popup up again by name,
// since a closed guide shows as nullptr. A recording audio engine stands behind the presses, so a
// test can count the effects played up to that point.
class MonkeyGuideTest : public render_test::ScreenTest {
  protected:
    void SetUp() override {
        lobby().userData = Value::record({{"ply_nickname_", "快乐的小明"},
                                          {"ply_guid_", "10086"},
                                          {"ply_items_", Value::table()}});
        lobby().userHasLogined = true;
        lobby().showMonkeyActivity();
        frames(3);
        clock_.advance(1.0);
        // After the screen has run its sound table again: the lobby's own has no button sound.
        audio_ = std::make_shared<platform::RecordingAudioEngine>();
        platform::AudioEngine::install(audio_);
        // The order matters: the recorder is installed and the click's path is in the sound table
        // before the new audio manager is made and initialised.
        audio_sounds_table["sound"]["audio_menu"] = click_;
        qor::baseAudio = std::make_shared<qorFW::AudioManager>();
        qor::baseAudio->init();
    }

    // The recorder belongs to this test only, so it is taken out again and later tests do not play
    // into it.
    void TearDown() override { platform::AudioEngine::install(nullptr); }

    // The guide the first visit opened; nullptr once it has gone.
    std::shared_ptr<MonkeyActivityGuide> guide() const {
        // The page is looked up anew on each call, so the result follows the guide's closing and
        // reopening; callers must not count on it across a press.
        const auto page = popup(MonkeyActivityGuide::kPageName);
        return page ? std::dynamic_pointer_cast<MonkeyActivityGuide>(page->view) : nullptr;
    }
    std::shared_ptr<qorFW::BaseView> mainView() {
        return lobby().monkeyActivity ? lobby().monkeyActivity->view : nullptr;
    }
    // The guide must be open: its result is used without a check. Two frames follow, so callers
    // see the step after the press.
    void press() {
        tap(*guide()->member("btnCloseGuide"));
        frames(2);
    }
    // Counts every effect played since SetUp installed the recorder, not just those since the last
    // call, so a test's expected number grows with each click.
    std::size_t clicks() const {
        return audio_->recordsOf(platform::AudioAction::PlayEffect).size();
    }
    // The node's own box, from (0, 0) to its content size, carried into world coordinates; boxes
    // of nodes with different parents can then be compared.
    static Rect worldBox(const platform::Node& node) {
        const auto& size = node.contentSize();
        return node.nodeToWorldTransform().applyToRect({{0, 0}, size});
    }

    std::shared_ptr<platform::RecordingAudioEngine> audio_;
    // Must stay declared before click_: members are initialised in declaration order, and click_'s
    // initialiser already asks this folder for a file.
    testing_support::TempDir sounds_;
    // An empty file is enough, because the recorder only has to note that an effect was asked for.
    const std::string click_ = [this] {
        const std::string file = sounds_.file("click.mp3");
        std::ofstream(file) << "";
        return file;
    }();
};

TEST_F(MonkeyGuideTest, FourPressesWalkTheStepsAndCloseWithoutASound) {
    ASSERT_TRUE(guide());
    EXPECT_EQ(lobby().monkeyActivityGuideView.lock(), mainView());
    EXPECT_EQ(guide()->shownStep(), 1);
    // With four steps this loop presses three times and arrives at steps 2, 3 and 4; the press
    // after it is the fourth, which closes the guide.
    for (int step = 2; step <= MonkeyActivityGuide::kSteps; ++step) {
        press();
        ASSERT_TRUE(guide());
        EXPECT_EQ(guide()->shownStep(), step);
        EXPECT_EQ(guide()->member("nd_" + std::to_string(step))->zOrder(), 1);
        EXPECT_FALSE(guide()->member("nd_" + std::to_string(step - 1))->isVisible());
    }
    press();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(lobby().monkeyActivityGuide);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(MonkeyGuideTest, TheBackKeyClosesAtEveryStepWithoutASound) {
    for (int step = 1; step <= MonkeyActivityGuide::kSteps; ++step) {
        SCOPED_TRACE(step);
        // The first round uses the guide SetUp left open. Later rounds find it closed by the round
        // before and open it again over the same main view.
        if (!guide()) {
            lobby().showMonkeyActivityGuide(mainView());
            frames(2);
        }
        ASSERT_TRUE(guide());
        // Walks forward to the step under test; from step 1, step 3 takes two presses.
        while (guide()->shownStep() < step) {
            press();
        }
        guide()->onPressKeyBack();
        frames(2);
        EXPECT_EQ(guide(), nullptr);
        EXPECT_FALSE(lobby().monkeyActivityGuide);
    }
    EXPECT_EQ(clicks(), 0u);
}

// Every pixel of the cover: clear inside the step's area, black at 70 % a pixel or more
// outside it; the edge pixels may be either. On the screen the middle of each hole shows the
// main screen as it is without the guide.
TEST_F(MonkeyGuideTest, EachStepsCoverIsClearInsideItsAreaOnlyAndStep3SpansHelpAndRecord) {
    const auto main = mainView();
    ASSERT_TRUE(main);
    const double height = platform::Director::shared().winSize().height;
    // With equal sizes one scene unit is one pixel, so the world boxes below can be used as pixel
    // positions without scaling.
    ASSERT_EQ(platform::Director::shared().frameSize(), platform::Director::shared().winSize());
    std::vector<std::pair<std::pair<int, int>, Color4B>> holeMiddles;
    for (int step = 1; step <= MonkeyActivityGuide::kSteps; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(guide());
        ASSERT_EQ(guide()->shownStep(), step);
        const auto cover = std::dynamic_pointer_cast<platform::Sprite>(guide()->cover());
        ASSERT_TRUE(cover && cover->texture() && cover->texture()->pixels());
        EXPECT_EQ(worldBox(*cover), (Rect{{0, 0}, platform::Director::shared().winSize()}));
        const platform::Image& pixels = *cover->texture()->pixels();
        const Rect area = worldBox(*guide()->member("layer_color" + std::to_string(step)));
        // An empty area would leave no inside to check.
        ASSERT_GT(area.size.width * area.size.height, 0);
        int clear = 0;
        int wrong = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Pixels are judged by their centres. Image rows run down while world y runs up,
                // so y is flipped: at a height of 100, row 0 lies at 99.5 and row 99 at 0.5.
                const double wx = x + 0.5;
                const double wy = height - (y + 0.5);
                const Color4B p = pixels.pixel(x, y);
                // The area shrunk by one unit must be clear, and what lies outside the area grown
                // by one must be dark. With a left edge at 10, column 11 (centre 11.5) has to be
                // clear and column 8 (8.5) dark, while columns 9 and 10 are not judged.
                if (wx > area.minX() + 1 && wx < area.maxX() - 1 && wy > area.minY() + 1 &&
                    wy < area.maxY() - 1) {
                    clear += p.a == 0 ? 1 : 0;
                    wrong += p.a == 0 ? 0 : 1;
                } else if (!area.containsPoint({wx, wy}) &&
                           !Rect{{area.minX() - 1, area.minY() - 1},
                                 {area.size.width + 2, area.size.height + 2}}
                                .containsPoint({wx, wy})) {
                    // 70 % of 255 is 178.5, rounded up to 179.
                    wrong += p == Color4B{0, 0, 0, 179} ? 0 : 1;
                }
            }
        }
        // Without this, an area with no pixel inside the picture could pass with nothing wrong and
        // nothing clear.
        EXPECT_GT(clear, 0);
        EXPECT_EQ(wrong, 0);
        const std::pair middle{static_cast<int>(area.minX() + area.size.width / 2),
                               static_cast<int>(height - (area.minY() + area.size.height / 2))};
        // The colour is taken while the guide still lies over the screen, and compared after the
        // last press has closed it.
        holeMiddles.emplace_back(middle, screen().pixel(middle.first, middle.second));
        if (step == 3) {
            for (const char* button : {"btn_help", "btn_record"}) {
                const Rect box = worldBox(*main->member(button));
                EXPECT_EQ(box.minX(), area.minX()) << button;
                EXPECT_EQ(box.maxX(), area.maxX()) << button;
                EXPECT_TRUE(box.minY() >= area.minY() && box.maxY() <= area.maxY()) << button;
            }
            // The area ends exactly at the two buttons' outer edges: its bottom is the record
            // button's and its top the help button's.
            EXPECT_EQ(area.minY(), worldBox(*main->member("btn_record")).minY());
            EXPECT_EQ(area.maxY(), worldBox(*main->member("btn_help")).maxY());
        }
        press();
    }
    ASSERT_EQ(guide(), nullptr);
    frames(2);
    for (const auto& [at, shown] : holeMiddles) {
        EXPECT_EQ(screen().pixel(at.first, at.second), shown) << at.first << ", " << at.second;
    }
}

TEST_F(MonkeyGuideTest, TheDisclaimersConfirmAndBackKeyCloseItWithAClick) {
    // The guide from SetUp has to go first; its back key adds no click, so the counts below belong
    // to the disclaimer alone.
    guide()->onPressKeyBack();
    frames(2);
    const auto open = [this] {
        mainView()->call("onPressDisclaimer");
        return waitForPopup("MonkeyActivityDisclaimer");
    };
    ASSERT_TRUE(open());
    const auto page = lobby().monkeyActivityDisclaimer;
    ASSERT_TRUE(page);
    tap(*page->view->member("btn_confirm"));
    // A second tap before the clock moves must not close or click again. The page is held in a
    // local, so the button can still be reached after the first tap.
    tap(*page->view->member("btn_confirm"));
    clock_.advance(0.2);
    frames(2);
    EXPECT_EQ(popup("MonkeyActivityDisclaimer"), nullptr);
    EXPECT_FALSE(lobby().monkeyActivityDisclaimer);
    EXPECT_EQ(clicks(), 1u) << "one close, one click";

    ASSERT_TRUE(open());
    popup("MonkeyActivityDisclaimer")->view->onPressKeyBack();
    clock_.advance(0.2);
    frames(2);
    EXPECT_EQ(popup("MonkeyActivityDisclaimer"), nullptr);
    // One click from the confirm button earlier and one from the back key.
    EXPECT_EQ(clicks(), 2u);
}

}  // namespace
