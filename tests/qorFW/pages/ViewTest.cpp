/*
 * Exercises what a page's view and its surroundings do once the page is on screen: analytics
 * events, VIP icons, placement inside other nodes, a slide action and the reading of node lists
 * from JSON. Pages are built with the fixture's helpers and then driven through their public
 * calls. Results are read back from the scene tree, the captured log, the recorded plugin calls or
 * the fixture's list of view and controller calls. The analytics test installs its recording proxy
 * before it creates the plugin manager.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/JsonLayoutReader.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"
#include "support/RecordingPluginProxy.h"

namespace pages_test {
namespace {

using ::testing::ElementsAre;

// Uses PagesTest unchanged; the tests assign the parts of gBaseLogic they need themselves.
class ViewTest : public PagesTest {};

// Joins the first two arguments of each recorded logEvent call into one string such as "4 Lobby",
// in call order. A call with fewer than two arguments would be read out of range.
std::vector<std::string> pageEvents(testing_support::RecordingPluginProxy& proxy) {
    std::vector<std::string> events;
    for (const auto& call : proxy.callsOf("logEvent")) {
        events.push_back(call.arguments[0] + " " + call.arguments[1]);
    }
    return events;
}

TEST_F(ViewTest, PagesReportTheirBeginAndEndToTheAnalytics) {
    testing_support::RecordingPluginProxy::Installed proxy;
    gBaseLogic->KDPluginManager = std::make_shared<qorFW::KDPluginManager>(gBaseLogic);
    showScene("Lobby");
    makePage("Pop")->addToScene({});
    manager().removePopUp("Pop");
    showScene("Shop");
    // A 4 is sent when a page appears and a 5 when it goes. On a scene change the new page reports
    // first: "4 Shop" comes before "5 Lobby", so the events of two scenes overlap.
    EXPECT_THAT(pageEvents(proxy.proxy()),
                ElementsAre("4 Lobby", "4 Pop", "5 Pop", "4 Shop", "5 Lobby"));
}

TEST_F(ViewTest, VipIconsAreCappedAtTenAndHiddenBelowZeroOrWithoutVip) {
    gBaseLogic->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
    const auto page = makePage("Info");
    auto sprite = platform::Sprite::create();
    // Level 15 is capped, hence the image of level 10 in the log.
    page->view->showVipIcon(sprite, 15, "header");
    EXPECT_TRUE(log_.contains("images/VIP/viplbl10.png"));
    EXPECT_TRUE(sprite->isVisible());
    page->view->showVipIcon(sprite, -1);
    EXPECT_FALSE(sprite->isVisible());
    testing_support::RecordingPluginProxy::Installed proxy;
    gBaseLogic->KDPluginManager = std::make_shared<qorFW::KDPluginManager>(gBaseLogic);
    gBaseLogic->KDPluginManager->distributions.set("novip", 0);
    page->view->showVipIcon(sprite, 3);
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(ViewTest, AddToRootNodeShowsAPageInsideAnotherViewAndRunsIt) {
    const auto host = showScene("Host");
    const auto part = makePage("Part");
    // Drops the calls recorded while Host was shown, so the list below holds those of Part alone.
    calls().clear();
    part->addToRootNode(*host->view);
    EXPECT_EQ(part->view->rootNode->parent(), host->view->rootNode.get());
    EXPECT_FALSE(part->isScene);
    // The view is attached first, then initialised, and the controller runs last, when the view's
    // nodes are in place. The page counts neither as a scene nor as a pop-up.
    EXPECT_THAT(calls(),
                ElementsAre("view:onAddToScene Part", "view:onInitView Part", "ctrller:run Part"));
    EXPECT_TRUE(manager().popUps().empty());
}

TEST_F(ViewTest, AddToTargetNodeShowsAPageInAnyNode) {
    const auto host = showScene("Host");
    auto node = platform::Node::create();
    host->view->rootNode->addChild(node);
    const auto part = makePage("Part");
    // Takes a bare node where addToRootNode takes a view; the controller is started in the same
    // way.
    part->addToTargetNode(node);
    EXPECT_EQ(part->view->rootNode->parent(), node.get());
    EXPECT_TRUE(part->ctrller->running);
}

TEST_F(ViewTest, SliderMoveActionKeepsAMissingCoordinate) {
    const auto host = showScene("Host");
    auto node = platform::Node::create();
    node->setPosition(10, 20);
    host->view->rootNode->addChild(node);
    // Without a y the node keeps its own 20 and slides along x from 10 to 110. The clock then goes
    // 0.1 past the duration of 0.5, so the final position is compared.
    host->view->SliderMoveAction(node, 110, std::nullopt, 0.5);
    clock_.advance(0.6);
    EXPECT_EQ(node->position(), (platform::Vec2{110, 20}));
}

TEST_F(ViewTest, TheJsonReaderReadsTheNodeListThroughTheSearchFolders) {
    qorFW::JsonLayoutReader reader("json/NodeList.json");
    // The constructor already loads the file; the node list stays nil until read() is called.
    EXPECT_TRUE(reader.jsonFile.isTable());
    EXPECT_TRUE(reader.jsonNodeList.isNil());
    reader.read();
    ASSERT_EQ(reader.jsonNodeList.length(), 2);
    // Lists count from 1, so index 2 is the last of the two nodes.
    EXPECT_EQ(reader.jsonNodeList[2]["name"].asText(), "title");
    qorFW::JsonLayoutReader missing("json/NoSuchList.json");
    // Reading after a failed load leaves both values nil, so a caller can test for nil.
    missing.read();
    EXPECT_TRUE(missing.jsonFile.isNil());
    EXPECT_TRUE(missing.jsonNodeList.isNil());
}

}  // namespace
}  // namespace pages_test
