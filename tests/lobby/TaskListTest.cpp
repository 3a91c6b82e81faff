/*
 * Checks the list logic behind the task popup on records built in memory, without a lobby or a
 * scene. TaskList::build turns a flat task array into groups of ordered tasks, while the other
 * static functions turn one task into its state, its button look or its row texts. The task helper
 * makes the records fed to both kinds, and names reduces a group to its titles so that an expected
 * order can be written as a list of strings.
 */
#include "moduleMarvessaLobby/logics/TaskList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// A status of 1 marks a task as claimed; the default 0 leaves its state to value against max.
// RowTexts depends on the full-width comma and the last character of the description.
Value task(std::int64_t game, const char* name, std::int64_t value, std::int64_t max,
           std::int64_t status = 0) {
    return Value::record({{"game_id_", game},
                          {"name_", name},
                          {"value_", value},
                          {"max_", max},
                          {"status_", status},
                          {"desc_", "完成任务，可获得奖励哦"},
                          {"vecAwards_", Value::array({Value::record({{"item_num_", 2000}})})}});
}

Value list(std::initializer_list<Value> tasks) {
    return Value::array(tasks);
}

std::vector<std::string> names(const TaskList::Group& group) {
    std::vector<std::string> result;
    for (const auto& t : group.tasks) {
        result.push_back(t["name_"].toText());
    }
    return result;
}

// C is full and unclaimed, so it leads. B (2 of 3) and E (9 of 10) lack one step and keep their
// input order, D follows, and the claimed A goes last. The count is 1 because only A is claimed; C
// does not add to it.
TEST(TaskListTest, OrdersAGroupInBandsAndCountsTheClaimed) {
    const auto groups =
        TaskList::build(list({task(108, "A", 3, 3, 1), task(108, "B", 2, 3), task(108, "C", 4, 4),
                              task(108, "D", 0, 5), task(108, "E", 9, 10)}),
                        false);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"C", "B", "E", "D", "A"}));
    EXPECT_EQ(groups[0].completedNum, 1);
    EXPECT_EQ(groups[0].gameId, 108);
}

// The game 0 task splits game 3 into two runs, so "c" opens a third group and does not join "a"
// and "b".
TEST(TaskListTest, GroupsAreRunsOfOneGame) {
    const auto groups = TaskList::build(
        list({task(3, "a", 0, 2), task(3, "b", 0, 2), task(0, "s", 0, 1), task(3, "c", 0, 2)}),
        false);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].gameId, 3);
    EXPECT_EQ(groups[0].tasks.size(), 2u);
    EXPECT_EQ(groups[1].gameId, 0);
    EXPECT_EQ(names(groups[2]), std::vector<std::string>{"c"});
}

// The last argument of build is the switch. Both share tasks have game id 0, but only the run with
// "s1" goes.
TEST(TaskListTest, CloseShareTaskDropsOnlyTheFirstShareGroup) {
    const auto groups =
        TaskList::build(list({task(0, "s1", 0, 1), task(5, "g", 0, 2), task(0, "s2", 0, 1)}), true);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].gameId, 5);
    EXPECT_EQ(names(groups[1]), std::vector<std::string>{"s2"});
}

TEST(TaskListTest, StatesOfEdgeTasks) {
    struct Case {
        Value task;
        TaskList::State state;
    };
    // 0 of 1 is one step short but counts as Other because nothing has been done yet, while 1 of 2
    // does count. 6 of 5 shows that going past the target still lets the task be claimed.
    const std::vector<Case> cases = {
        {task(1, "t", 0, 1), TaskList::State::Other},
        {task(1, "t", 1, 2), TaskList::State::OneStepLeft},
        {task(1, "t", 5, 5, 1), TaskList::State::Claimed},
        {task(1, "t", 6, 5), TaskList::State::Claimable},
        {task(1, "学徒任务", 5, 7), TaskList::State::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskList::state(c.task), c.state) << c.task["name_"].toText();
    }
}

// The numbers of this task are bit sets: 5 is binary 101, so two bits are done, and 7 is 111, so
// three are wanted. The button therefore looks one step short although state() gives Other for the
// same record.
TEST(TaskListTest, ApprenticeRowCountsBitsAndLooksOneStepLeft) {
    const Value apprentice = task(1, "学徒任务", 5, 7);
    EXPECT_EQ(TaskList::shownProgress(apprentice), 2);
    EXPECT_EQ(TaskList::shownTarget(apprentice), 3);
    const auto look = TaskList::buttonLook(apprentice);
    EXPECT_EQ(look.normal, "images/TongYong/tongyong_btn_sq_purple.png");
    EXPECT_EQ(look.title, "images/DailyTasks/daily_tasks_btn_tocom.png");
}

TEST(TaskListTest, ButtonLooks) {
    const auto claimable = TaskList::buttonLook(task(1, "t", 4, 4));
    EXPECT_EQ(claimable.normal, "images/TongYong/tongyong_btn_sq_red.png");
    EXPECT_FALSE(claimable.titleShown);
    EXPECT_TRUE(claimable.giftShown);
    const auto claimed = TaskList::buttonLook(task(1, "t", 4, 4, 1));
    EXPECT_EQ(claimed.pressed, "images/TongYong/tongyong_btn_sq_gray_s.png");
    EXPECT_FALSE(claimed.enabled);
    const auto other = TaskList::buttonLook(task(1, "t", 0, 5));
    EXPECT_EQ(other.normal, "images/TongYong/tongyong_btn_sq_green.png");
    EXPECT_TRUE(other.title.empty());
    EXPECT_TRUE(other.enabled);
}

TEST(TaskListTest, RowTexts) {
    // Only the first title is shortened: the second is also a share task and the third belongs to
    // a game, and both stay whole.
    EXPECT_EQ(TaskList::title(task(0, "分享微信好友", 0, 1)), "好友");
    EXPECT_EQ(TaskList::title(task(0, "每日分享", 0, 1)), "每日分享");
    EXPECT_EQ(TaskList::title(task(3, "微信达人", 0, 1)), "微信达人");
    // Progress past the target is shown as the target, so 12 of 10 reads 10.
    const Value done = task(3, "t", 12, 10);
    EXPECT_EQ(TaskList::shownProgress(done), 10);
    EXPECT_EQ(TaskList::descriptionHead(done), "完成任务,可获得奖励");
    EXPECT_EQ(TaskList::awardText(done), "X2000");
    // Without awards the text is empty, not an "X" with no number, and a one-character description
    // passes through unchanged.
    Value bare = task(3, "t", 0, 1);
    bare["vecAwards_"] = Value::table();
    bare["desc_"] = "无";
    EXPECT_EQ(TaskList::descriptionHead(bare), "无");
    EXPECT_EQ(TaskList::awardText(bare), "");
}

}  // namespace
}  // namespace moduleMarvessaLobby
