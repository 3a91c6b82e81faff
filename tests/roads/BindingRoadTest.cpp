// A phone binding as the player makes it, against the local services that keep it for the run:
// the password is masked as it is typed, and the screens after it see the binding.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/EditBox.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class BindingRoad : public RoadTest {
  protected:
    bool headerShows(const std::string& coins) {
        return waitFor([&] { return lobbyLabel("lblMoneyNum") == coins; }, "the coins " + coins);
    }
    // The common popup's text read and the popup closed by its confirm button.
    bool confirmMessage(const std::string& text) {
        const auto message = commonPopupSaying(text);
        return message && tapOn(*message, "confirm") && closed("LobbyCommonPopupLayer");
    }
    // The month card's claim, from the lobby.
    std::shared_ptr<qorFW::BasePage> claimMonthCard() {
        const auto card = walkInto({"btnMonthCard"}, "MonthCardLayer");
        return card && tapOn(*card, "btnReceive") ? card : nullptr;
    }
};

TEST_F(BindingRoad, ABindingIsKeptAndTheNextScreensSeeIt) {
    ASSERT_TRUE(reachLobbyAtRest());
    // Unbound, the month card's claim leads to the binding in its place.
    auto card = claimMonthCard();
    ASSERT_TRUE(card);
    auto binding = opened("BindingLayer");
    ASSERT_TRUE(binding);
    EXPECT_FALSE(popup("MonthCardLayer"));
    ASSERT_TRUE(tapOn(*binding, "btnClose"));
    ASSERT_TRUE(closed("BindingLayer"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the month card"));

    binding = walkInto({"btnSetting", "btnBinding"}, "BindingLayer");
    ASSERT_TRUE(binding);
    const auto boxes = shownEditBoxes(*binding);
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_TRUE(typeInto(*boxes[0], "13800138000"));
    ASSERT_TRUE(typeInto(*boxes[1], "abc123"));
    const auto& password = static_cast<const platform::EditBox&>(*boxes[1]);
    EXPECT_EQ(password.displayedText().find("abc123"), std::string::npos);
    ASSERT_TRUE(tapOn(*binding, "btnGetCode"));
    ASSERT_TRUE(waitFor([&] { return node(*binding, "time") != nullptr; }, "the code's countdown"));
    ASSERT_TRUE(typeInto(*boxes[2], "1234"));
    ASSERT_TRUE(tapOn(*binding, "btnConfirm"));
    ASSERT_TRUE(closed("BindingLayer"));
    ASSERT_TRUE(confirmMessage("已经成功绑定到手机13800138000"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the binding"));
    // The binding's reward is in the coins shown.
    EXPECT_TRUE(headerShows("10.2W"));

    // The menu offers the logout in the binding's place.
    const auto menu = shownNode("btnSetting");
    ASSERT_TRUE(menu);
    tap(*menu);
    EXPECT_TRUE(shownNode("btnLogout"));
    EXPECT_FALSE(node(*currentPage(), "btnBinding"));
    tap(*menu);
    settle();

    // The month card's claim goes through without asking again.
    card = claimMonthCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(confirmMessage("恭喜您成功领取20000游戏币!"));
    EXPECT_FALSE(popup("BindingLayer"));
    ASSERT_TRUE(tapOn(*card, "btnClose"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the claim"));
    EXPECT_TRUE(headerShows("12.2W"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
