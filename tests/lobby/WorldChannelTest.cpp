// The world chat window: its list of stored lines as bubbles and rows, the send panel with its
// history, and the head images of the senders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/ChatAvatar.h"
#include "moduleMarvessaLobby/views/WorldChannel.h"
#include "platform/net/Http.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::ChatAvatar;
using moduleMarvessaLobby::WorldChannel;

std::string textOf(const std::shared_ptr<platform::Node>& root, std::string_view name) {
    const auto label =
        std::dynamic_pointer_cast<platform::Label>(platform::Node::findByName(root, name));
    return label ? label->string() : "<none>";
}

// One row of the list, from the bottom up.
struct Row {
    std::shared_ptr<platform::Node> node;
    // Set when the row contains a node named nodeChatItemRight, which is how the player's own
    // lines are drawn.
    bool right = false;
    std::string content;
    std::string gameName;
};

// Gives each test a session and one item entry to open the chat with. Lines are put in with
// store(), the window is opened with open(), and rows() then reads back what the list shows.
class WorldChat : public LobbyTest {
  protected:
    WorldChat() {
        session();
        // The entry with index_ 1 is the trumpet count that sending depends on; with its num_ at 0
        // a send leads to the purchase instead.
        lobby().userData["ply_items_"] = Value::array({nested({{"index_", 1}, {"num_", 3}})});
    }
    // Goes in through the lobby's socket intake, as a server broadcast would, so the tag stripping
    // and nickname cut done there apply. Pushing to trumpetList directly skips both.
    void store(const Value& guid, int game, const std::string& nickname, const std::string& text) {
        lobby().onSocketMessage(record("pt_lc_trumpet_not", {{"message_", text},
                                                             {"ply_guid_", guid},
                                                             {"game_id_", game},
                                                             {"ply_nickname_", nickname},
                                                             {"user_level_", 3}}));
    }
    // Null when no WorldChannel popup came up or its view has another type, so callers assert the
    // result before using it. The three frames let the popup get on screen first.
    std::shared_ptr<WorldChannel> open(bool vertical) {
        enterLobbyScene();
        lobby().showWorldChannel(vertical);
        frames(3);
        const auto page = popup("WorldChannel");
        return page ? std::dynamic_pointer_cast<WorldChannel>(page->view) : nullptr;
    }
    // A snapshot: a broadcast may rebuild the list, so call it again after each store(). Without a
    // list the result is empty.
    static std::vector<Row> rows(const WorldChannel& chat) {
        std::vector<Row> found;
        const auto list = chat.list();
        if (!list) {
            return found;
        }
        for (const auto& node : list->container()->children()) {
            found.push_back({node, platform::Node::findByName(node, "nodeChatItemRight") != nullptr,
                             textOf(node, "lblContent"), textOf(node, "lblGameName")});
        }
        // Sorts by height instead of trusting child order, so index 0 is the lowest row, which is
        // the newest line.
        std::sort(found.begin(), found.end(), [](const Row& a, const Row& b) {
            return a.node->position().y < b.node->position().y;
        });
        return found;
    }
    // Runs a whole editing session instead of calling setText(), so the box's length limit applies
    // as for real typing. It adds to what the box holds; clear the box first where an earlier text
    // may remain.
    static void type(const WorldChannel& chat, const std::string& text) {
        const auto box = chat.editBox.lock();
        box->beginEditing();
        box->insertText(text);
        box->endEditing();
    }
    // Positions count from 1, as in the button names. A hidden button gives "", the same as a
    // blank title.
    static std::string favourite(const WorldChannel& chat, int position) {
        const auto button =
            chat.memberAs<platform::ControlButton>("btn_favo" + std::to_string(position));
        return button->isVisible() ? button->titleForState(platform::ControlState::Normal) : "";
    }
};

TEST_F(WorldChat, TheBubblesListTheStoredLinesNewestAtTheBottom) {
    store(0, 41, "", "【公告】今晚维护");
    store(5, 0, "", "服务器将于十点重启");
    // Carries two leading tags, a trailing game name and a nine-character nickname, so one line
    // covers the tag stripping, the split-off name and the nickname cut.
    store(20001, 41, "一二三四五六七八九", "【房间】【喇叭】大家好（来自森林派对）");
    // 10086 is the player's own guid, so this is the one bubble expected on the right.
    store(10086, 41, "小明", "我来了");
    // One character over the limit: 61 become 60 plus "...".
    store(20002, 41, "阿强", std::string(61, 'x'));
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    const auto shown = rows(*chat);
    ASSERT_EQ(shown.size(), 5u);
    const struct {
        bool right;
        std::string content;
        std::string gameName;
    } expected[] = {
        {false, std::string(60, 'x') + "...", ""},
        {true, "我来了", ""},
        // The first tag went at the intake, the second one here; the game's name stands apart.
        {false, "大家好", "（来自森林派对）"},
        {false, "服务器将于十点重启", ""},
        {false, "今晚维护", ""},
    };
    // Index 0 is the line stored last, so the expected table runs in the reverse order of the
    // store() calls.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].right, expected[i].right) << i;
        EXPECT_EQ(shown[i].content, expected[i].content) << i;
        EXPECT_EQ(shown[i].gameName, expected[i].gameName) << i;
    }
    // Keys of trumpetList start at 1, and the third of five lines is the middle one from either
    // end, so shown[2] and trumpetList[3] are the same line. The nickname is thus cut to seven
    // characters in the stored record, not just on the label.
    EXPECT_EQ(textOf(shown[2].node, "lblNickname"), "一二三四五六七");
    EXPECT_EQ(lobby().trumpetList[3]["ply_nickname_"], Value("一二三四五六七"));
    // The line from guid 0 swaps the normal bubble for the official one with black text. The line
    // from guid 5 with game 0 also has no nickname, yet stays an ordinary bubble.
    EXPECT_FALSE(platform::Node::findByName(shown[4].node, "nodeChat")->isVisible());
    EXPECT_TRUE(platform::Node::findByName(shown[4].node, "spt_official")->isVisible());
    EXPECT_FALSE(platform::Node::findByName(shown[3].node, "spt_official")->isVisible());
    EXPECT_EQ(platform::Node::findByName(shown[4].node, "lblContent")->color(),
              (platform::Color3B{0, 0, 0}));
}

TEST_F(WorldChat, TheRowsSplitThePrefixAndKeepTheGamesNameInTheBody) {
    store(20001, 41, "阿强", "你好（来自森林派对）");
    // Pushed past the intake because it has no nickname: its prefix label must come out empty and
    // its text unchanged.
    lobby().trumpetList.push(Value::record(
        {{"message_", "没有前缀的一行"}, {"color", Value::array({90, 195, 255})}, {"type", 1}}));
    const auto chat = open(false);
    ASSERT_TRUE(chat);
    const auto list = chat->list();
    ASSERT_TRUE(list);
    std::vector<std::vector<std::string>> texts;
    // Children are read in list order here, without sorting; the newest row is the first child.
    for (const auto& row : list->container()->children()) {
        std::vector<std::string> labels;
        for (const auto& child : row->children()) {
            // Relies on a flat row holding nothing but labels, the prefix first and the body
            // second.
            labels.push_back(std::dynamic_pointer_cast<platform::Label>(child)->string());
        }
        texts.push_back(labels);
    }
    // Unlike the bubbles, which move the game's name to a label of its own, a flat row leaves it
    // in the body.
    EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{
                         {"", "没有前缀的一行"}, {"【阿强】：", "你好（来自森林派对）"}}));
    EXPECT_DOUBLE_EQ(list->container()->children()[0]->position().y, 40);
}

TEST_F(WorldChat, SendingALineEmptiesTheBoxShowsTheFavouritesAndTheEchoIsTheOwnBubble) {
    // Answers one request with two messages: the ack, whose num_ is the new trumpet count, and
    // then the broadcast of the same text under the player's own guid.
    peer_.onRequest("pt_cl_trumpet_req", [](const Value& request) {
        return std::vector<Value>{
            record("pt_lc_trumpet_ack", {{"ret_", 0}, {"num_", 1}, {"msg_", ""}}),
            record("pt_lc_trumpet_not", {{"message_", request["message_"]},
                                         {"ply_guid_", 10086},
                                         {"game_id_", 41},
                                         {"ply_nickname_", "小明"},
                                         {"user_level_", 3}})};
    });
    login();
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    // Nothing has been sent yet, so there is no history and the favourites button stays hidden
    // until the first send.
    EXPECT_FALSE(chat->member("btn_favorite")->isVisible());
    EXPECT_EQ(chat->lbl_trumpetNum.lock()->string(), "2");
    type(*chat, "你好");
    ASSERT_TRUE(chat->call("onPressSend"));
    // The box and the button change within the call itself, while the request reaches the peer
    // later and has to be waited for.
    EXPECT_EQ(chat->editBox.lock()->text(), "");
    EXPECT_TRUE(chat->member("btn_favorite")->isVisible());
    ASSERT_TRUE(waitForRequest("pt_cl_trumpet_req"));
    const Value sent = received("pt_cl_trumpet_req");
    EXPECT_EQ(sent["type_"], Value(0));
    EXPECT_EQ(sent["message_"], Value("你好"));
    EXPECT_EQ(sent["game_id_"], Value(41));
    // The condition reads the rows afresh on each try, since the list changes when the broadcast
    // arrives.
    ASSERT_TRUE(waitFor([&chat] { return rows(*chat).size() == 1; }, "the echo"));
    EXPECT_TRUE(rows(*chat)[0].right);
    EXPECT_EQ(rows(*chat)[0].content, "你好");
    // The ack comes before the echo in the peer's reply, so its num_ of 1 has replaced the 2 by
    // now.
    EXPECT_EQ(chat->lbl_trumpetNum.lock()->string(), "1");
}

TEST_F(WorldChat, WithoutATrumpetTheSendOpensThePurchaseAndKeepsTheText) {
    login();
    // Set after login() and before the window opens, so that zero is the count in force when the
    // send is pressed.
    lobby().userData["ply_items_"] = Value::array({nested({{"index_", 1}, {"num_", 0}})});
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    type(*chat, "你好");
    ASSERT_TRUE(chat->call("onPressSend"));
    // A few frames give a wrongly sent request time to go out before the count is checked.
    frames(5);
    EXPECT_EQ(peer_.count("pt_cl_trumpet_req"), 0u);
    // The trumpet check comes before the box is emptied, so the player need not type the text
    // again after buying.
    EXPECT_EQ(chat->editBox.lock()->text(), "你好");
    // Searches from the parent of the page's root node, so that nodes hung beside that root are
    // covered as well.
    EXPECT_TRUE(treeHasText(*gBaseLogic->sceneManager->currentPage->view->rootNode->parent(),
                            "暂时没有该商品"));
}

TEST_F(WorldChat, WithChatMutedTheSendIsRefusedAfterTheTextLeftTheBox) {
    login();
    // The key ends in the player's guid, so the mute setting belongs to one player.
    platform::Preferences::shared().setBoolean(std::string("isMsgOff_") + kGuid, true);
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    type(*chat, "你好");
    ASSERT_TRUE(chat->call("onPressSend"));
    ASSERT_TRUE(waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "refusal"));
    EXPECT_TRUE(treeHasText(*popup("LobbyCommonPopupLayer")->view->rootNode,
                            "您已屏蔽聊天消息，请手动去大厅设置中开启。"));
    // Here the refusal comes late: the text has already left the box and become the newest history
    // entry, at key 1, though no request goes out.
    EXPECT_EQ(chat->editBox.lock()->text(), "");
    EXPECT_EQ(lobby().trumpetHistory[1], Value("你好"));
    EXPECT_EQ(peer_.count("pt_cl_trumpet_req"), 0u);
}

TEST_F(WorldChat, TheHistoryKeepsSixDistinctTextsAndTheFavouritesFillTheBox) {
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    // Seven distinct texts, then a repeat. After "七" the history is 七六五四三二, with "一" pushed out;
    // the second "三" moves to the front instead of being added, which gives 三七六五四二.
    for (const char* text : {"一", "二", "三", "四", "五", "六", "七", "三"}) {
        type(*chat, text);
        chat->call("onPressSend");
    }
    EXPECT_EQ(lobby().trumpetHistory.length(), 6);
    ASSERT_TRUE(chat->call("onPressFavorite"));
    EXPECT_FALSE(chat->panelLowered());
    std::vector<std::string> titles;
    for (int i = 1; i <= 6; ++i) {
        titles.push_back(favourite(*chat, i));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"三", "七", "六", "五", "四", "二"}));

    const std::string eleven = "一二三四五六七八九十百";
    type(*chat, eleven);
    chat->call("onPressSend");
    chat->call("onPressFavorite");
    // The title is cut to ten characters plus "...", but pressing the button puts all eleven in
    // the box, so the title is for display and the history holds the full text.
    EXPECT_EQ(favourite(*chat, 1), "一二三四五六七八九十...");
    ASSERT_TRUE(chat->call("onPressFavo1"));
    EXPECT_EQ(chat->editBox.lock()->text(), eleven);

    std::string typed;
    for (int i = 0; i < 55; ++i) {
        typed += "字";
    }
    // The chosen favourite is still in the box and would use up part of the limit.
    chat->editBox.lock()->setText({});
    type(*chat, typed);
    // The limit is 50 characters, not bytes: "字" takes three bytes in UTF-8, so 150 bytes remain
    // of the 165 typed.
    EXPECT_EQ(chat->editBox.lock()->text(), typed.substr(0, 50 * std::string("字").size()));
    EXPECT_TRUE(chat->panelLowered());
}

TEST_F(WorldChat, ABroadcastWithThePanelRaisedRebuildsTheListAboveIt) {
    store(20001, 41, "阿强", "第一行");
    // The history is filled before opening so that the raised panel has a favourite to show.
    lobby().trumpetHistory.push("旧话");
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    // The height with the panel down is the baseline; raising the panel takes slideH off it.
    const double lowered = chat->list()->contentSize().height;
    chat->call("onPressFavorite");
    store(20001, 41, "阿强", "第二行");
    // No frame runs after store(): the broadcast rebuilds the list within the call. The list is
    // fetched again from the window because the earlier one may have been replaced.
    ASSERT_EQ(rows(*chat).size(), 2u);
    EXPECT_DOUBLE_EQ(chat->list()->contentSize().height, lowered - chat->slideH);
    EXPECT_EQ(favourite(*chat, 1), "旧话");
    EXPECT_FALSE(chat->panelLowered());
}

TEST_F(WorldChat, ASecondOpeningWhileOpenOrOneInReviewModeChangesNothing) {
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    const auto page = lobby().worldChannel;
    // Asks for the other layout, so a window that was rebuilt or switched would show up as a
    // different page or view.
    lobby().showWorldChannel(false);
    frames(2);
    EXPECT_EQ(lobby().worldChannel, page);
    EXPECT_EQ(popup("WorldChannel")->view, chat);
    // The window must be closed first, or the second opening would be refused for already being
    // open and review mode would go untested.
    chat->call("onPressClose");
    frames(2);
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    lobby().showWorldChannel(true);
    frames(2);
    EXPECT_FALSE(popup("WorldChannel"));
}

TEST_F(WorldChat, ClosingEmptiesTheBarsQueue) {
    store(20001, 41, "阿强", "一行");
    // A broadcast goes both into the bar's queue, trumpetArray, and into the stored lines,
    // trumpetList. Closing empties the queue and keeps the stored lines for the next opening.
    ASSERT_EQ(lobby().trumpetArray.length(), 1);
    const auto chat = open(false);
    ASSERT_TRUE(chat && chat->call("onPressClose"));
    frames(3);
    EXPECT_FALSE(popup("WorldChannel"));
    EXPECT_EQ(lobby().trumpetArray.length(), 0);
    EXPECT_EQ(lobby().trumpetList.length(), 1);
}

// The senders' head images, served by a web peer.
class ChatFaces : public WorldChat {
  protected:
    // Starts from the default addresses and redirects just the head image query to the local peer;
    // {uids} is filled in with the sender's guid. This must be in place before a window opens and
    // asks for faces.
    ChatFaces() {
        app::URL = app::getURL();
        app::URL["USERBATCH"] = web_.url("/batch") + "?uids={uids}";
        qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    }
    ~ChatFaces() override {
        // Requests are cancelled before the resource manager goes, so none can finish into a
        // missing one. The web peer is a member and is destroyed after this body, so it outlives
        // them.
        platform::Http::shared().cancelAll();
        qor::resourceManager.reset();
    }
    // The web peer's batch answer: sender 20001 has the face `first`, every other one `other`.
    void answerFaces(const std::string& first, const std::string& other) {
        // The route runs long after this call returns, so it holds copies of both addresses.
        web_.route("/batch", [first, other](const testing_support::HttpPeerRequest& request) {
            const std::string uid = request.queryValue("uids");
            testing_support::HttpPeerReply reply;
            reply.contentType = "application/json";
            // The uid goes in unquoted, as a JSON number, which works because each query names a
            // single sender.
            reply.body = R"({"list": [{"uid": )" + uid + R"(, "face": ")" +
                         (uid == "20001" ? first : other) + R"("}]})";
            return reply;
        });
    }
    // Runs frames until the condition holds, for at most 30 seconds of real time. The condition is
    // tested first, so one that already holds costs no frame; false means the time ran out.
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
            // Matches the whole parameter, so a query naming several senders at once would not
            // count for any of them.
            count += request.queryValue("uids") == uid ? 1 : 0;
        }
        return count;
    }
    testing_support::HttpPeer web_;
};

TEST_F(ChatFaces, EachUnknownSenderIsAskedForOnceAndAnEmptyFaceIsKept) {
    web_.route("/batch", [](const testing_support::HttpPeerRequest& request) {
        testing_support::HttpPeerReply reply;
        reply.contentType = "application/json";
        reply.body = R"({"list": [{"uid": )" + request.queryValue("uids") + R"(, "face": ""}]})";
        return reply;
    });
    // Four lines but two senders to ask for: 20001 appears twice, and guid 0 is official and has
    // no face to fetch.
    store(20001, 41, "阿强", "一");
    store(20001, 41, "阿强", "二");
    store(20002, 41, "小红", "三");
    store(0, 41, "", "官方不问头像");
    const auto chat = open(true);
    ASSERT_TRUE(chat);
    // Waits for the keys, not for a non-empty address: an empty face is an answer too, and keeping
    // it is what stops the sender being asked for again.
    ASSERT_TRUE(until([this] {
        return lobby().plyHeadUrl.has(Value("20002")) && lobby().plyHeadUrl.has(Value("20001"));
    }));
    EXPECT_EQ(lobby().plyHeadUrl["20001"], Value(""));
    store(20001, 41, "阿强", "四");
    frames(5);
    EXPECT_EQ(asked("20001"), 1u);
    EXPECT_EQ(asked("20002"), 1u);
    // Two requests in all also proves that guid 0 was never asked for.
    EXPECT_EQ(web_.requests().size(), 2u);
}

TEST_F(ChatFaces, AReplyAfterTheWindowClosedDoesNothing) {
    testing_support::HttpPeerReply held;
    held.contentType = "application/json";
    held.body = R"({"list": [{"uid": 20001, "face": "http://127.0.0.1/none.png"}]})";
    // The peer keeps this reply back until release(), so the window can be closed while its
    // request is under way.
    held.hold = true;
    web_.route("/batch", [held](const testing_support::HttpPeerRequest&) { return held; });
    store(20001, 41, "阿强", "一");
    auto chat = open(true);
    ASSERT_TRUE(chat);
    ASSERT_TRUE(until([this] { return web_.heldCount() == 1; }));
    chat->call("onPressClose");
    frames(3);
    EXPECT_FALSE(popup("WorldChannel"));
    EXPECT_FALSE(lobby().worldChannel);
    // With the popup gone, the test's own pointer is the last one. If the window does not expire
    // after the reset, the pending request is keeping it alive.
    const std::weak_ptr<WorldChannel> closed = chat;
    chat.reset();
    EXPECT_TRUE(closed.expired());
    web_.release();
    ASSERT_TRUE(pump_.untilAnswered(web_, "/batch"));
    frames(5);
    // The late reply must not fill the lobby's cache either, even though the lobby outlives the
    // window.
    EXPECT_FALSE(lobby().plyHeadUrl.has(Value("20001")));
}

}  // namespace
}  // namespace lobby_tests

namespace lobby_tests {
namespace {

TEST_F(ChatFaces, AFetchedPictureLandsOnItsBubbleAndOneAfterTheWindowClosedTouchesNothing) {
    const std::string art = folder_.file("art/face.png");
    std::filesystem::create_directories(std::filesystem::path(art).parent_path());
    // A real PNG is written and read back as the body, so the fetched picture can be decoded.
    platform::writePng(platform::Image(8, 8), art);
    std::ifstream in(art, std::ios::binary);
    testing_support::HttpPeerReply picture;
    picture.contentType = "image/png";
    picture.body = std::string(std::istreambuf_iterator<char>(in), {});
    web_.route("/face.png", [picture](const testing_support::HttpPeerRequest&) { return picture; });
    // The first route has already copied the reply, so the hold affects /held.png alone: 20001
    // gets its picture at once and other senders wait.
    picture.hold = true;
    web_.route("/held.png", [picture](const testing_support::HttpPeerRequest&) { return picture; });
    answerFaces(web_.url("/face.png"), web_.url("/held.png"));
    store(20001, 41, "阿强", "一");
    auto chat = open(true);
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->avatars().size(), 1u);
    const auto avatar = chat->avatars()[0];
    // The avatar shows the mask until its picture arrives; after that its name is the path of the
    // downloaded file.
    ASSERT_TRUE(until([&avatar] { return avatar->pictureName() != ChatAvatar::kMask; }));
    EXPECT_TRUE(platform::Files::shared().fileExists(avatar->pictureName()));

    store(20002, 41, "小红", "二");
    ASSERT_TRUE(until([this] { return web_.heldCount() == 1; }));
    const std::weak_ptr<WorldChannel> closed = chat;
    chat->call("onPressClose");
    chat.reset();
    frames(3);
    // The first avatar is still held here, so this also shows that an avatar does not keep its
    // window alive.
    EXPECT_TRUE(closed.expired());
    web_.release();
    ASSERT_TRUE(pump_.untilAnswered(web_, "/held.png"));
    frames(10);
    EXPECT_FALSE(popup("WorldChannel"));
}

}  // namespace
}  // namespace lobby_tests
