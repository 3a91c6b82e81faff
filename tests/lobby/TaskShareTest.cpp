/*
 * Checks how a share task becomes the record of items for the share call. pickSharedData reduces a
 * server answer to the held share data, and shareItems combines a task with that data, falling
 * back to the default texts and link where it has none. Because the text is picked at random,
 * tests that reach the defaults call seed first.
 */
#include "moduleMarvessaLobby/logics/TaskShare.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// All the texts begin with "d", which lets a test recognise a default whichever one was picked.
const Value kDefaults = Value::array({"d1", "d2", "d3", "d4", "d5"});

Value shareTask(std::int64_t cond) {
    return Value::record({{"game_id_", 0}, {"type_", 7}, {"cond_", cond}});
}

TEST(TaskShareTest, FriendShareWithoutShareDataUsesTheDefaults) {
    TaskShare::seed(1);
    const Value items = TaskShare::shareItems(shareTask(105), {}, kDefaults, "http://d/link");
    EXPECT_EQ(items["ShareWay"], Value("1005"));
    EXPECT_EQ(items["ShareTitle"], Value("分享微信好友有礼"));
    // Any of the five may be picked, so the test asks for membership and not for one text.
    const std::set<std::string> defaults = {"d1", "d2", "d3", "d4", "d5"};
    EXPECT_TRUE(defaults.contains(items["ShareText"].toText()));
    EXPECT_EQ(items["ShareUrl"], Value("http://d/link"));
    // Numbers leave as text: the task's type 7 becomes "7".
    EXPECT_EQ(items["ShareTaskType"], Value("7"));
    EXPECT_EQ(items["ShareType"], Value("0"));
    EXPECT_EQ(items["gameid"], Value("41"));
}

TEST(TaskShareTest, TimelineShareTakesTheHeldData) {
    const Value held = Value::record(
        {{"sdContent", Value::array({"only"})}, {"sdTitle", "title"}, {"sdUrl", "http://held"}});
    const Value items = TaskShare::shareItems(shareTask(104), held, kDefaults, "http://d");
    EXPECT_EQ(items["ShareWay"], Value("1004"));
    // For the timeline the two texts change places: the content goes into the title and the title
    // into the text. A single content entry leaves nothing to chance, so no seed is needed.
    EXPECT_EQ(items["ShareTitle"], Value("only"));
    EXPECT_EQ(items["ShareText"], Value("title"));
    EXPECT_EQ(items["ShareUrl"], Value("http://held"));
}

// A cond of 1 names neither of the two share targets, so these fields stay nil and are not filled
// from the defaults.
TEST(TaskShareTest, OtherTargetsLeaveTheWayAndTextsOut) {
    const Value items = TaskShare::shareItems(shareTask(1), {}, kDefaults, "http://d");
    EXPECT_TRUE(items["ShareWay"].isNil());
    EXPECT_TRUE(items["ShareTitle"].isNil());
    EXPECT_TRUE(items["ShareText"].isNil());
}

TEST(TaskShareTest, SharedDataContentsAreReadInOrderUpToTheFirstGap) {
    const Value answer = Value::record(
        {{"sharedData", Value::array({Value::record(
                            {{"sdContent", R"({"cotent2":"b","cotent1":"a","cotent4":"d"})"},
                             {"sdTitle", "t"}})})}});
    const Value held = TaskShare::pickSharedData(answer);
    // The keys are read by number and not in JSON order, giving "a" then "b". The third is
    // missing, so reading stops there and "d" is dropped. Indexes start at 1.
    EXPECT_EQ(held["sdContent"].length(), 2);
    EXPECT_EQ(held["sdContent"][2], Value("b"));
    EXPECT_EQ(held["sdTitle"], Value("t"));
}

TEST(TaskShareTest, ContentThatIsNotJsonFallsBackToTheDefaults) {
    const Value answer =
        Value::record({{"sharedData", Value::array({Value::record({{"sdContent", "not json"}})})}});
    const Value held = TaskShare::pickSharedData(answer);
    // Unreadable content still gives held data, only without usable texts, so shareItems takes
    // title, text and link from the defaults. An empty sharedData list, checked last, gives nil
    // instead.
    ASSERT_FALSE(held.isNil());
    TaskShare::seed(3);
    const Value items = TaskShare::shareItems(shareTask(105), held, kDefaults, "http://d");
    EXPECT_EQ(items["ShareTitle"], Value("分享微信好友有礼"));
    EXPECT_EQ(items["ShareText"].toText().front(), 'd');
    EXPECT_EQ(items["ShareUrl"], Value("http://d"));
    EXPECT_TRUE(TaskShare::pickSharedData(Value::record({{"sharedData", Value::table()}})).isNil());
}

}  // namespace
}  // namespace moduleMarvessaLobby
