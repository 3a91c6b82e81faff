/*
 * Runs the two coin animations of gBaseLogic, coin_drop and coin_drop_back, on a virtual clock and
 * compares the coins with exact times and places. The fixture installs a recording audio engine
 * and shows a page, and the animation puts its coins in a container that container() finds at the
 * end of that page's scene. The timed tests step with frame(), which moves the clock, elapsed_ and
 * soundTimes_ together, so an animation has to be started before the first frame() for its times
 * to hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "CoreFixture.h"
#include "buildGlobals/config.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Files.h"
#include "qorFW/BasePage.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/init.h"

namespace {

using platform::AudioAction;

constexpr double kFrame = 0.01;
// One frame either way: the virtual clock moves in whole frames.
constexpr double kSlack = kFrame + 1e-9;

class CoinAnimationTest : public core_tests::CoreFixture {
  protected:
    CoinAnimationTest() {
        previousAudio_ = platform::AudioEngine::install(audio_);
        platform::Files::shared().makeFolder(resources_ + "/sounds");
        writeResource("sounds/laba_drop.mp3", "");
        makeController();
        app::CONFIG_USE_SOUND = true;
        page_ = showScenePage("GameScene");
    }
    ~CoinAnimationTest() override { platform::AudioEngine::install(previousAudio_); }

    // The container the animation added to the page's scene.
    std::shared_ptr<platform::Node> container() const {
        // Takes the last child, so call it right after starting the animation, before anything
        // else joins the scene. The page's scene must still be alive.
        const auto scene = page_->scene.lock();
        return scene->children().back();
    }

    // Times of the drop sound's plays since the start, at frame resolution.
    void frame() {
        clock_.frame(kFrame);
        elapsed_ += kFrame;
        // Adds at most one entry a frame. Two plays in the same frame would show as two entries
        // one frame apart.
        if (audio_->recordsOf(AudioAction::PlayEffect).size() > soundTimes_.size()) {
            soundTimes_.push_back(elapsed_);
        }
    }

    std::shared_ptr<platform::RecordingAudioEngine> audio_ =
        std::make_shared<platform::RecordingAudioEngine>();
    std::shared_ptr<platform::AudioEngine> previousAudio_;
    std::shared_ptr<qorFW::BasePage> page_;
    double elapsed_ = 0;
    std::vector<double> soundTimes_;
};

TEST_F(CoinAnimationTest, TheShowerDropsThirtyCoinsEachOnItsOwnTime) {
    int called = 0;
    gBaseLogic->coin_drop([&called] { ++called; });
    const auto coins = container();
    ASSERT_EQ(coins->childrenCount(), 30u);

    const auto& display = qorFW::display;
    // With a height of 720 and a cx of 640, base is 720 + 40 = 760 and the start heights run from
    // 760 to 1120.
    const double base = display.height + (display.height - display.cx) / 2;
    struct Coin {
        std::shared_ptr<platform::Node> node;
        double startY = 0;
        double shownAt = -1;
        double removedAt = -1;
    };
    // Holding the nodes here keeps a coin readable after the animation has removed it from its
    // parent. Duplicate tags would fall into one entry, so 30 entries from 1 to 30 mean that no
    // number is missing or used twice.
    std::map<int, Coin> byTag;
    for (const auto& node : coins->children()) {
        EXPECT_FALSE(node->isVisible());
        EXPECT_GE(node->position().y, base);
        EXPECT_LE(node->position().y, base + display.height / 2);
        EXPECT_LE(std::abs(node->position().x - display.cx), 0.45 * display.width);
        byTag[node->tag()] = Coin{node, node->position().y};
    }
    ASSERT_EQ(byTag.size(), 30u);
    EXPECT_EQ(byTag.begin()->first, 1);
    EXPECT_EQ(byTag.rbegin()->first, 30);

    // Long enough for the slowest coin: with a height of 720 and a start at 1120, the 1.0 s wait,
    // the fall of 2.18 s and the last 0.1 s end near 3.3 s.
    while (elapsed_ < 5) {
        frame();
        for (auto& [tag, coin] : byTag) {
            if (coin.shownAt < 0 && coin.node->isVisible()) {
                coin.shownAt = elapsed_;
            }
            if (coin.removedAt < 0 && coin.node->parent() == nullptr) {
                coin.removedAt = elapsed_;
            }
        }
    }
    for (const auto& [tag, coin] : byTag) {
        SCOPED_TRACE(tag);
        // Shown after a wait of 0.1 to 1.0 s in steps of 0.1 s.
        const double wait = std::round(coin.shownAt * 10) / 10;
        EXPECT_NEAR(coin.shownAt, wait, kSlack);
        EXPECT_GE(wait, 0.1 - 1e-9);
        EXPECT_LE(wait, 1.0 + 1e-9);
        // Falls in (start y / H) x 1.4 s, then waits 0.1 s.
        const double fall = coin.startY / display.height * 1.4;
        // Both times are read at frame ends, so each may be a frame off and the slack doubles.
        // From y 1080 at height 720 the fall takes 1.5 x 1.4 = 2.1 s, and the coin goes 2.2 s
        // after it showed.
        EXPECT_NEAR(coin.removedAt - coin.shownAt, fall + 0.1, 2 * kSlack);
        EXPECT_NEAR(coin.node->position().y, -10, 1e-9);
    }
    EXPECT_EQ(called, 30);
    EXPECT_EQ(coins->childrenCount(), 0u);
    ASSERT_EQ(soundTimes_.size(), 1u);
    EXPECT_NEAR(soundTimes_[0], 0.6, kSlack);
}

TEST_F(CoinAnimationTest, TheShowerSpinsWithFiveCachedAnimations) {
    gBaseLogic->coin_drop();
    auto& cache = platform::Director::shared().animationCache();
    for (int k = 1; k <= 5; ++k) {
        const auto animation = cache.animationByName("jinbi_rotate_" + std::to_string(k));
        ASSERT_TRUE(animation) << k;
        EXPECT_EQ(animation->frames().size(), 6u);
        EXPECT_DOUBLE_EQ(animation->delayPerUnit(), 0.1);
    }
    // A second shower takes them from the cache.
    const auto first = cache.animationByName("jinbi_rotate_3");
    gBaseLogic->coin_drop();
    EXPECT_EQ(cache.animationByName("jinbi_rotate_3"), first);
}

TEST_F(CoinAnimationTest, TheFallFromFixedPlacesLandsTogetherAndReportsOnce) {
    int called = 0;
    gBaseLogic->coin_drop_back([&called] { ++called; });
    const auto coins = container();
    ASSERT_EQ(coins->childrenCount(), 13u);
    const auto& display = qorFW::display;
    const auto first = coins->childByTag(1);
    const auto last = coins->childByTag(13);
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(first->isVisible());
    EXPECT_DOUBLE_EQ(first->position().x, display.cx + 105);
    EXPECT_DOUBLE_EQ(first->position().y, display.cy + 40);
    EXPECT_DOUBLE_EQ(last->position().x, display.cx + 65);
    EXPECT_DOUBLE_EQ(last->position().y, display.cy + 430);

    // This stops at about 0.99 s and the next loop at about 1.02 s, so the landing at 1.0 s falls
    // between the two.
    while (elapsed_ < 1.0 - kSlack) {
        frame();
    }
    EXPECT_EQ(coins->childrenCount(), 13u);
    while (elapsed_ < 1.0 + kSlack) {
        frame();
    }
    for (const auto& coin : coins->children()) {
        EXPECT_NEAR(coin->position().y, -50, 1e-9);
    }
    while (elapsed_ < 1.2 - kSlack) {
        frame();
    }
    EXPECT_EQ(called, 0);
    EXPECT_EQ(coins->childrenCount(), 13u);
    while (elapsed_ < 3) {
        frame();
    }
    EXPECT_EQ(called, 1);
    EXPECT_EQ(coins->childrenCount(), 0u);
    ASSERT_EQ(soundTimes_.size(), 1u);
    EXPECT_NEAR(soundTimes_[0], 0.2, kSlack);
}

TEST_F(CoinAnimationTest, CoinsEndWithTheirScene) {
    gBaseLogic->coin_drop([] { ADD_FAILURE() << "a coin of a scene that went"; });
    // Weak, since a shared pointer here would itself keep the container alive and expired() would
    // fail.
    const std::weak_ptr<platform::Node> coins = container();
    showScenePage("NextScene");
    page_.reset();
    // Longer than a whole shower, so a coin that outlived its scene would have reached the failing
    // callback.
    clock_.advance(5);
    EXPECT_TRUE(coins.expired());
}

}  // namespace
