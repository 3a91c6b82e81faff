// The login-award turntable hosted on a view of the test, on the virtual clock: where the
// pointer comes to rest with and without an early stop, the coin flight and the way into the
// lobby.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/DailyLoginReward.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::DailyLoginReward;

// Stands in for the source of the player's award, with its data open to the test. The data stays
// an empty Value until grant() fills it.
class Granted : public DailyLoginReward::AwardSource {
  public:
    Value data;
    Value getAwardData() const override { return data; }
};

// Segment k is worth k * 1000, except that the fourth has index_ 3 and so is not coins. The result
// counts from 1, as the segments do.
Value segments(int result) {
    Value items = Value::table();
    for (int k = 1; k <= 6; ++k) {
        items.push(nested({{"index_", k == 4 ? 3 : 0}, {"num_", k * 1000}}));
    }
    return nested({{"all_items_", items}, {"result_index_", result}});
}

class Turntable : public LobbyTest {
  protected:
    // The host needs a root node before make() runs, because the wheel hangs its own root under
    // it.
    Turntable() {
        session();
        enterLobbyScene();
        host_->rootNode = platform::Node::create();
    }
    // The manager is global and one test installs its own, so it is cleared here to keep it from
    // reaching the next test.
    ~Turntable() override { qor::miniGameManager.reset(); }

    std::shared_ptr<DailyLoginReward> make(int result) {
        return DailyLoginReward::create(host_, granted_,
                                        nested({{"pos", nested({{"x", 320}, {"y", 568}})},
                                                {"loginAwardData", segments(result)}}));
    }
    // One entry with index_ 0, meaning coins. The flight depends on this amount matching that of
    // the chosen segment.
    void grant(int amount) {
        granted_->data =
            nested({{"all_items_", Value::array({nested({{"index_", 0}, {"num_", amount}})})}});
    }
    // Runs frames of 10 ms until the condition holds; false after `seconds`.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        // The condition is checked before each frame, so one that already holds costs no time and
        // the state is seen at the first frame where it becomes true.
        for (double t = 0; t < seconds; t += 0.01) {
            if (done()) {
                return true;
            }
            clock_.frame(0.01);
        }
        return done();
    }
    // The rotation adds up over the turns and is not brought back below 360, which lets the tests
    // count whole turns.
    static double pointer(const DailyLoginReward& wheel) {
        return wheel.member("spt_curHigh")->rotation();
    }
    static bool entered(const DailyLoginReward& wheel) {
        return wheel.member("nodeEnterGame")->isVisible();
    }
    static std::string counter(const DailyLoginReward& wheel) {
        return wheel.memberAs<platform::Label>("lbl_rewardNum")->string();
    }

    std::shared_ptr<qorFW::BaseView> host_ =
        std::make_shared<qorFW::BaseView>("TurntableHost", "moduleMarvessaLobby", Value());
    std::shared_ptr<Granted> granted_ = std::make_shared<Granted>();
};

TEST_F(Turntable, TheIdleWheelShowsTheCoinAmountsOfItsSegments) {
    const auto wheel = make(1);
    ASSERT_TRUE(wheel->root());
    EXPECT_EQ(wheel->root()->parent(), host_->rootNode.get());
    EXPECT_EQ(wheel->memberAs<platform::Label>("lbl_money_2")->string(), "2000");
    EXPECT_EQ(wheel->memberAs<platform::Label>("lbl_money_4")->string(), "1000")
        << "a segment that is not coins keeps the layout's text";
    EXPECT_FALSE(wheel->member("spt_curHigh")->isVisible());
    EXPECT_FALSE(entered(*wheel));
}

// Five full turns come to 1800, and each segment after the first adds 60: segment 6 rests at 1800
// + 5 * 60 = 2100.
TEST_F(Turntable, ThePointerRestsOnTheChosenSegment) {
    struct Case {
        int result;
        double rest;
    } const cases[] = {{1, 1800}, {6, 2100}};
    for (const auto& c : cases) {
        const auto wheel = make(c.result);
        wheel->onPressStart();
        ASSERT_TRUE(runUntil([&] { return entered(*wheel); })) << c.result;
        EXPECT_EQ(pointer(*wheel), c.rest) << c.result;
        EXPECT_EQ(std::fmod(pointer(*wheel), 360.0), 60.0 * (c.result - 1));
    }
}

// Segment 3 lies 120 past a full turn. Stopped at 360, the pointer is already on a full turn, so
// the slow steps are 360, 420 and 480. Stopped at 480, it first runs on to 720 and then rests at
// 840.
TEST_F(Turntable, AnEarlyStopFinishesTheTurnBeforeTheSlowSteps) {
    struct Case {
        int fastShown;
        double shownAtStop;
        double firstSlow;
    } const cases[] = {{7, 360, 360}, {9, 480, 720}};
    for (const auto& c : cases) {
        const auto wheel = make(3);
        wheel->onPressStart();
        // While the wheel spins, currRotate is one step of 60 ahead of the angle shown, and the
        // stop takes that step back. The wait is therefore for 420 where 360 is expected after the
        // press.
        const double next = c.shownAtStop + 60;
        ASSERT_TRUE(runUntil([&] { return wheel->rotateData().currRotate == next; }));
        wheel->onPressStop();
        EXPECT_FALSE(wheel->memberAs<platform::ControlButton>("btnStop")->isEnabled());
        EXPECT_EQ(wheel->rotateData().currRotate, c.shownAtStop);
        ASSERT_TRUE(runUntil([&] { return entered(*wheel); }));
        EXPECT_EQ(pointer(*wheel), c.firstSlow + 120) << "three slow steps from " << c.firstSlow;
    }
}

// Segment 2 is worth 2000, so a grant of 999 does not match it. The way in must open within two
// seconds and without a coin ever being added.
TEST_F(Turntable, AGrantedAmountOtherThanTheSegmentsSkipsTheFlight) {
    grant(999);
    const auto wheel = make(2);
    wheel->onPressStart();
    wheel->onPressStop();
    ASSERT_TRUE(runUntil([&] { return entered(*wheel); }, 2));
    EXPECT_FALSE(wheel->root()->childByName("coin_1"));
}

// The grant equals segment 2, so the coins fly. The counter passes 50 and, eight steps later, 450,
// with the way in still closed; it opens in the same frame that shows the full 2000.
TEST_F(Turntable, TheCoinsCountUpByFiftyAndTheLastShowsTheAmount) {
    grant(2000);
    const auto wheel = make(2);
    wheel->onPressStart();
    wheel->onPressStop();
    ASSERT_TRUE(runUntil([&] { return wheel->root()->childByName("coin_1") != nullptr; }));
    EXPECT_FALSE(entered(*wheel));
    ASSERT_TRUE(runUntil([&] { return counter(*wheel) == "50"; }));
    ASSERT_TRUE(runUntil([&] { return counter(*wheel) == "450"; }));
    EXPECT_FALSE(entered(*wheel));
    ASSERT_TRUE(runUntil([&] { return counter(*wheel) == "2000"; }));
    EXPECT_TRUE(entered(*wheel));
}

TEST_F(Turntable, EnteringGoesToTheLobbyOrAsksToRetry) {
    const auto wheel = make(1);
    wheel->onPressEnterGame();
    frames(2);
    EXPECT_TRUE(lobby().isRetryGetMiniGameConfig);
    EXPECT_TRUE(popup("LobbyCommonPopupLayer"));

    // Popup and flag are cleared so that what is checked after the second press can only come from
    // that press.
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    lobby().isRetryGetMiniGameConfig = false;
    frames(2);

    qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    // With an entry for game 108 in the configuration, the same press leads into the lobby instead
    // of asking for a retry.
    qor::miniGameManager->miniGameCfg.set(Value(108), nested({{"game_id", 108}}));
    // The constructor has already entered the lobby scene, so it is dropped here; the one found
    // below must be newly made.
    lobby().lobbyScene.reset();
    wheel->onPressEnterGame();
    frames(3);
    EXPECT_TRUE(lobby().lobbyScene && lobby().lobbyScene->view);
    EXPECT_FALSE(lobby().isRetryGetMiniGameConfig);
}

}  // namespace
}  // namespace lobby_tests
