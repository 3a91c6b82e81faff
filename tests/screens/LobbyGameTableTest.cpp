#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ScreensFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"

namespace {

using moduleMarvessaLobby::LobbyScene;
using qor::Value;

Value server(int game, int port, int minMoney, const std::string& ext) {
    return Value::record({{"game_id_", game},
                          {"server_id_", port},
                          {"server_name_", "房间"},
                          {"server_addr_", "127.0.0.1"},
                          {"server_port_", port},
                          {"min_money_", minMoney},
                          {"base_bet_", 100},
                          {"ext_param_", ext}});
}

// The first node of that name under the node, depth first; nullptr when none.
std::shared_ptr<platform::Node> find(const std::shared_ptr<platform::Node>& node,
                                     const std::string& name) {
    if (!node) {
        return nullptr;
    }
    if (node->name() == name) {
        return node;
    }
    for (const auto& child : node->children()) {
        if (auto found = find(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class LobbyGameTableTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        lobby_ = moduleMarvessaLobby::lobbyLogic();
        ASSERT_TRUE(lobby_);
        Value servers = Value::array({server(10, 7211, 0, "roomIndex:0|level:1"),
                                      server(10, 7212, 20000, "roomIndex:1|level:2"),
                                      server(10, 7213, 0, "roomIndex:2|maxmoney:300000"),
                                      server(108, 7201, 0, "roomIndex:0|gametype:0")});
        lobby_->pt_lc_get_server_status_ack_handler(
            Value::record({{"ret_", 0}, {"server_status_", servers}}));
    }
    void logIn(int money) {
        lobby_->userHasLogined = true;
        lobby_->userData = Value::record({{"ply_guid_", 10086},
                                          {"ply_nickname_", "测试玩家"},
                                          {"ply_lobby_data_", Value::record({{"money_", money}})}});
    }
    void players(int count, int game = 10) {
        Value list = Value::table();
        for (int i = 1; i <= count; ++i) {
            list.push(Value::record({{"ply_guid_", 3000 + i},
                                     {"ply_nickname_", "玩家" + std::to_string(i)},
                                     {"level_", i},
                                     {"game_id_", game}}));
        }
        lobby_->playerList = list;
    }
    void open(int level) {
        gBaseLogic->inGamelist = level;
        page_ = showScene("LobbyScene", "interfaces/LobbyScene.ccbi", "lobbySceneController",
                          Value::record({{"isFirstRun", true}}));
        frames(3);
    }
    std::shared_ptr<LobbyScene> view() const {
        return std::dynamic_pointer_cast<LobbyScene>(page_->view);
    }
    std::shared_ptr<platform::TableView> table() const {
        return std::dynamic_pointer_cast<platform::TableView>(view()->tableView.lock());
    }
    // The room picture of the room head with that port.
    std::shared_ptr<platform::Node> roomPicture(int index) const {
        const auto layer = view()->member("layerRoomShow");
        int seen = 0;
        std::shared_ptr<platform::Node> found;
        std::function<void(const std::shared_ptr<platform::Node>&)> walk =
            [&](const std::shared_ptr<platform::Node>& node) {
                if (node->name() == "sptRoomPic" && seen++ == index) {
                    found = node;
                }
                for (const auto& child : node->children()) {
                    walk(child);
                }
            };
        walk(layer);
        return found;
    }
    static platform::Vec2 centreOf(const platform::Node& node) {
        return node.convertToWorldSpace(
            {node.contentSize().width / 2, node.contentSize().height / 2});
    }
    void drag(const platform::Node& node, double out, double end) {
        const auto at = centreOf(node);
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(at);
        touches.touchMoved({at.x, at.y - out});
        touches.touchEnded({at.x, at.y - end});
        frames(2);
    }
    std::string popupText() const {
        const auto page = popup("LobbyCommonPopupLayer");
        const auto label =
            page && page->view ? page->view->memberAs<platform::Label>("lblDesc") : nullptr;
        return label ? label->string() : std::string();
    }
    app::Distributions& flags() { return gBaseLogic->KDPluginManager->distributions; }

    std::shared_ptr<moduleMarvessaLobby::LobbyLogic> lobby_;
    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(LobbyGameTableTest, ARoomTapChecksTheLoginTheCoinsAndTheRoomsLimits) {
    struct Case {
        int room;
        int money;
        const char* popupName;
        const char* text;
    };
    const Case cases[] = {
        {0, -1, "LoginSelectedLayer", ""},
        {1, 5000, "LobbyCommonPopupLayer", "您还需要2万游戏币才能进入房间"},
        {2, 300001, "LobbyCommonPopupLayer", "亲，您太富有啦，去高级场玩玩呗~"},
    };
    for (const Case& c : cases) {
        if (c.money >= 0) {
            logIn(c.money);
        }
        open(10);
        const auto picture = roomPicture(c.room);
        ASSERT_TRUE(picture);
        drag(*picture, 0, 0);
        ASSERT_TRUE(popup(c.popupName)) << c.popupName;
        EXPECT_EQ(popupText(), c.text);
        EXPECT_FALSE(lobby_->loadingScene);
        gBaseLogic->sceneManager->forceRemovePopUps();
        frames(2);
    }
}

TEST_F(LobbyGameTableTest, TheForestsVipRoomAsksForVip) {
    logIn(100000);
    open(108);
    const auto picture = roomPicture(0);
    ASSERT_TRUE(picture);
    drag(*picture, 0, 0);
    EXPECT_EQ(popupText(), "亲，您当前还不是vip用户，还不能进入vip万人场哦！快去充值成为vip吧~");
}

TEST_F(LobbyGameTableTest, ARoomTapThatTravelsAndComesBackOpensTheLoadingScreen) {
    logIn(100);
    open(10);
    const auto picture = roomPicture(0);
    ASSERT_TRUE(picture);
    // Out 25 px and ending 10 px from the start: a tap on a room picture.
    drag(*picture, 25, 10);
    ASSERT_TRUE(lobby_->loadingScene);
    const Value param = lobby_->loadingScene->initParam;
    EXPECT_EQ(param["gameId"], Value(10));
    EXPECT_EQ(param["socketConfigList"]["SocketConfig"]["socketPort"], Value(7211));
    EXPECT_EQ(param["socketConfigList"]["gameModule"], Value(""));
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInMiniGame));
}

TEST_F(LobbyGameTableTest, ALobbyBuiltAtALevelWithoutRoomsFallsBackToTheMainList) {
    open(11);
    EXPECT_EQ(gBaseLogic->inGamelist, -1);
    EXPECT_EQ(popupText(), "正在获取游戏配置，请稍后再试！");
    EXPECT_TRUE(view()->member("layerGameShow")->isVisible());
}

TEST_F(LobbyGameTableTest, ALevelWithoutRoomsFallsBackToTheMainList) {
    open(-1);
    gBaseLogic->inGamelist = 11;
    view()->showGameList();
    frames(2);
    EXPECT_EQ(gBaseLogic->inGamelist, -1);
    EXPECT_EQ(popupText(), "正在获取游戏配置，请稍后再试！");
    EXPECT_TRUE(view()->member("layerGameShow")->isVisible());
}

TEST_F(LobbyGameTableTest, PullingPastTheEndAsksForOnePageAndTimesOut) {
    players(2);
    open(10);
    const auto list = table();
    ASSERT_TRUE(list);
    const double bottom = std::max(0.0, list->viewSize().height - list->containerSize().height);
    list->setContentOffset({0, 119});
    EXPECT_TRUE(lobby_->lobbyPlyDataConfig["isLoading"].value().isTrue());
    list->setContentOffset({0, bottom + 120});
    EXPECT_EQ(lobby_->lobbyPlyDataConfig["isLoading"], Value(false));
    list->setContentOffset({0, bottom + 130});
    EXPECT_EQ(lobby_->lobbyPlyDataConfig["isLoading"], Value(false));
    advance(13.6);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    advance(0.2);
    EXPECT_EQ(popupText(), "请求服务器失败");
}

// A page that arrives while the line runs restarts it at the same height; the layer goes
// down once, by its one lift, when the request finally fails.
TEST_F(LobbyGameTableTest, TheLoadingLineRestartsWithoutASecondLift) {
    players(20);
    open(10);
    const auto list = table();
    ASSERT_TRUE(list);
    const auto layer = view()->member("layerRoomShow");
    const double rest = layer->position().y;
    const double bottom = std::max(0.0, list->viewSize().height - list->containerSize().height);
    list->setContentOffset({0, bottom + 120});
    ASSERT_EQ(lobby_->lobbyPlyDataConfig["isLoading"], Value(false));
    EXPECT_EQ(layer->position().y, rest + 40);
    gBaseLogic->ifDownLoadList = 1;
    for (int run = 0; run < 2; ++run) {
        advance(13.7);
        EXPECT_EQ(layer->position().y, rest + 40) << run;
    }
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    gBaseLogic->ifDownLoadList = 0;
    advance(13.7);
    advance(0.6);
    EXPECT_EQ(layer->position().y, rest);
    EXPECT_EQ(popupText(), "请求服务器失败");
}

TEST_F(LobbyGameTableTest, RowsAddedToAListThatFitsStillShowItFromItsTop) {
    open(-1);
    ASSERT_TRUE(table());
    players(6);
    view()->showGameList();
    frames(2);
    const auto list = table();
    ASSERT_TRUE(list);
    ASSERT_GT(list->viewSize().height, list->containerSize().height);
    EXPECT_EQ(list->contentOffset().y, list->viewSize().height - list->containerSize().height);
}

TEST_F(LobbyGameTableTest, APageArrivingWhileDraggingRebuildsAfterTheTableRests) {
    players(4);
    open(10);
    const auto first = table();
    ASSERT_TRUE(first);
    first->setContentOffset({0, -30});
    players(8);
    gBaseLogic->ifDownLoadList = 1;
    view()->reShowGameList();
    EXPECT_EQ(table(), first);
    const double bottom = std::max(0.0, first->viewSize().height - first->containerSize().height);
    first->setContentOffset({0, bottom});
    advance(0.1);
    EXPECT_EQ(table(), first);
    advance(0.2);
    EXPECT_NE(table(), first);
    EXPECT_EQ(view()->plyLineNum, 2);
}

TEST_F(LobbyGameTableTest, PlayerCardsShortenHideAndMapTheirGame) {
    players(2, 17);
    lobby_->playerList[1]["ply_nickname_"] = "一二三四五六七八";
    flags().set("plyFliterUids", Value::array({"3002"}));
    logIn(100);
    open(10);
    const auto layer = view()->member("layerRoomShow");
    std::vector<std::string> names;
    std::function<void(const std::shared_ptr<platform::Node>&)> walk =
        [&](const std::shared_ptr<platform::Node>& node) {
            if (const auto label = std::dynamic_pointer_cast<platform::Label>(node);
                label && node->name() == "lbl_nickname") {
                names.push_back(label->string());
            }
            for (const auto& child : node->children()) {
                walk(child);
            }
        };
    walk(layer);
    EXPECT_EQ(names, (std::vector<std::string>{"一二三四五六七", "***"}));
    const auto head = find(layer, "spt_defaultHeadPic");
    ASSERT_TRUE(head);
    drag(*head, 0, 0);
    ASSERT_TRUE(popup("PersonalInfoLayer"));
    EXPECT_EQ(lobby_->playerList[1]["game_id_"], Value(106));
}

// The face addresses of the player cards, served by a web peer.
class LobbyFacesTest : public LobbyGameTableTest {
  protected:
    void SetUp() override {
        LobbyGameTableTest::SetUp();
        app::URL = app::getURL();
        app::URL["USERBATCH"] = web_.url("/batch") + "?uids={uids}";
    }
    // Runs frames until the condition holds or the web peer has had time enough to answer.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            frames(1);
        }
        return true;
    }
    std::size_t asked(const std::string& uid) const {
        std::size_t count = 0;
        for (const auto& request : web_.requests()) {
            count += request.queryValue("uids") == uid ? 1 : 0;
        }
        return count;
    }
    testing_support::HttpPeer web_;
};

TEST_F(LobbyFacesTest, AKnownFaceIsNotAskedForAgainAndABadReplyIsAskedForAgain) {
    web_.route("/batch", [](const testing_support::HttpPeerRequest& request) {
        testing_support::HttpPeerReply reply;
        reply.contentType = "application/json";
        reply.body = request.queryValue("uids") == "3001"
                         ? R"({"list": [{"uid": 3001, "face": ""}]})"
                         : "not json";
        return reply;
    });
    players(2);
    open(10);
    ASSERT_TRUE(
        until([this] { return asked("3002") == 1 && lobby_->plyHeadUrl.has(Value("3001")); }));
    EXPECT_EQ(lobby_->plyHeadUrl["3001"], Value(""));
    view()->showGameList();
    ASSERT_TRUE(until([this] { return asked("3002") == 2; }));
    EXPECT_EQ(asked("3001"), 1u);
    EXPECT_FALSE(lobby_->plyHeadUrl.has(Value("3002")));
}

TEST_F(LobbyFacesTest, AReplyAfterTheLobbyClosedIsRememberedAndTouchesNoCard) {
    testing_support::HttpPeerReply held;
    held.contentType = "application/json";
    held.body = R"({"list": [{"uid": 3001, "face": "http://127.0.0.1/none.png"}]})";
    held.hold = true;
    web_.route("/batch", [held](const testing_support::HttpPeerRequest&) { return held; });
    players(1);
    open(10);
    ASSERT_TRUE(until([this] { return web_.heldCount() == 1; }));
    page_->removePage();
    page_.reset();
    frames(2);
    web_.release();
    EXPECT_TRUE(until([this] { return lobby_->plyHeadUrl.has(Value("3001")); }));
}

}  // namespace

namespace {

// Two tile taps before the next frame show one room level: the second tap's, once.
TEST_F(LobbyGameTableTest, ASecondTileTapBeforeTheListIsShownCancelsTheFirst) {
    logIn(0);
    if (!qor::miniGameManager) {
        qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    }
    for (const auto& [id, order] : {std::pair{10, 0}, std::pair{108, 1}}) {
        qor::miniGameManager->miniGameCfg.set(Value(id),
                                              Value::record({{"game_id", id}, {"order", order}}));
    }
    open(-1);
    const auto root = view()->rootNode;
    const auto first = find(root, "tile_10");
    const auto second = find(root, "tile_108");
    ASSERT_TRUE(first && second);
    auto& touches = platform::Director::shared().touchDispatcher();
    const auto tap = [&touches](const platform::Node& tile) {
        touches.touchBegan(centreOf(tile));
        touches.touchEnded(centreOf(tile));
    };
    tap(*first);
    const auto firstTimer = view()->schedulerShowGameList;
    ASSERT_NE(firstTimer, 0u);
    tap(*second);
    EXPECT_FALSE(platform::Scheduler::shared().isScheduled(firstTimer));
    EXPECT_NE(view()->schedulerShowGameList, firstTimer);
    EXPECT_EQ(gBaseLogic->inGamelist, 108);
    frames(2);
    EXPECT_EQ(view()->schedulerShowGameList, 0u);
    EXPECT_TRUE(view()->member("nodeSecondLobby")->isVisible());
    EXPECT_TRUE(roomPicture(0));
}

// The last tile row of an even main list: outside review mode the private-room tile shares it
// with the two half tiles; in review mode the private-room tile has no place and no half tile
// is drawn.
TEST_F(LobbyGameTableTest, AnEvenMainListsLastRowDrawsOnlyItsHalfTiles) {
    struct Case {
        bool review;
        std::vector<std::pair<std::string, double>> placed;  // tile and its x
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {false, {{"tile_25", 323}, {"tile_54", 3}, {"tile_0", 325}, {"tile_1", 485}}, {}},
        {true, {{"tile_24", 3}, {"tile_25", 323}}, {"tile_54", "tile_0", "tile_1"}},
    };
    qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    for (int id = 21; id <= 25; ++id) {
        qor::miniGameManager->miniGameCfg.set(Value(id),
                                              Value::record({{"game_id", id}, {"order", id}}));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.review ? "review" : "normal");
        flags().set("ios_review", c.review);
        open(-1);
        const auto root = view()->rootNode;
        for (const auto& [name, x] : c.placed) {
            const auto tile = find(root, name);
            EXPECT_TRUE(tile) << name;
            EXPECT_EQ(tile ? tile->position().x : -1, x) << name;
        }
        for (const auto& name : c.absent) {
            EXPECT_FALSE(find(root, name)) << name;
        }
    }
    qor::miniGameManager.reset();
}

}  // namespace
