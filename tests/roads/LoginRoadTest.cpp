// A logout from the player's card and the way back in through the login choice, as a guest.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ControlButton.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class LoginRoad : public RoadTest {
  protected:
    // The login choice's button that bears the caption.
    static std::shared_ptr<platform::Node> sessionButton(const qorFW::BasePage& choice,
                                                         const std::string& caption) {
        const auto group = node(choice, "nd_login");
        if (!group) {
            return nullptr;
        }
        for (const auto& child : group->children()) {
            if (std::dynamic_pointer_cast<platform::ControlButton>(child) &&
                showsText(*child, caption)) {
                return child;
            }
        }
        return nullptr;
    }
};

TEST_F(LoginRoad, ALogoutLeadsToTheLoginChoiceAndAGuestLoginBackToTheLobby) {
    ASSERT_TRUE(reachLobbyAtRest());
    const auto card = walkInto({"btnPersonInfo"}, "PersonalInfoLayer");
    ASSERT_TRUE(card);
    ASSERT_TRUE(tapOn(*card, "btnLogout"));
    const auto choice = opened("LoginSelectedLayer");
    ASSERT_TRUE(choice);
    const auto guest = sessionButton(*choice, "游客登录");
    ASSERT_TRUE(guest);
    tap(*guest);
    ASSERT_TRUE(closed("LoginSelectedLayer"));
    // A login again of the same player keeps the lobby scene: the first login's popups do not
    // come again.
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the login"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
