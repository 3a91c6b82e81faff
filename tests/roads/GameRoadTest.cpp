// The games the desktop carries: game 10 from a room level to its table and back, and the
// forest party (game 108) from its tile, from a task and from a followed player.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Geometry.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class GameRoad : public RoadTest {
  protected:
    std::string label(const qorFW::BasePage& page, const std::string& member) const {
        const auto shown = page.view ? page.view->memberAs<platform::Label>(member) : nullptr;
        return shown ? shown->string() : std::string("<none>");
    }
    // The game's table once it is the running scene.
    std::shared_ptr<qorFW::BasePage> table(const std::string& pageName) { return opened(pageName); }
    // A room level's first room tile taken, into the game's table.
    std::shared_ptr<qorFW::BasePage> enterFirstRoom(const std::string& pageName) {
        const auto room = shownNode("sptRoomPic");
        if (!room) {
            return nullptr;
        }
        tap(*room);
        return table(pageName);
    }
    // The head of the player's card among the lobby's player rows, once the rows have come,
    // with the lobby's table dragged until it shows; nullptr, with a failure, when it does not.
    std::shared_ptr<platform::Node> playerHead(const std::string& nickname) {
        std::shared_ptr<platform::Node> head;
        const auto find = [&] {
            head = nullptr;
            for (const auto& shown :
                 nodesNamed(currentPage()->view->rootNode, "spt_defaultHeadPic")) {
                if (shown->parent() && showsText(*shown->parent(), nickname)) {
                    head = shown;
                }
            }
            return head != nullptr;
        };
        if (!waitFor(find, nickname + "'s row")) {
            return nullptr;
        }
        const auto list = currentPage()->view->tableView.lock();
        if (!list) {
            ADD_FAILURE() << "the lobby shows no table";
            return nullptr;
        }
        const auto inView = [&] {
            const auto size = head->contentSize();
            const auto centre = head->convertToWorldSpace({size.width / 2, size.height / 2});
            const auto bottom = list->convertToWorldSpace({0, 0});
            const auto top =
                list->convertToWorldSpace({list->contentSize().width, list->contentSize().height});
            return centre.y > bottom.y && centre.y < top.y;
        };
        const bool shown = waitFor(
            [&] {
                if (find() && inView()) {
                    return true;
                }
                const auto size = list->contentSize();
                drag(list->convertToWorldSpace({size.width / 2, size.height / 3}),
                     {0, size.height / 3});
                settle();
                return false;
            },
            nickname + "'s row in view");
        return shown ? head : nullptr;
    }
    // Back from the game's table to the lobby, by its back button or by the back key.
    bool leaveTable(const qorFW::BasePage& page, bool byKey) {
        if (byKey) {
            pressBack();
        } else if (!tapOn(page, "btnBack")) {
            return false;
        }
        return closed(page.pageName) && waitForLobbyAtRest("the lobby after the game") &&
               !gBaseLogic->gameLogic;
    }
};

TEST_F(GameRoad, GameTenGoesFromARoomLevelToItsTableAndBack) {
    ASSERT_TRUE(reachLobbyAtRest());
    tap(*shownNode("tile_10"));
    ASSERT_TRUE(shownNode("btnBackToMainLobby"));
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "left by the back key" : "left by its back button");
        const auto page = enterFirstRoom("DdzGameScene");
        ASSERT_TRUE(page);
        EXPECT_EQ(label(*page, "lblRoomName"), "新手场");
        EXPECT_EQ(label(*page, "lblMoney"), "52000");
        ASSERT_TRUE(leaveTable(*page, byKey));
        // The lobby comes back at the game's room level.
        EXPECT_TRUE(shownNode("sptRoomPic"));
    }
    tap(*shownNode("btnBackToMainLobby"));
    EXPECT_TRUE(shownNode("tile_10"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(GameRoad, TheForestPartyStartsFromItsTileAndFromATask) {
    ASSERT_TRUE(reachLobbyAtRest());
    tap(*shownNode("tile_108"));
    ASSERT_TRUE(shownNode("btnBackToMainLobby"));
    auto page = enterFirstRoom("MiniForestGameScene");
    ASSERT_TRUE(page);
    EXPECT_EQ(label(*page, "lblRoomName"), "森林派对");
    ASSERT_TRUE(leaveTable(*page, false));
    tap(*shownNode("btnBackToMainLobby"));
    ASSERT_TRUE(shownNode("tile_108"));

    // A task of the forest party not done yet ("森林派对赢三局", two of three): its button
    // starts the game.
    const auto tasks = walkInto({"btnTask"}, "TaskScene");
    ASSERT_TRUE(tasks);
    std::shared_ptr<platform::Node> toDo;
    for (const auto& button : nodesNamed(tasks->view->rootNode, "btn_action")) {
        if (!toDo && button->parent() && showsText(*button->parent(), "森林派对赢三局")) {
            toDo = button;
        }
    }
    ASSERT_TRUE(toDo);
    tap(*toDo);
    page = table("MiniForestGameScene");
    ASSERT_TRUE(page);
    ASSERT_TRUE(leaveTable(*page, true));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(GameRoad, AFollowedPlayersForestPartyStartsFromTheirCard) {
    ASSERT_TRUE(reachLobbyAtRest());
    // 阿强 plays the forest party: his row among the lobby's players, scrolled into view.
    const auto head = playerHead("阿强");
    ASSERT_TRUE(head);
    tap(*head);
    const auto card = opened("PersonalInfoLayer");
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return node(*card, "btnFollow") != nullptr; }, "追踪"));
    ASSERT_TRUE(tapOn(*card, "btnFollow"));
    const auto page = table("MiniForestGameScene");
    ASSERT_TRUE(page);
    EXPECT_EQ(label(*page, "lblRoomName"), "森林派对");
    ASSERT_TRUE(leaveTable(*page, false));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
