// The login reward popup as the lobby logic opens it: its cards by the award record and the
// days answer, the forest-VIP hint, the claim and its closing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/LoginRewardCards.h"
#include "moduleMarvessaLobby/views/DengLuJiangLiLayer.h"
#include "moduleMarvessaLobby/views/LoginRewardCard.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::DengLuJiangLiLayer;
using moduleMarvessaLobby::LoginRewardCard;
using Cards = moduleMarvessaLobby::LoginRewardCards;
using State = Cards::State;
using Hint = Cards::Hint;

// Writes one digit per card, from day 1 on. By the table below, 0 marks a day already collected, 1
// a day to claim now and 2 a day still to come.
std::string states(int count, int today, std::optional<int> days) {
    std::string text;
    for (int day = 1; day <= count; ++day) {
        text += std::to_string(static_cast<int>(Cards::stateOf(day, today, days)));
    }
    return text;
}

TEST(LoginRewardRules, TheCardStatesByTodayAndTheDaysAnswer) {
    struct Case {
        int today;
        std::optional<int> days;
        const char* states;
    } const cases[] = {
        {0, 3, "0002222"},
        {0, std::nullopt, "0222222"},
        {3, std::nullopt, "0012222"},
        {1, std::nullopt, "1222222"},
        {7, std::nullopt, "0000001"},
        {9, std::nullopt, "00000011"},
    };
    for (const auto& c : cases) {
        const int count = c.today == 9 ? 8 : 7;
        EXPECT_EQ(states(count, c.today, c.days), c.states) << "today " << c.today;
    }
}

// On award day 1 a counter of 0 or 1 gives the first hint, and on day 2 a counter of 1 gives the
// second. With today 0 the counter decides alone: 1 gives the first hint, 2 the second and 0 none.
// A VIP player gets no hint, shown with the values 1 and 0 that give a non-VIP player the first
// one.
TEST(LoginRewardRules, TheForestVipHintByTodayAndTheCounter) {
    struct Case {
        bool vip;
        int today;
        int counter;
        Hint hint;
    } const cases[] = {
        {false, 0, 1, Hint::First}, {false, 0, 2, Hint::Second}, {false, 1, 0, Hint::First},
        {false, 1, 1, Hint::First}, {false, 2, 1, Hint::Second}, {false, 1, 2, Hint::None},
        {false, 2, 2, Hint::None},  {false, 3, 1, Hint::None},   {false, 0, 0, Hint::None},
        {true, 1, 0, Hint::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cards::forestHint(c.vip, c.today, c.counter), c.hint)
            << c.vip << " " << c.today << " " << c.counter;
    }
}

TEST(LoginRewardRules, PlacesTitlesAndLooks) {
    const platform::Size area{600, 460};
    EXPECT_DOUBLE_EQ(Cards::place(1, area).x, 80);
    // Day 1 lies 80 below the height of the area, 460 - 80 = 380.
    EXPECT_DOUBLE_EQ(Cards::place(1, area).y, 380);
    EXPECT_DOUBLE_EQ(Cards::place(5, area).x, 126.5);
    EXPECT_DOUBLE_EQ(Cards::place(7, area).y, 120);
    // An eighth card is placed at x 650, outside the 600 wide area.
    EXPECT_DOUBLE_EQ(Cards::place(8, area).x, 650);
    EXPECT_DOUBLE_EQ(Cards::place(8, area).y, 200);
    EXPECT_EQ(Cards::title(3, 7), "第3天");
    // The last card of the row reads "more" and not its day number; the title therefore needs the
    // card count as well as the day.
    EXPECT_EQ(Cards::title(7, 7), "更多");
    EXPECT_EQ(Cards::background(1), "");
    EXPECT_EQ(Cards::background(6), "images/DaysLoginAward/login_7daysAward_coinbg3.png");
    EXPECT_TRUE(Cards::mirrored(7));
    // The same day has two coin pictures: the first hint swaps the coin of day 2 for the hint
    // coin.
    EXPECT_EQ(Cards::coinPicture(2, Hint::First), Cards::kHintCoin);
    EXPECT_EQ(Cards::coinPicture(2, Hint::None),
              "images/DaysLoginAward/login_7daysAward_coin_2.png");
}

// Day i pays i * 2000, so day 7 pays 14000, the amount the claim test reads from the last card.
Value week() {
    Value days = Value::table();
    for (int i = 1; i <= 7; ++i) {
        days.push(nested({{"login_days_", i}, {"money_", i * 2000}}));
    }
    return days;
}

class LoginReward : public LobbyTest {
  protected:
    // The starting point is a non-VIP player on award day 3 with a stored day counter of 5. Tests
    // about the hint overwrite the counter and the award day.
    LoginReward() {
        session();
        enterLobbyScene();
        award(3);
        lobby().userData["ply_vip_"] = nested({{"status_", 0}, {"login_award_", 500}});
        platform::Preferences::shared().setInteger(std::string(kGuid) + "_days", 5);
    }
    // The peer's ticket answer carries an award record of its own, with today 0 and no awards. A
    // test that logs in therefore calls this again after the login.
    void award(int today) {
        lobby().userData["ply_login_award2_"] =
            nested({{"today_", today}, {"login_award_", week()}});
    }
    // Gives nullptr when the lobby logic declined to open the popup, which the flag test relies
    // on.
    std::shared_ptr<DengLuJiangLiLayer> open() {
        lobby().showDengLuJiangLiLayer();
        frames(2);
        return view();
    }
    std::shared_ptr<DengLuJiangLiLayer> view() const {
        const auto page = popup(DengLuJiangLiLayer::kPageName);
        // nullptr stands for a closed popup, so the tests check closing with this call.
        return page ? std::dynamic_pointer_cast<DengLuJiangLiLayer>(page->view) : nullptr;
    }
    // Per card: s stamped, t turning light, . neither.
    static std::string looks(const DengLuJiangLiLayer& shown) {
        std::string text;
        for (const auto& card : shown.cards()) {
            const auto holder = card->member("haveReceive");
            const auto light = holder ? holder->childByName("light") : nullptr;
            // The stamp is asked for first, so a stamped card counts as collected whatever its
            // light does. The light counts only while an action runs on it; its mere presence
            // leaves the card a dot.
            if (holder && holder->childByName("stamp")) {
                text += 's';
            } else if (light && light->numberOfRunningActions() > 0) {
                text += 't';
            } else {
                text += '.';
            }
        }
        return text;
    }
    static std::string title(const DengLuJiangLiLayer& shown) {
        return shown.memberAs<platform::ControlButton>("btn_RecAward")
            ->titleForState(platform::ControlState::Normal);
    }
};

TEST_F(LoginReward, DayThreeOfAWeekIsClaimedOnceAndTheChainGoesOn) {
    login();
    // Restores day 3 after the login, before the popup reads the record.
    award(3);
    // Marks the popup as due in the chain of popups, so that the check at the end sees it change
    // from 1 to 0.
    lobby().popupType_layer["isShowDengLuJiangLi"] = 1;
    const auto shown = open();
    ASSERT_TRUE(shown);
    // Days 1 and 2 are stamped, day 3 is lit for claiming and four days are still ahead.
    EXPECT_EQ(looks(*shown), "sst....");
    EXPECT_EQ(title(*shown), DengLuJiangLiLayer::kClaimTitle);
    const auto& seventh = shown->cards().back();
    EXPECT_EQ(seventh->memberAs<platform::Label>("labelTitle1")->string(), "更多");
    EXPECT_EQ(seventh->memberAs<platform::Label>("labelMoney1")->string(), "14000");
    shown->onPressRecAward();
    // The second press must not send a second claim, which the count of 1 below proves.
    shown->onPressRecAward();
    ASSERT_TRUE(waitForRequest("pt_cl_get_continuous_game_award_req"));
    frames(3);
    EXPECT_EQ(peer_.count("pt_cl_get_continuous_game_award_req"), 1u);
    EXPECT_FALSE(view());
    EXPECT_FALSE(lobby().DengLuJiangLiLayer);
    EXPECT_EQ(lobby().popupType_layer["isShowDengLuJiangLi"], Value(0));
}

TEST_F(LoginReward, AClaimedDayWaitsForTheDaysAnswerAndSendsNoClaim) {
    // Registered before the popup opens, since with today 0 the popup asks for the number of days.
    peer_.onRequest("pt_cl_get_user_already_login_days_req",
                    {record("pt_lc_get_user_already_login_days_ack", {{"days_", 3}})});
    login();
    award(0);
    const auto shown = open();
    ASSERT_TRUE(shown);
    // The cards are not there when the popup opens: they are built once the days answer has come
    // in.
    ASSERT_TRUE(waitFor([&shown] { return !shown->cards().empty(); }, "the cards"));
    EXPECT_EQ(looks(*shown), "sss....");
    EXPECT_EQ(title(*shown), DengLuJiangLiLayer::kTomorrowTitle);
    shown->onPressRecAward();
    // Gives a wrongly sent claim time to reach the peer before it is counted as 0.
    frames(3);
    EXPECT_EQ(peer_.count("pt_cl_get_continuous_game_award_req"), 0u);
    EXPECT_FALSE(view());
}

TEST_F(LoginReward, AVipPlayersTodayCardShowsTheExtraAndNoHint) {
    lobby().userData["ply_vip_"] = nested({{"status_", 1}, {"login_award_", 500}});
    // Day 1 with counter 0 would show a non-VIP player the first hint, so its absence here is due
    // to the VIP status.
    platform::Preferences::shared().setInteger(std::string(kGuid) + "_days", 0);
    award(1);
    const auto shown = open();
    ASSERT_TRUE(shown);
    const auto extra = shown->cards().front()->memberAs<platform::Label>("labelMoneyVip1");
    EXPECT_TRUE(extra->isVisible());
    EXPECT_EQ(extra->string(), "VIP+500");
    EXPECT_FALSE(shown->member("spt_VIPTxt1")->isVisible());
}

TEST_F(LoginReward, ANewPlayerSeesTheFirstForestHintAndTheSecondDaysHintCoin) {
    platform::Preferences::shared().setInteger(std::string(kGuid) + "_days", 0);
    award(1);
    const auto shown = open();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->member("spt_VIPTxt1")->isVisible());
    EXPECT_FALSE(shown->member("spt_VIPTxt2")->isVisible());
    const auto coin = std::dynamic_pointer_cast<platform::Sprite>(
        shown->cards()[1]->member("haveReceive")->childByName("coin"));
    EXPECT_EQ(coin->pictureName(), Cards::kHintCoin);
}

TEST_F(LoginReward, ReviewOrTheFlagOffShowsNothingAndTheChainGoesOn) {
    for (const auto& [flag, on] : {std::pair{"ios_review", true}, {"open7dayAward", false}}) {
        gBaseLogic->KDPluginManager->distributions.set(flag, on);
        // Set again in each pass, because the popup that does not open must still clear its place
        // in the chain or the following popups would wait.
        lobby().popupType_layer["isShowDengLuJiangLi"] = 1;
        EXPECT_FALSE(open()) << flag;
        EXPECT_EQ(lobby().popupType_layer["isShowDengLuJiangLi"], Value(0)) << flag;
        // Puts the flag back, so that the second pass tests its own flag and not both together.
        gBaseLogic->KDPluginManager->distributions.set(flag, !on);
    }
}

TEST_F(LoginReward, ALostConnectionInTheLobbyClosesIt) {
    ASSERT_TRUE(open());
    // Set by hand, so that the loss is handled as one that happens in the lobby.
    gBaseLogic->currentState = Value(qorFW::BaseLogic::stateInLobby);
    lobby().onKickNet("断开", 1);
    frames(3);
    EXPECT_FALSE(view());
}

}  // namespace
}  // namespace lobby_tests
