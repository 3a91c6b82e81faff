// The personal card over the lobby, the own card on its two tabs and another player's card,
// drawn and compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderFixture.h"
#include "ScreenFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/RenderTexture.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/LocalSettings.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Draws the personal card for a fixed player over the lobby, with its web requests led to a local
// peer so that no outside answer can change the picture. SetUp writes the settings file and
// rebuilds the address table before a test opens anything. A test then opens the lobby, shows the
// card and waits for its popup; only after that does it send in answers or switch the tab. One
// test reads pixels from the avatar's own texture as well as comparing no picture at all.
Value described(std::int64_t index, std::int64_t num, const std::string& name,
                const std::string& desc) {
    // The index is written twice, on the item and in its description entry, and both must agree
    // for the two to belong together.
    return Value::record(
        {{"index_", index},
         {"num_", num},
         {"name_", name},
         {"url_", ""},
         {"itemsDesc", Value::array({Value::record({{"index_", index}, {"desc_", desc}})})}});
}

class PersonalCardSnapshotTest : public render_test::ScreenTest {
  protected:
    // The card's web requests go to a peer that knows none of them: whether an answer comes
    // before the picture is taken or not, the card looks the same.
    void SetUp() override {
        const std::string settings = folder_.file("settings.json");
        testing_support::writeLocalSettings(settings, web_.url("/"), "1");
        // The settings have to be installed first: the table on the next line is built anew so
        // that it takes up the peer's address.
        app::installSettings({"--settings=" + settings});
        app::URL = app::getURL();
    }
    // An empty argument list drops this test's settings file, which lies in the test's own folder.
    void TearDown() override { app::installSettings({}); }

    // The lobby of a level-6 player with a few described items.
    void openLobbyOfTheCardOwner() {
        Value items = Value::table();
        items.push(described(0, 0, "金币", "游戏通用货币"));
        items.push(described(56, 12, "话费券", "可兑换话费"));
        items.push(described(1, 3, "小喇叭", "全服喊话"));
        items.push(described(67, 8, "小猴子", "活动道具"));
        // The level is a field of the lobby, apart from the player's record, and is set before the
        // lobby opens.
        lobby().playerLevel = 6;
        openLobby(Value::record(
            {{"ply_guid_", 10086001},
             {"ply_nickname_", "快乐的小明同学呀"},
             {"ply_lobby_data_",
              Value::record({{"nickname_", "快乐的小明同学呀"}, {"sex_", 1}, {"money_", 1234567}})},
             {"ply_vip_", Value::record({{"level_", 0}})},
             {"ply_items_", items}}));
    }

    testing_support::HttpPeer web_;
};

TEST_F(PersonalCardSnapshotTest, TheOwnCardOnItsBaseInfoTab) {
    openLobbyOfTheCardOwner();
    lobby().showPersonalInfo(Value::record({{"infoType", 0}, {"infoData", lobby().userData}}));
    ASSERT_TRUE(waitForPopup("PersonalInfoLayer"));
    // The two answers are sent as events by hand, after the popup is up, so that the card is there
    // to receive them and their content is fixed.
    lobby().dispatchLogicEvent("MSG_SOCK_pt_lc_player_signature_ack",
                               Value::record({{"ret_", 0}, {"signature_", "今天也要加油哦"}}));
    lobby().dispatchLogicEvent("MSG_get_bind_status",
                               Value::record({{"ret", 1}, {"phone", "13812345678"}}));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("personal_card_own")));
}

TEST_F(PersonalCardSnapshotTest, TheOwnCardOnItsBackpackTab) {
    openLobbyOfTheCardOwner();
    lobby().showPersonalInfo(Value::record({{"infoType", 0}, {"infoData", lobby().userData}}));
    ASSERT_TRUE(waitForPopup("PersonalInfoLayer"));
    ASSERT_TRUE(popup("PersonalInfoLayer")->view->call("onPressBackpack"));
    // Half a second in steps of 0.1 s lets the change of tab finish before the picture is taken.
    for (int i = 0; i < 5; ++i) {
        clock_.frame(0.1);
    }
    EXPECT_TRUE(Snapshot::matches(screen(), golden("personal_card_backpack")));
}

// The base resources have no avatar mask: the face set is drawn whole over the avatar's place
// in place of the layout's photo.
TEST_F(PersonalCardSnapshotTest, TheOwnFaceShowsUncutWithoutTheMaskPicture) {
    // One flat colour makes the pixel checks below exact: scaling the 40 by 40 picture to the
    // avatar's place leaves it unchanged.
    const std::string face = folder_.file("face.png");
    ASSERT_TRUE(
        platform::writePng(render_test::makeImage(40, 40,
                                                  [](int, int) {
                                                      return platform::Color4B{200, 40, 40, 255};
                                                  }),
                           face));
    openLobbyOfTheCardOwner();
    // Set before the card opens, since the card picks its avatar while it is being built.
    lobby().face = face;
    lobby().showPersonalInfo(Value::record({{"infoType", 0}, {"infoData", lobby().userData}}));
    ASSERT_TRUE(waitForPopup("PersonalInfoLayer"));
    const auto view = popup("PersonalInfoLayer")->view;
    EXPECT_FALSE(view->member("sptPhoto")->isVisible());
    const auto place = view->member("nodeAvatar");
    ASSERT_TRUE(place);
    std::shared_ptr<platform::RenderTexture> texture;
    // The texture is looked for two levels below the place, among the children of its children;
    // should there be several, the last one is taken.
    for (const auto& child : place->children()) {
        for (const auto& drawn : child->children()) {
            if (auto found = std::dynamic_pointer_cast<platform::RenderTexture>(drawn)) {
                texture = found;
            }
        }
    }
    ASSERT_TRUE(texture);
    const platform::Size area = place->contentSize();
    EXPECT_EQ(texture->contentSize(), area);
    const platform::Image& drawn = texture->pixels();
    // One point just inside a corner, the middle and one just inside the opposite corner: for 100
    // by 100 these are (1, 1), (50, 50) and (98, 98). A face cut to a round shape would miss the
    // two outer ones.
    for (const auto& [x, y] : {std::pair{1, 1},
                               {drawn.width() / 2, drawn.height() / 2},
                               {drawn.width() - 2, drawn.height() - 2}}) {
        EXPECT_EQ(drawn.pixel(x, y), (platform::Color4B{200, 40, 40, 255})) << x << ", " << y;
    }
}

TEST_F(PersonalCardSnapshotTest, AnotherPlayersCard) {
    openLobbyOfTheCardOwner();
    // Another player's record is flat: money_ and level_ stand directly in it, while the owner's
    // money lies within ply_lobby_data_.
    lobby().showPersonalInfo(
        Value::record({{"infoType", 1},
                       {"infoData", Value::record({{"ply_guid_", 20001},
                                                   {"ply_nickname_", "隔壁的老王"},
                                                   {"ply_status_", 1},
                                                   {"level_", 12},
                                                   {"vip_", 3},
                                                   {"money_", 2500000}})}}));
    ASSERT_TRUE(waitForPopup("PersonalInfoLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("personal_card_other")));
}

}  // namespace
