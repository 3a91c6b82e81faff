// A private table created in the hub, as the player makes it: the creation page's own choice,
// the Texas stand-in's report, and the dialog over the hub that names the table.
#include <string>
#include <vector>

#include "platform/ui/ControlButton.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class PrivateTableRoad : public RoadTest {};

TEST_F(PrivateTableRoad, ACreatedTableIsNamedByTheLevelChosenAndTheHubLeadsBack) {
    ASSERT_TRUE(reachLobbyAtRest());
    auto hub = walkInto({"tile_54"}, "SiRenPaiJuScene");
    ASSERT_TRUE(hub);
    // The hub offers the creation once the player's room data has come.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto create =
                std::dynamic_pointer_cast<platform::ControlButton>(node(*hub, "btnCreateTable"));
            return create && create->isEnabled();
        },
        "the creation offered"));
    ASSERT_TRUE(tapOn(*hub, "btnCreateTable"));
    const auto creation = opened("CreatePaiJuLayer");
    ASSERT_TRUE(creation);
    // The page opens on its second level, 白银.
    ASSERT_TRUE(tapOn(*creation, "btnCreate"));
    hub = opened("SiRenPaiJuScene");
    ASSERT_TRUE(hub);
    ASSERT_TRUE(waitFor(
        [&] {
            return showsText(*hub->view->rootNode, "邀请码") ||
                   !nodesNamed(hub->view->rootNode, "btnJoin").empty();
        },
        "the created table's dialog"));
    EXPECT_TRUE(showsText(*hub->view->rootNode, "白银房"));
    EXPECT_FALSE(showsText(*hub->view->rootNode, "青铜房"));
    ASSERT_TRUE(tapOn(*hub, "btnClose"));
    settle();
    ASSERT_TRUE(tapOn(*hub, "btnBack"));
    ASSERT_TRUE(closed("SiRenPaiJuScene"));
    ASSERT_TRUE(waitForLobbyAtRest("the lobby after the hub"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
