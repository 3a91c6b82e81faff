// The private-room creation page: the Texas layout it starts on, its sliders by tap and by drag,
// the game picker, the room-mode buttons and what its create button launches or refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/CreatePaiJuLayer.h"
#include "moduleMarvessaLobby/views/PaiJuGameList.h"
#include "moduleMarvessaLobby/views/PaiJuSlider.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::CreatePaiJuLayer;
using moduleMarvessaLobby::PaiJuSlider;

// The text nests four levels: "|" between sections, ";" between fields, "-" between stops and "#"
// inside a price. Stops count from one, so stop 2 reads base bet 100 and admission 10000. A base
// bet of 1 stands for random blinds. Prices follow the duration stop, not the admission stop:
// duration stop 1 costs 30, or 50 with random blinds, and duration stop 2 costs 5 or 8.
constexpr const char* kTexasExt =
    "level:1|privateConfig:name=a-b-c-d-e;base_bet=1-100-500-10000-15000;"
    "admission=10000-10000-50000-100000-500000;min_money=5000-5000-20000-50000-200000;"
    "score=1000-2000-5000-10000-20000;cost=30#50-5#8-8#12-16#24-32#48|"
    "privateRoomTimeList:1800-3600-5400-7200";

// Builds one server record. The money limits outside the ext string stay at 0, so a test varies
// the room by its ext text alone. Game id 54 is the Texas game; other ids get a neutral name. The
// port follows the id, so server 301 listens on 9301.
Value server(int id, int gameId, const std::string& ext) {
    return Value::record({{"server_id_", id},
                          {"game_id_", gameId},
                          {"server_name_", gameId == 54 ? "德州扑克" : "其他游戏"},
                          {"server_addr_", "127.0.0.1"},
                          {"server_port_", 9000 + id},
                          {"min_money_", 0},
                          {"ext_param_", ext},
                          {"isLaiZi", 0},
                          {"needMoney", 0},
                          {"maxMoney", 0},
                          {"level", 1}});
}

class PrivateRoomCreate : public LobbyTest {
  protected:
    // Logged in first: the hub's request would otherwise log in and replace the player record.
    PrivateRoomCreate() {
        session();
        login();
        lobby().userData["ply_nickname_"] = "本地玩家";
        setCoins(20000);
        setDiamonds(5);
        // One Texas server by default. Tests that need other servers replace this array before
        // open(), since the page is built from it.
        lobby().private_server_datas = Value::array({server(301, 54, kTexasExt)});
    }
    // Replaces the whole lobby data record, so fields other than the coins are gone afterwards.
    void setCoins(std::int64_t coins) {
        lobby().userData["ply_lobby_data_"] = Value::record({{"money_", coins}});
    }
    // Diamonds are the item with index 84. The item list is replaced, leaving this as the player's
    // one item.
    void setDiamonds(std::int64_t count) {
        lobby().userData["ply_items_"] =
            Value::array({Value::record({{"index_", 84}, {"num_", count}})});
    }
    // Opens the hub first and the creation page from it, with frames after each step so the page
    // change can finish. Returns null when no creation page came up or its view has another type,
    // hence the ASSERT_TRUE(page) in the tests.
    std::shared_ptr<CreatePaiJuLayer> open() {
        lobby().showSiRenPaiJuScene();
        frames(5);
        lobby().showCreatePaiJu(Value());
        frames(5);
        const auto page = lobby().createPaiJuLayer;
        return page ? std::dynamic_pointer_cast<CreatePaiJuLayer>(page->view) : nullptr;
    }
    static std::string text(const CreatePaiJuLayer& page, const char* name) {
        if (const auto label = page.memberAs<platform::Label>(name)) {
            return label->string();
        }
        const auto bitmap = page.memberAs<platform::LabelBMFont>(name);
        return bitmap ? bitmap->string() : std::string("<none>");
    }
    // A missing member counts as hidden, so a false result doesn't prove that the node exists.
    static bool shown(const CreatePaiJuLayer& page, const char* name) {
        const auto node = page.member(name);
        return node && node->isVisible();
    }
    // Calls the page's handler directly with the marker as sender, without going through touch
    // dispatch. The same handler serves the admission, bet and duration sliders, so the marker
    // alone tells which slider and stop were meant.
    static void tapStop(CreatePaiJuLayer& page, const PaiJuSlider& slider, int stop) {
        page.call("onPressTimeSet", slider.marker(stop).get(),
                  platform::CCControlEventTouchUpInside);
    }
    // Gives the message of the open common popup, or an empty string when there is none, so
    // comparing with a real message also checks that the popup opened.
    std::string popupText() {
        const auto box = popup("LobbyCommonPopupLayer");
        return box ? box->initParam["msg"].toText() : std::string();
    }
    // The launch record of the loading screen that the create opened, or nil.
    Value launched() {
        frames(5);
        const auto page = gBaseLogic->sceneManager->currentPage;
        return page && page->pageName == "LoadingScene" ? page->initParam["socketConfigList"]
                                                        : Value();
    }
    // A node's position is in its parent's space, so the parent does the conversion. The node must
    // already be attached to one.
    static platform::Vec2 worldOf(const platform::Node& node) {
        return node.parent()->convertToWorldSpace(node.position());
    }
    // Collects buttons depth first, the node itself before its children, so the result follows the
    // child order of the tree and an index picks a definite tile.
    static std::vector<std::shared_ptr<platform::ControlButton>> buttonsIn(
        const std::shared_ptr<platform::Node>& node) {
        std::vector<std::shared_ptr<platform::ControlButton>> found;
        if (const auto button = std::dynamic_pointer_cast<platform::ControlButton>(node)) {
            found.push_back(button);
        }
        for (const auto& child : node->children()) {
            const auto below = buttonsIn(child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
};

// Every figure here follows from admission stop 2 and duration stop 1: small blind 100, big blind
// twice that, admission 10000 written as 1W, and a price of 30.
TEST_F(PrivateRoomCreate, ATexasServerStartsInCoinModeOnAdmissionStopTwo) {
    const auto page = open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isScoreRoom);
    EXPECT_EQ(page->admissionSlider()->selected(), 2);
    EXPECT_TRUE(shown(*page, "node2"));
    EXPECT_FALSE(shown(*page, "node1"));
    EXPECT_TRUE(shown(*page, "mangZhuNode"));
    EXPECT_FALSE(shown(*page, "diZhuNode"));
    EXPECT_FALSE(shown(*page, "jifenNode2"));
    EXPECT_TRUE(shown(*page, "jinbiNode"));
    EXPECT_TRUE(shown(*page, "moneyInfoNode"));
    EXPECT_EQ(text(*page, "roomTypeName"), "德州扑克");
    EXPECT_EQ(page->memberAs<platform::ControlButton>("btnSelectGame")
                  ->titleForState(platform::ControlState::Normal),
              "德州扑克");
    EXPECT_EQ(text(*page, "jinZuanValue"), "5");
    EXPECT_EQ(text(*page, "myMoneyValue"), "20000");
    EXPECT_EQ(text(*page, "xiaoMangZhuValue"), "100");
    EXPECT_EQ(text(*page, "daMangZhuValue"), "200");
    EXPECT_EQ(text(*page, "admissionValue"), "1W");
    EXPECT_EQ(text(*page, "costMoneyValue"), "30");
    EXPECT_EQ(page->needMoney, 30);
    // The warning is about coins, not diamonds: 20000 coins cover the admission of 10000, while
    // the 5 diamonds are already short of the price of 30.
    EXPECT_FALSE(shown(*page, "moneyNotEnough"));
    // A stop's label has tag 10 plus the stop number. Its child 1 holds the figure and child 2 the
    // unit, so 1800 seconds reads as 30 minutes and 5400 as 1.5 hours.
    const auto durationLabel = [&page](int stop) {
        const auto label = page->timeSlider()->node()->childByTag(10 + stop);
        return std::dynamic_pointer_cast<platform::LabelBMFont>(label->childByTag(1))->string() +
               std::dynamic_pointer_cast<platform::Label>(label->childByTag(2))->string();
    };
    EXPECT_EQ(durationLabel(1), "30分钟");
    EXPECT_EQ(durationLabel(3), "1.5小时");
    const auto betLabel = page->betSlider()->node()->childByTag(15)->childByTag(1);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::LabelBMFont>(betLabel)->string(), "1.5W");
}

TEST_F(PrivateRoomCreate, AdmissionStopsSetBlindsAdmissionShortfallAndPrice) {
    const auto page = open();
    ASSERT_TRUE(page);
    const auto& admission = *page->admissionSlider();
    // Stop 1 has base bet 1, so both blinds read "random" and the price switches to the part after
    // "#", 50 instead of 30.
    tapStop(*page, admission, 1);
    EXPECT_EQ(text(*page, "xiaoMangZhuValue"), "随机");
    EXPECT_EQ(text(*page, "daMangZhuValue"), "随机");
    EXPECT_EQ(text(*page, "costMoneyValue"), "50");
    // Stop 4 has base bet 10000 and admission 100000. The small blind is written out in full while
    // the doubled one is shortened to 2W, and 20000 coins now fall short.
    tapStop(*page, admission, 4);
    EXPECT_EQ(text(*page, "xiaoMangZhuValue"), "10000");
    EXPECT_EQ(text(*page, "daMangZhuValue"), "2W");
    EXPECT_EQ(text(*page, "admissionValue"), "10W");
    EXPECT_EQ(text(*page, "costMoneyValue"), "30");
    EXPECT_TRUE(shown(*page, "moneyNotEnough"));
    // The score-room button keeps everything as it was.
    page->call("onPressSetting", page->member("settingNode")->childByTag(1).get(),
               platform::CCControlEventTouchUpInside);
    frames(10);
    EXPECT_EQ(popupText(), "功能暂未开放");
    EXPECT_FALSE(page->isScoreRoom);
    EXPECT_EQ(admission.selected(), 4);
    EXPECT_TRUE(shown(*page, "jinbiNode"));
}

TEST_F(PrivateRoomCreate, DraggingTheKnobSelectsStopsWhileMovingAndSettlesOnRelease) {
    const auto page = open();
    ASSERT_TRUE(page);
    const auto& admission = *page->admissionSlider();
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(worldOf(*admission.knob()));
    // Slightly off the marker, yet the knob lands exactly on it and the blinds change before the
    // finger is lifted.
    touches.touchMoved(worldOf(*admission.marker(4)) + platform::Vec2{15, 0});
    EXPECT_EQ(admission.selected(), 4);
    EXPECT_EQ(admission.knob()->position().x, admission.marker(4)->position().x);
    EXPECT_EQ(text(*page, "daMangZhuValue"), "2W");
    // Far past the last marker, the selection stops at 5 and the knob stays on that marker.
    touches.touchMoved(worldOf(*admission.marker(5)) + platform::Vec2{300, 0});
    touches.touchEnded(worldOf(*admission.marker(5)) + platform::Vec2{300, 0});
    EXPECT_EQ(admission.selected(), 5);
    EXPECT_EQ(admission.knob()->position().x, admission.marker(5)->position().x);

    // Released halfway between two stops, the knob takes the left one.
    const platform::Vec2 halfway =
        (worldOf(*admission.marker(4)) + worldOf(*admission.marker(5))) * 0.5;
    // At the exact midpoint the move alone changes nothing and stop 5 stays selected; the release
    // is what settles the tie on stop 4.
    touches.touchBegan(worldOf(*admission.knob()));
    touches.touchMoved(halfway);
    EXPECT_EQ(admission.selected(), 5);
    touches.touchEnded(halfway);
    EXPECT_EQ(admission.selected(), 4);
}

TEST_F(PrivateRoomCreate, TooFewDiamondsOfferTheItemEnoughCreateTheTable) {
    // Set below the price of 5 before the page opens, so the first create attempt must be refused.
    setDiamonds(3);
    const auto page = open();
    ASSERT_TRUE(page);
    const auto& admission = *page->admissionSlider();
    tapStop(*page, admission, 2);
    // Duration stop 2 of room type 2 costs 5.
    tapStop(*page, *page->timeSlider(), 2);
    EXPECT_EQ(page->needMoney, 5);
    page->onPressCreatePaiJu();
    frames(10);
    EXPECT_EQ(popupText(), "暂时没有该商品");
    EXPECT_TRUE(launched().isNil());

    // The same page is still open. Its create button goes by the current diamond count, and a
    // count equal to the price is enough.
    setDiamonds(5);
    page->onPressCreatePaiJu();
    const Value record = launched();
    ASSERT_TRUE(record.isTable());
    EXPECT_EQ(record["gameModule"], Value("moduleTexasPoker"));
    EXPECT_EQ(record["base_bet_"], Value(100));
    const Value request = record["room_param"]["createParm"];
    EXPECT_EQ(request["roomName_"], Value("本地玩家"));
    EXPECT_EQ(request["baseScore_"], Value(100));
    // The duration is sent in minutes: stop 2 is 3600 seconds, so 60.
    EXPECT_EQ(request["tableTime_"], Value(60));
    EXPECT_EQ(request["gameRule_"], Value(0));
    EXPECT_EQ(request["admission"], Value(10000));
    // Built in score-room mode, the score knob moved on to the first score above 5000 coins.
    EXPECT_EQ(request["initScore_"], Value(10000));
}

// Both cases end in the "not enough assets" text. In the first, 20000 coins are below the 50000 of
// stop 3. In the second, the config has three room types but the slider still offers stop 5, which
// has no admission to compare with.
TEST_F(PrivateRoomCreate, ATexasTableBeyondTheCoinsOrWithoutAdmissionIsRefused) {
    struct Case {
        const char* what;
        std::int64_t coins;
        const char* ext;
        int stop;
    };
    const Case cases[] = {
        {"coins below the admission", 20000, kTexasExt, 3},
        {"a stop beyond the room types", 900000,
         "privateConfig:base_bet=100-200-300;admission=10-10-10;cost=1-1-1|"
         "privateRoomTimeList:1800",
         5},
    };
    // Well above the price of either case, so that diamonds can't be the reason for the refusal.
    setDiamonds(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCoins(c.coins);
        lobby().private_server_datas = Value::array({server(301, 54, c.ext)});
        const auto page = open();
        ASSERT_TRUE(page);
        tapStop(*page, *page->admissionSlider(), c.stop);
        page->onPressCreatePaiJu();
        frames(10);
        EXPECT_TRUE(
            treeHasText(*gBaseLogic->sceneManager->currentPage->view->rootNode, "资产不足"));
        EXPECT_TRUE(launched().isNil());
    }
}

// Neither server runs game 54, so the page shows the other layout, node1 with the bet slider.
TEST_F(PrivateRoomCreate, ThePickerListsTheServersAndKeepsTheStopsOfTheNextOne) {
    const char* fiveTypes =
        "privateConfig:base_bet=10-20-30-40-50;cost=1-1-1-1-1|privateRoomTimeList:600";
    const char* threeTypes = "privateConfig:base_bet=10-20-30;cost=2-2-2|privateRoomTimeList:600";
    lobby().private_server_datas =
        Value::array({server(401, 99, fiveTypes), server(402, 98, threeTypes)});
    const auto page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(*page, "node1"));
    // Stop 5 exists for the first server but not for the second, which has three bets.
    tapStop(*page, *page->betSlider(), 5);

    page->onPressSelectGame();
    frames(2);
    EXPECT_TRUE(shown(*page, "selectGameNode"));
    const auto list = page->gameList()->table();
    ASSERT_TRUE(list);
    // One cell holds both tiles, so the servers are counted by buttons, not by cells.
    EXPECT_EQ(list->numberOfCells(), 1u);
    const auto tiles = buttonsIn(list);
    ASSERT_EQ(tiles.size(), 2u);
    auto& touches = platform::Director::shared().touchDispatcher();
    const platform::Size size = tiles[1]->contentSize();
    // The centre is taken in the tile's own space and converted by the tile itself, so the touch
    // lands inside it wherever the table has placed it.
    const platform::Vec2 centre = tiles[1]->convertToWorldSpace({size.width / 2, size.height / 2});
    touches.touchBegan(centre);
    touches.touchEnded(centre);
    frames(2);
    EXPECT_FALSE(shown(*page, "selectGameNode"));
    EXPECT_EQ(page->selectRoomData["server_id_"], Value(402));
    // Switching servers keeps the stop but reads the price again, 2 instead of 1.
    EXPECT_EQ(page->betSlider()->selected(), 5);
    EXPECT_EQ(page->needMoney, 2);

    page->onPressCreatePaiJu();
    const Value record = launched();
    ASSERT_TRUE(record.isTable());
    // The kept stop 5 lies past the three bets, so the base bet falls back to 0 and the table is
    // launched all the same. The 600 seconds become 10 minutes.
    EXPECT_EQ(record["base_bet_"], Value(0));
    EXPECT_EQ(record["room_param"]["createParm"]["baseScore_"], Value(0));
    EXPECT_EQ(record["room_param"]["createParm"]["tableTime_"], Value(10));
    EXPECT_TRUE(record["gameModule"].isNil());
}

// In each case no price can be worked out, so needMoney stays 0 and creating shows the server
// configuration error instead of launching.
TEST_F(PrivateRoomCreate, WithoutAServerADurationOrAPriceTheTableCannotBeCreated) {
    const struct {
        const char* what;
        Value servers;
    } cases[] = {
        {"no server", Value::table()},
        {"no duration", Value::array({server(301, 54, "privateConfig:admission=10;cost=1")})},
        // Coin mode starts on admission stop 2, random blinds here, whose price is missing.
        {"random blinds without a price after #",
         Value::array({server(301, 54,
                              "privateConfig:base_bet=100-1;admission=10-10;cost=5-5|"
                              "privateRoomTimeList:1800")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lobby().private_server_datas = c.servers;
        const auto page = open();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->needMoney, 0);
        page->onPressCreatePaiJu();
        frames(10);
        EXPECT_EQ(popupText(), "服务器配置出错");
        EXPECT_TRUE(launched().isNil());
    }
}

TEST_F(PrivateRoomCreate, OptionGroupsTheDropDownAndThePickerMask) {
    const auto page = open();
    ASSERT_TRUE(page);
    const auto coins = page->member("jinbiNode");
    const auto option = [&coins](int tag) {
        return std::dynamic_pointer_cast<platform::ControlButton>(coins->childByTag(tag));
    };
    // The chosen option of a group is the disabled button, so a disabled state here means
    // selected.
    EXPECT_FALSE(option(1)->isEnabled());
    page->call("onPressRadio", option(2).get(), platform::CCControlEventTouchUpInside);
    EXPECT_TRUE(option(1)->isEnabled());
    EXPECT_FALSE(option(2)->isEnabled());
    // Starting to type an amount picks the group's custom option.
    const auto amount = page->memberAs<platform::EditBox>("jinbiInput");
    amount->beginEditing();
    EXPECT_FALSE(option(4)->isEnabled());
    EXPECT_TRUE(option(2)->isEnabled());
    amount->pressReturn();

    page->onPressXiaLa();
    EXPECT_TRUE(shown(*page, "xiaLaKuang"));
    EXPECT_EQ(page->member("xiaLaBtn")->rotation(), 180);
    // Using a slider also folds the open drop-down and turns its arrow back from 180 degrees to 0.
    tapStop(*page, *page->timeSlider(), 3);
    EXPECT_FALSE(shown(*page, "xiaLaKuang"));
    EXPECT_EQ(page->member("xiaLaBtn")->rotation(), 0);

    page->onPressSelectGame();
    EXPECT_TRUE(shown(*page, "selectGameNode"));
    auto& touches = platform::Director::shared().touchDispatcher();
    // A touch on the panel stays there; one that ends on the mask closes the picker.
    const platform::Vec2 onPanel =
        worldOf(*page->member("selectGameNode")) + platform::Vec2{10, 10};
    touches.touchBegan(onPanel);
    touches.touchEnded(onPanel);
    EXPECT_TRUE(shown(*page, "selectGameNode"));
    touches.touchBegan({10, 10});
    touches.touchEnded({10, 10});
    EXPECT_FALSE(shown(*page, "selectGameNode"));
}

TEST_F(PrivateRoomCreate, BackLeadsToTheHub) {
    const auto page = open();
    ASSERT_TRUE(page);
    page->onPressBack();
    frames(5);
    // Compares page objects, not names: going back must land on the hub page the lobby holds.
    EXPECT_EQ(gBaseLogic->sceneManager->currentPage, lobby().SiRenPaiJuLayer);
}

}  // namespace
}  // namespace lobby_tests
