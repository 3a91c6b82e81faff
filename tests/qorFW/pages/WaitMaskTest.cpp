/*
 * Covers the wait mask that the scene manager lays over a scene: its look, its texts, its hold on
 * touches, its cancel button and the moment it gives up by itself. The fixture shows a Lobby page,
 * blockUI() puts the mask on that page's scene, and the test clock is moved just short of and just
 * past a deadline. State is read from inBlockUI, from blockUILayer() and from the scene's
 * children, which can disagree after a scene change. Giving up removes the mask, writes a fixed
 * text to the log and opens a lobby pop-up.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "PagesFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"
#include "support/TempDir.h"

namespace pages_test {
namespace {

// The log text by which the tests recognise that a mask has given up.
constexpr const char* kGiveUp = "qorMessageBox: 请求服务器失败 网络错误";

// Keeps the shown page so that tests can reach its scene and root node; the scene itself is held
// by the page through a weak pointer and has to be locked first.
class WaitMaskTest : public PagesTest {
  public:
    void SetUp() override {
        PagesTest::SetUp();
        // The picture table has to be filled before a mask goes up, since the spinner and the
        // give-up times come from it. The lobby logic receives the pop-up shown on giving up.
        moduleMarvessaLobby::PicConfig::load();
        gBaseLogic->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
        page_ = showScene("Lobby");
        // Messages from showing the page are dropped, so the log checks concern the mask.
        log_.clear();
    }

    std::size_t masks() const {
        std::size_t count = 0;
        for (const auto& child : page_->scene.lock()->children()) {
            // Counts by tag over the direct children of the scene, so a second mask left behind
            // would show even though the manager refers to just one.
            count += child->tag() == qorFW::SceneManager::kBlockUITag ? 1 : 0;
        }
        return count;
    }

    // The texts of the labels of the mask.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        // With no mask up the layer is null and the result is an empty list.
        if (const auto mask = gBaseLogic->sceneManager->blockUILayer()) {
            for (const auto& child : mask->children()) {
                if (const auto* label = dynamic_cast<platform::Label*>(child.get())) {
                    found.push_back(label->string());
                }
            }
        }
        return found;
    }

    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(WaitMaskTest, GiveUpTimesFollowTheAnimationTable) {
    struct Case {
        const char* name;
        bool hasCancel;
        bool autoUnblock;
        double givesUpAt;  // 0: never
    };
    for (const auto& c : {Case{"plain", false, true, 7.4}, Case{"cancel panel", true, true, 5.0},
                          Case{"without give-up", false, false, 0},
                          Case{"panel without give-up", true, false, 0}}) {
        // The log is shared by all four cases; without clearing it, the give-up text of an earlier
        // case would fail the next one.
        log_.clear();
        qorFW::BlockUIOptions options;
        options.hasCancel = c.hasCancel;
        options.autoUnblock = c.autoUnblock;
        manager().blockUI(options);
        const double start = clock_.now();
        // A case that must not give up is watched for a full minute.
        const double until = c.givesUpAt > 0 ? c.givesUpAt : 60;
        // Stops 0.05 before the deadline and then moves 0.1, which puts the deadline in between.
        // For the plain mask that means still up at 7.35 and gone at 7.45.
        clock_.advance(until - 0.05, 0.05);
        EXPECT_TRUE(manager().inBlockUI) << c.name;
        EXPECT_FALSE(log_.contains(kGiveUp)) << c.name;
        clock_.advance(0.1, 0.05);
        if (c.givesUpAt > 0) {
            EXPECT_FALSE(manager().inBlockUI) << c.name;
            EXPECT_FALSE(manager().blockUILayer()) << c.name;
            EXPECT_EQ(masks(), 0U) << c.name;
            EXPECT_TRUE(log_.contains(kGiveUp)) << c.name;
            const auto popup = moduleMarvessaLobby::lobbyLogic()->lobbyCommonPopupLayer;
            ASSERT_TRUE(popup) << c.name;
            EXPECT_EQ(popup->initParam["msg"].asText(), "请求服务器失败") << c.name;
        } else {
            EXPECT_TRUE(manager().inBlockUI) << c.name;
            // This mask does not close by itself, so it is taken down here and the next case
            // starts without one.
            manager().unblockUI();
        }
        EXPECT_GT(clock_.now() - start, 0);
    }
}

TEST_F(WaitMaskTest, TwoCallsInARowLeaveOneMaskAndTheGiveUpCountsFromTheSecond) {
    manager().blockUI();
    clock_.advance(3);
    manager().blockUI();
    EXPECT_TRUE(log_.contains("---In Block UI already!"));
    EXPECT_EQ(masks(), 1U);
    // The first call would have given up at 7.4, but this moves the clock to 3 + 7.35 = 10.35 and
    // the mask must still stand. The second call therefore cancels the first deadline and starts a
    // new one.
    clock_.advance(7.35, 0.05);
    EXPECT_TRUE(manager().inBlockUI);
    EXPECT_FALSE(log_.contains(kGiveUp));
    clock_.advance(0.1, 0.05);
    EXPECT_FALSE(manager().inBlockUI);
    EXPECT_TRUE(log_.contains(kGiveUp));
}

TEST_F(WaitMaskTest, UnblockBeforeTheGiveUpShowsNothing) {
    manager().blockUI();
    clock_.advance(5);
    manager().unblockUI();
    EXPECT_FALSE(manager().inBlockUI);
    EXPECT_EQ(masks(), 0U);
    // Goes on to 15 in total, well past 7.4, to show that the pending give-up was dropped together
    // with the mask.
    clock_.advance(10);
    EXPECT_FALSE(log_.contains(kGiveUp));
    EXPECT_TRUE(log_.contains("THANKS TO UNBlock ME!!!"));
}

TEST_F(WaitMaskTest, ThePlainMaskIsADarkLayerWithTheWaitTextAndSpinner) {
    manager().blockUI();
    EXPECT_TRUE(log_.contains("Who Block ME!!!"));
    const auto mask = manager().blockUILayer();
    ASSERT_TRUE(mask);
    const auto* layer = dynamic_cast<platform::LayerColor*>(mask.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->colorRGBA().a, 130);
    EXPECT_EQ(mask->zOrder(), 1000);
    EXPECT_EQ(mask->parent(), page_->scene.lock().get());
    EXPECT_EQ(texts(), std::vector<std::string>{"请稍候..."});
    const platform::Node* spinner = nullptr;
    for (const auto& child : mask->children()) {
        if (dynamic_cast<platform::Sprite*>(child.get()) != nullptr) {
            spinner = child.get();
        }
    }
    ASSERT_NE(spinner, nullptr);
    // Horizontally centred and 40 above the middle of a 640 x 1136 screen. The width of 100 below
    // is that of one blockUI frame, not of the whole sheet.
    EXPECT_EQ(spinner->position(), (platform::Vec2{320, 568 + 40}));
    EXPECT_EQ(spinner->contentSize().width, 100);
}

TEST_F(WaitMaskTest, TextsOfThePanelAndAGivenMessage) {
    qorFW::BlockUIOptions panel;
    panel.hasCancel = true;
    manager().blockUI(panel);
    // The panel without a message still has its label, holding a single space.
    EXPECT_EQ(texts(), std::vector<std::string>{" "});
    qorFW::BlockUIOptions message;
    message.msg = "正在获取游戏配置...";
    // Called while the panel is still up: the new text must replace the old one, not join it.
    manager().blockUI(message);
    EXPECT_EQ(texts(), std::vector<std::string>{"正在获取游戏配置..."});
}

TEST_F(WaitMaskTest, TheMaskSwallowsEveryTouch) {
    bool below = false;
    auto under = platform::Node::create();
    under->setContentSize({640, 1136});
    under->setTouchHandler([&below](platform::TouchPhase, const platform::Vec2&) {
        below = true;
        return true;
    });
    // The high order of 5000 counts among the children of the page's root. The mask is a child of
    // the scene, so it still covers this node.
    page_->view->rootNode->addChild(under, 5000);
    manager().blockUI();
    touch(100, 100);
    EXPECT_FALSE(below);
    manager().unblockUI();
    // The same touch as before now arrives, which proves that the mask, and not a wrong position,
    // held it back.
    touch(100, 100);
    EXPECT_TRUE(below);
}

TEST_F(WaitMaskTest, WithoutAScenePageNothingIsPutUp) {
    // A fresh BaseLogic has shown no page, so there is no scene to carry the mask. The call logs
    // this and leaves the flag down.
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->sceneManager->blockUI();
    EXPECT_TRUE(log_.contains("Don't get running Scene!!!!!!"));
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
}

TEST_F(WaitMaskTest, UnblockWithNothingUpIsHarmless) {
    // With no mask to remove, both calls just log a message and the flag stays false.
    manager().unblockUI();
    manager().unblockUI();
    EXPECT_TRUE(log_.contains("Who do me the favor to have unblock this?"));
    EXPECT_FALSE(manager().inBlockUI);
}

TEST_F(WaitMaskTest, AMaskThatWentWithItsSceneIsForgottenAndReplaced) {
    manager().blockUI();
    // A weak pointer, so that the test does not keep the mask alive. It expires with the old
    // scene, which means the manager must not hold an owning reference either.
    const std::weak_ptr<platform::Node> old = manager().blockUILayer();
    const auto next = showScene("Next");
    EXPECT_TRUE(old.expired());
    // The flag outlives the mask: after a scene change inBlockUI alone does not tell whether a
    // layer exists. The next blockUI() has to notice this and build a mask in the new scene.
    EXPECT_TRUE(manager().inBlockUI);
    manager().blockUI();
    const auto mask = manager().blockUILayer();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), next->scene.lock().get());
    EXPECT_FALSE(log_.contains("WTF"));
}

TEST_F(WaitMaskTest, TheMaskGoesToTheSceneItIsGiven) {
    auto other = platform::Scene::create("Other");
    qorFW::BlockUIOptions options;
    // A scene given in the options takes precedence over the running one; this one is not shown at
    // all.
    options.scene = other;
    manager().blockUI(options);
    EXPECT_EQ(manager().blockUILayer()->parent(), other.get());
}

TEST_F(WaitMaskTest, WaitingAniCallsBackAfterSixLoopsOrRemovesItself) {
    const auto& root = page_->view->rootNode;
    int called = 0;
    // The last two arguments are the node's tag and a value handed through to the callback, here
    // 77 and 7.
    manager().waitingAni(
        root,
        [&called](const qor::Value& argument, platform::Node& node, platform::Sprite& sprite) {
            EXPECT_EQ(argument.asInteger(), 7);
            EXPECT_EQ(sprite.parent(), &node);
            ++called;
        },
        77, 7);
    // Without a callback the node takes itself off its parent when the loops are over. The
    // separate tag 78 lets the test look for this one alone.
    manager().waitingAni(root, nullptr, 78);
    // Both animations end between 5.55 and 5.65, so nothing may have happened yet.
    clock_.advance(5.55, 0.05);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(root->childByTag(78));
    clock_.advance(0.1, 0.05);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(root->childByTag(78));
}

TEST_F(WaitMaskTest, TheCancelButtonCallsBackWithTheClickSoundAndLeavesTheMaskUp) {
    testing_support::TempDir sounds;
    const std::string click = sounds.file("click.mp3");
    // Creates an empty file so that the path in the sound table exists; the recording engine just
    // notes which path is played.
    std::ofstream(click) << "";
    audio_sounds_table =
        qor::Value::record({{"sound", qor::Value::record({{"audio_menu", click}})}});
    const auto audio = std::make_shared<platform::RecordingAudioEngine>();
    // The engine goes in before the audio manager is created and initialised.
    platform::AudioEngine::install(audio);
    qor::baseAudio = std::make_shared<qorFW::AudioManager>();
    qor::baseAudio->init();
    int cancelled = 0;
    qorFW::BlockUIOptions options;
    options.hasCancel = true;
    // Rules out a give-up, so the mask can be gone only if the button itself removed it.
    options.autoUnblock = false;
    options.callback = [&cancelled] { ++cancelled; };
    manager().blockUI(options);
    // The panel (400 x 240) is centred; the button sits 95 and 70 points in from its top right.
    touch(320 - 200 + 400 - 95, 568 - 120 + 240 - 70);
    EXPECT_EQ(cancelled, 1);
    const auto plays = audio->recordsOf(platform::AudioAction::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, click);
    EXPECT_TRUE(manager().inBlockUI);
    // Lies left of the panel, whose left edge is at x = 120, so the count must stay at one.
    touch(100, 100);
    EXPECT_EQ(cancelled, 1);
    // Both are global and would otherwise reach into later tests. The manager goes first, while
    // the engine is still installed.
    qor::baseAudio.reset();
    platform::AudioEngine::install(nullptr);
}

TEST_F(WaitMaskTest, WithoutACallbackTheCancelButtonDoesNothing) {
    qorFW::BlockUIOptions options;
    options.hasCancel = true;
    manager().blockUI(options);
    // The middle of the cancel button: (425, 618), measured from the panel's top right corner at
    // (520, 688).
    touch(320 - 200 + 400 - 95, 568 - 120 + 240 - 70);
    EXPECT_TRUE(manager().inBlockUI);
    EXPECT_FALSE(log_.contains("audio_menu"));
}

}  // namespace
}  // namespace pages_test
