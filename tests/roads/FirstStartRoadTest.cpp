// The first start of a new player, as the run command makes it, up to a lobby at rest.
#include <string>

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class FirstStartRoad : public RoadTest {
  protected:
    std::string label(const std::string& member) const {
        const auto page = currentPage();
        const auto shown =
            page && page->view ? page->view->memberAs<platform::Label>(member) : nullptr;
        return shown ? shown->string() : std::string("<none>");
    }
};

TEST_F(FirstStartRoad, ANewPlayerReachesTheLobbyWithTheirOwnHeaderAndFaceAndNoError) {
    ASSERT_TRUE(reachLobbyAtRest());
    EXPECT_EQ(gBaseLogic->currentState, qor::Value(qorFW::BaseLogic::stateInLobby));
    EXPECT_EQ(label("lblNickname"), "本地玩家");
    EXPECT_EQ(label("lblMoneyNum"), "52000");
    // The player's face comes from the local web services into the download folder.
    const auto photo = currentPage()->view->memberAs<platform::Sprite>("sptPhoto");
    ASSERT_TRUE(photo);
    EXPECT_TRUE(
        waitFor([&] { return photo->pictureName().find(folder_.path() + "/download/") == 0; },
                "the player's face"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
