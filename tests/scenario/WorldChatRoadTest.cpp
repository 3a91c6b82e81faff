// The world chat from the desktop entry: a broadcast passes on the lobby's strip, a tap on the
// strip opens the vertical chat with it, and a line the player sends comes back as their bubble.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"
#include "moduleMarvessaLobby/views/WorldChannel.h"
#include "platform/scene/Label.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BasePage.h"
#include "scenario/ScenarioFixture.h"
#include "support/LobbyPeer.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::LobbyScene;
using moduleMarvessaLobby::WorldChannel;

class WorldChatRoad : public ScenarioTest {
  protected:
    // A failed assertion in SetUp makes gtest skip the test body, so the tests can rely on the
    // lobby being shown.
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        Value items = lobby().userData["ply_items_"];
        // Three items of index 1 to start with. The scripted answer to a sent line gives 2 as the
        // new number, and the chat's counter has to follow it.
        items.push(Value::record({{"index_", 1}, {"num_", 3}}));
        // Captured by value below, because the handler runs long after SetUp has returned.
        const Value guid = lobby().userData["ply_guid_"];
        // Answers each line with an acknowledgement and then a broadcast that repeats the text
        // under the player's own guid. That guid is what should make the chat show the line as the
        // player's own.
        lobby_->onRequest("pt_cl_trumpet_req", [guid](const Value& request) {
            return std::vector<Value>{
                Value::record(
                    {{"opcode", "pt_lc_trumpet_ack"}, {"ret_", 0}, {"num_", 2}, {"msg_", ""}}),
                Value::record({{"opcode", "pt_lc_trumpet_not"},
                               {"message_", request["message_"]},
                               {"ply_guid_", guid},
                               {"game_id_", 41},
                               {"ply_nickname_", kNickname},
                               {"user_level_", 3}})};
        });
    }
    // Usable while the lobby page is current, since the result of the cast is dereferenced without
    // a check.
    std::shared_ptr<moduleMarvessaLobby::MarqueeAndNotice> strip() const {
        return std::dynamic_pointer_cast<LobbyScene>(currentPage()->view)->marqueeAndNotice;
    }
    // The bubble texts of the chat, and whether each is the player's own, bottom first.
    static std::vector<std::pair<std::string, bool>> bubbles(const WorldChannel& chat) {
        std::vector<std::pair<std::string, bool>> found;
        const auto list = chat.list();
        // Without a list there are no bubbles, so a wait on their number can begin before the list
        // exists.
        if (!list) {
            return found;
        }
        for (const auto& row : list->container()->children()) {
            const auto content = std::dynamic_pointer_cast<platform::Label>(
                platform::Node::findByName(row, "lblContent"));
            // A row without a text label still counts, with an empty text. The node for the right
            // side is what marks a bubble as the player's own.
            found.emplace_back(content ? content->string() : "",
                               platform::Node::findByName(row, "nodeChatItemRight") != nullptr);
        }
        return found;
    }
};

TEST_F(WorldChatRoad, ABroadcastPassesTheStripATapOpensTheChatAndASentLineComesBack) {
    // Sent with guid 0 and no nickname. The strip has to show the leading 【公告】 as 【官方】：, while the
    // chat shows the text without either.
    lobby_->push(Value::record({{"opcode", "pt_lc_trumpet_not"},
                                {"message_", "【公告】欢迎来到世界频道"},
                                {"ply_guid_", 0},
                                {"game_id_", 41},
                                {"ply_nickname_", ""},
                                {"user_level_", 0}}));
    ASSERT_TRUE(waitFor(
        [this] { return strip()->announcementLabel()->string() == "【官方】：欢迎来到世界频道"; },
        "the broadcast on the strip", 30));

    tap(*platform::Node::findByName(strip()->rootNode.lock(), "btnNotice"));
    ASSERT_TRUE(waitFor([this] { return popup("WorldChannel") != nullptr; }, "the chat"));
    const auto chat = std::dynamic_pointer_cast<WorldChannel>(popup("WorldChannel")->view);
    ASSERT_TRUE(chat && chat->bVertical);
    run(1);
    EXPECT_EQ(bubbles(*chat),
              (std::vector<std::pair<std::string, bool>>{{"欢迎来到世界频道", false}}));

    // The view holds the box weakly; the locked pointer keeps it alive until its text is read at
    // the end.
    const auto box = chat->editBox.lock();
    box->beginEditing();
    box->insertText("大家好");
    box->endEditing();
    tap(*chat->member("btn_send"));
    ASSERT_TRUE(waitFor([&chat] { return bubbles(*chat).size() == 2; }, "the echo"));
    // The bubbles are listed from the bottom, so the new line is at index 0 and the broadcast
    // moves to index 1.
    EXPECT_EQ(bubbles(*chat)[0], (std::pair<std::string, bool>{"大家好", true}));
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(lobby_->count("pt_cl_trumpet_req"), 1u);
    // This is the num_ of the acknowledgement, so the counter shows the peer's number.
    EXPECT_EQ(chat->lbl_trumpetNum.lock()->string(), "2");
}

}  // namespace
}  // namespace scenario_tests
