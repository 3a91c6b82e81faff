// The rank list popup as the lobby logic opens it: the ranking from the lobby peer, the faces
// from an HttpPeer, the kept lists, the rows and their touches, late replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/views/RankListScene.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::RankListScene;

// The URL, the canned reply and the search through the received requests must agree on this path.
constexpr const char* kFacesPath = "/login/new/gateway/user/batch";

// The guid is text so that ids above 2^53 keep all their digits. Level and money are the same in
// every row, as no test tells rows apart by them.
Value rankRow(int rank, const char* guid, const char* name, int status = 0) {
    return nested({{"index_", rank},
                   {"ply_guid_", guid},
                   {"ply_nickname_", name},
                   {"ply_status_", status},
                   {"level_", 3},
                   {"money_", 150000}});
}

// Runs the popup against two peers: the ranking is pushed by answer() over the lobby connection,
// the faces come by HTTP. The constructor prepares a faces reply before any popup opens, because
// the lobby asks for faces once a ranking has arrived.
class RankList : public ShopTest {
  protected:
    RankList() {
        login();
        enterLobbyScene();
        app::URL["USERBATCH"] = http_.url(std::string(kFacesPath) + "?uids={uids}");
        // The first player gets an empty face. It is still text, so the photo changes from nil to
        // "", which facesKept() waits for.
        http_.reply(kFacesPath, 200, R"({"list":[{"uid":"9007199254740993","face":""}]})",
                    "application/json");
    }

    // Returns null when no popup came up or its view is of another type, so the tests check the
    // result before using it.
    std::shared_ptr<RankListScene> open() {
        lobby().showRankListScene();
        const auto page = popup("RankListScene");
        return page ? std::dynamic_pointer_cast<RankListScene>(page->view) : nullptr;
    }

    // type_ names the list the rows belong to: 4 is the level list, which the opening asks for,
    // and 1 the rich list. flag_ 1 marks the answer as one for this popup.
    void answer(Value rows, int ret = 0, int type = 4) {
        peer_.push(record("pt_lc_get_online_rank_list_mj_ack",
                          {{"flag_", 1}, {"ret_", ret}, {"type_", type}, {"rank_data_", rows}}));
    }

    // The rows are out of order on purpose and the sixth has status 1, so a correct list has five
    // rows, sorted by rank.
    static Value sixRows() {
        return Value::array({rankRow(4, "40", "四"),
                             rankRow(1, "9007199254740993", "一二三四五六七八九十"),
                             rankRow(3, "30", "三"), rankRow(2, "9007199254740992", "二"),
                             rankRow(5, "50", "五"), rankRow(6, "60", "隐身", 1)});
    }

    // The table is the first child of the container. An empty container gives null, and so does a
    // first child that is not a table, which lets listShown() poll with this.
    static std::shared_ptr<platform::TableView> table(const RankListScene& view) {
        const auto container = view.member("layerRichList");
        if (!container || container->children().empty()) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<platform::TableView>(container->children().front());
    }

    // The index counts from 0, unlike the ranks: index 1 is the player of rank 2. Null means that
    // there is no table, no cell or an empty cell.
    static std::shared_ptr<platform::Node> rowNode(const RankListScene& view, std::size_t index) {
        const auto cell = table(view) ? table(view)->cellAtIndex(index) : nullptr;
        return cell && !cell->children().empty() ? cell->children().front() : nullptr;
    }

    bool listShown(const RankListScene& view) {
        return waitFor([&] { return table(view) != nullptr; }, "the list");
    }

    // Runs through all requests without stopping, so the latest one wins; nil if there was none.
    Value lastRankRequest() const {
        Value last;
        for (const auto& r : peer_.received()) {
            if (r.record["opcode"].asText() == "pt_cl_get_online_rank_list_mj_req") {
                last = r.record;
            }
        }
        return last;
    }

    std::string facesAsked() const {
        for (const auto& request : http_.requests()) {
            if (request.path == kFacesPath) {
                return request.queryValue("uids");
            }
        }
        return "<none>";
    }

    bool facesKept() {
        return waitFor(
            [&] { return Value(lobby().rankListData["levelList"][1]["photo"]).isText(); },
            "the faces kept");
    }

    std::size_t rankRequests() { return peer_.count("pt_cl_get_online_rank_list_mj_req"); }
};

TEST_F(RankList, TheOpeningAsksForTheLevelListAndDrawsItsRowsByRank) {
    // Counted before the opening, so requests sent earlier cannot satisfy the wait below.
    const std::size_t before = rankRequests();
    const auto view = open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitForRequest("pt_cl_get_online_rank_list_mj_req", before + 1));
    const Value sent = lastRankRequest();
    EXPECT_EQ(sent["flag_"], Value(1));
    EXPECT_EQ(sent["page_"], Value(0));
    EXPECT_EQ(sent["type_"], Value(4));
    // The button of the list on show is disabled.
    EXPECT_FALSE(view->memberAs<platform::ControlButton>("btnLevelList")->isEnabled());
    answer(sixRows());
    ASSERT_TRUE(listShown(*view));
    EXPECT_EQ(table(*view)->numberOfCells(), 5u);
    EXPECT_EQ(lobby().rankListData["levelList"].length(), 5);
    EXPECT_TRUE(rowNode(*view, 0) && LobbyTest::treeHasText(*rowNode(*view, 0), "一二三四五六七"));
    // The ten-character name is cut to seven: the text with the eighth character must not appear.
    EXPECT_FALSE(LobbyTest::treeHasText(*rowNode(*view, 0), "一二三四五六七八"));
    for (std::size_t i = 0; i < 5; ++i) {
        const auto node = rowNode(*view, i);
        ASSERT_TRUE(node);
        const auto cup = node->childByName("nd_topThree");
        ASSERT_TRUE(cup);
        // Cells 0 to 2 hold ranks 1 to 3, the ones with a cup.
        EXPECT_EQ(cup->isVisible(), i < 3) << i;
    }
    ASSERT_TRUE(facesKept());
    // The ids follow the sorted ranks, and 60, the id of the dropped row, is not asked for.
    EXPECT_EQ(facesAsked(), "9007199254740993,9007199254740992,30,40,50,");
    // The reply names ...993 and this row is ...992; a match through doubles would have given it
    // the other player's face.
    EXPECT_TRUE(Value(lobby().rankListData["levelList"][2]["photo"]).isNil());
}

TEST_F(RankList, AReopenedPopupDrawsTheKeptListWithoutAsking) {
    auto view = open();
    answer(sixRows());
    ASSERT_TRUE(view && listShown(*view));
    // The first opening has to finish with its faces before the close, so that the second one
    // starts from a complete kept list.
    ASSERT_TRUE(facesKept());
    view->call("onPressClose");
    ASSERT_TRUE(waitFor([&] { return !popup("RankListScene"); }, "the close"));
    const std::size_t before = rankRequests();
    view = open();
    ASSERT_TRUE(view);
    // Checked without waiting: the kept list is drawn during the opening itself. The frames after
    // it give a request, if one were made, time to arrive.
    EXPECT_TRUE(table(*view));
    frames(5);
    EXPECT_EQ(rankRequests(), before);
}

TEST_F(RankList, AnEmptyAnswerSaysSoAndTheNextPressAsksAgain) {
    const auto view = open();
    ASSERT_TRUE(view);
    // The only row has status 1, so the list is empty after the filter although the answer was
    // not.
    answer(Value::array({rankRow(1, "10", "一", 1)}));
    ASSERT_TRUE(
        waitFor([&] { return LobbyTest::treeHasText(*view->member("layerRichList"), "暂无信息"); },
                "the empty text"));
    // An empty list does not count as kept. Both presses must ask: the rich list was never loaded,
    // and the level list came back empty, hence before + 2.
    const std::size_t before = rankRequests();
    view->call("onPressRichList");
    view->call("onPressLevelList");
    ASSERT_TRUE(waitForRequest("pt_cl_get_online_rank_list_mj_req", before + 2));
}

TEST_F(RankList, ARefusedAnswerSaysTheServerFailedAndKeepsTheLists) {
    const auto view = open();
    answer(sixRows());
    ASSERT_TRUE(view && listShown(*view));
    view->call("onPressRichList");
    // The refused answer carries a row as well, to show that ret_ -1 keeps it out of richList.
    answer(Value::array({rankRow(1, "10", "一")}), -1, 1);
    ASSERT_TRUE(waitFor([&] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the box"));
    EXPECT_TRUE(LobbyTest::treeHasText(*popup("LobbyCommonPopupLayer")->view->rootNode,
                                       "服务器异常,请稍候再试!"));
    EXPECT_EQ(lobby().rankListData["richList"].length(), 0);
    EXPECT_EQ(lobby().rankListData["levelList"].length(), 5);
    // A refusal must also lift the input block, or the player could not go on.
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
}

TEST_F(RankList, ADragOpensNothingAndATapOpensThePlayersCard) {
    const auto view = open();
    answer(sixRows());
    // The faces are waited for first, so their arrival cannot change the rows while the touches
    // are sent.
    ASSERT_TRUE(view && listShown(*view) && facesKept());
    frames(2);
    const auto node = rowNode(*view, 1);
    ASSERT_TRUE(node && node->touchListener());
    // The handler is called directly with made-up points, so the test decides the exact distance.
    const auto touch = node->touchListener()->handler;
    touch(platform::TouchPhase::Began, {100, 100});
    // 20 + 11 = 31 points, one more than a tap may move.
    touch(platform::TouchPhase::Ended, {120, 111});
    frames(2);
    EXPECT_FALSE(lobby().personalInfoLayer);
    touch(platform::TouchPhase::Began, {100, 100});
    // 10 + 10 = 20 points, so this counts as a tap.
    touch(platform::TouchPhase::Ended, {110, 90});
    ASSERT_TRUE(waitFor([&] { return lobby().personalInfoLayer != nullptr; }, "the card"));
    const Value param = lobby().personalInfoLayer->view->initParam;
    EXPECT_EQ(param["infoType"], Value(1));
    // Index 1 is rank 2, and its id must reach the card with every digit intact.
    EXPECT_EQ(Value(param["infoData"]["ply_guid_"]).toText(), "9007199254740992");
}

TEST_F(RankList, FacesAfterThePopupClosedAreKeptButDrawNothing) {
    // This route holds the reply back until release(), which lets the popup close while the faces
    // are still under way.
    http_.route(kFacesPath, [](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = R"({"list":[{"uid":"30","face":"x.png"}]})";
        reply.contentType = "application/json";
        reply.hold = true;
        return reply;
    });
    const auto view = open();
    answer(sixRows());
    ASSERT_TRUE(view && listShown(*view));
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held faces"));
    // Both pointers are held here, so the nodes outlive the popup and can be examined after the
    // close.
    const auto container = view->member("layerRichList");
    const auto shown = table(*view);
    view->call("onPressClose");
    ASSERT_TRUE(waitFor([&] { return !popup("RankListScene"); }, "the close"));
    http_.release();
    // The lobby owns the kept lists, so the late face of player 30, who has rank 3, still goes
    // into entry 3.
    ASSERT_TRUE(
        waitFor([&] { return Value(lobby().rankListData["levelList"][3]["photo"]).isText(); },
                "the face kept"));
    pump_.run(1);
    ASSERT_FALSE(container->children().empty());
    // The same table pointer as before: the late reply did not rebuild the closed view.
    EXPECT_EQ(container->children().front(), shown);
}

}  // namespace
}  // namespace lobby_tests
