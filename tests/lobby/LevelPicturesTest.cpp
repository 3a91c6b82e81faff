/*
 * Checks the lobby's player-facing lookups: the pictures and colours chosen for a player level,
 * and the nicknames taken from an online rank answer. The level checks call static functions and
 * need no fixture. The nickname checks hand a hand-built answer straight to the lobby logic and
 * read the stored row back, so no connection is involved. The platform name set on the shared
 * device decides whether a nickname is cleaned.
 */
#include <gtest/gtest.h>

#include <string>

#include "lobby/LobbyFixture.h"
#include "platform/device/Device.h"

namespace lobby_tests {
namespace {

// The rows sit on both sides of the tier borders: 6 is still tier 1 and 7 is tier 2, 14 and 15
// part tiers 2 and 3, 17 and 18 part tiers 3 and 4. Levels outside 0 to 20 take the nearest
// picture, so -3 shows picture 0 and 25 shows picture 20.
TEST(LevelPictures, TiersColoursAndClampedLevels) {
    struct Case {
        // A Value and not an int, because a level may also come as text: the row "14" must give
        // the same kind of result as a number.
        Value level;
        int tier;
        platform::Color3B colour;
        std::string name;
        std::string icon;
    };
    const Case cases[] = {
        {-3, 1, {255, 255, 255}, "images/Level/level_name_0.png", "images/Level/level_icon_0.png"},
        {6, 1, {255, 255, 255}, "images/Level/level_name_6.png", "images/Level/level_icon_6.png"},
        {7, 2, {0, 210, 255}, "images/Level/level_name_7.png", "images/Level/level_icon_7.png"},
        {"14",
         2,
         {0, 210, 255},
         "images/Level/level_name_14.png",
         "images/Level/level_icon_14.png"},
        {15, 3, {174, 34, 71}, "images/Level/level_name_15.png", "images/Level/level_icon_15.png"},
        {17, 3, {174, 34, 71}, "images/Level/level_name_17.png", "images/Level/level_icon_17.png"},
        {18, 4, {244, 175, 9}, "images/Level/level_name_18.png", "images/Level/level_icon_18.png"},
        {25, 4, {244, 175, 9}, "images/Level/level_name_20.png", "images/Level/level_icon_20.png"},
    };
    for (const auto& c : cases) {
        const std::string at = c.level.toText();
        EXPECT_EQ(LobbyLogic::GetPhotoEdgeIndex(c.level), c.tier) << at;
        EXPECT_EQ(LobbyLogic::GetPhotoEdgeFileName(c.level),
                  "images/Level/border_head_vip_" + std::to_string(c.tier) + ".png")
            << at;
        EXPECT_EQ(LobbyLogic::GetPhotoEdgeColor(c.level), c.colour) << at;
        EXPECT_EQ(LobbyLogic::GetLevelName(c.level), c.name) << at;
        EXPECT_EQ(LobbyLogic::GetLevelIcon(c.level), c.icon) << at;
    }
    // VIP icons are clamped too: 12 ends at picture 10.
    EXPECT_EQ(LobbyLogic::GetVipIcon(12), "images/VIP/viplbl10.png");
}

class OnlineNames : public LobbyTest {
  protected:
    std::string shownName(const std::string& nickname) {
        // The list is emptied first, so that row 1 below can come from nothing but this answer.
        lobby().playerList = Value::table();
        const Value rows = Value::array({nested({{"ply_guid_", 5}, {"ply_nickname_", nickname}})});
        lobby().onSocketMessage(
            record("pt_lc_get_online_rank_list_mj_ack",
                   {{"flag_", 0}, {"ret_", 0}, {"type_", 4}, {"rank_data_", rows}}));
        // Value arrays count from 1, so this is the first and sole row sent.
        return lobby().playerList[1]["ply_nickname_"].toText();
    }
};

TEST_F(OnlineNames, OnAndroidBrokenBytesLeaveTheNameAndAnEmptyNameIsStars) {
    // The name holds a three-byte character cut after two bytes and a lone 0xFF, a byte UTF-8 does
    // not use, each next to a whole character.
    const std::string broken = std::string("小") + "\xE6\x98" + "明\xFF";
    // This call must come before the platform is set to Android: elsewhere the broken bytes stay
    // as they came.
    EXPECT_EQ(shownName(broken), broken);
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    const struct {
        std::string given;
        std::string shown;
    } cases[] = {
        {broken, "小明"}, {"\xE6\x98", "***"}, {"", "***"}, {"abc😀", "abc😀"}, {"\x80x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownName(c.given), c.shown) << c.given;
    }
}

}  // namespace
}  // namespace lobby_tests
