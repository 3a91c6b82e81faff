#include "moduleMarvessaLobby/logics/FreeCoinRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using R = FreeCoinRows;

R::Situation situation() {
    R::Situation s;
    s.monthCardStatus = Value::record({{"currentStatus", 1}, {"bVisible", true}});
    s.reliefTimes = 1;
    s.money = 5000;
    s.loginToday = 1;
    return s;
}

std::vector<int> tags(const std::vector<FreeCoinRow>& rows) {
    std::vector<int> result;
    for (const auto& r : rows) {
        result.push_back(r.tag);
    }
    return result;
}

TEST(FreeCoinRowsTest, RowSetsFollowTheFlags) {
    struct Case {
        const char* what;
        R::Situation s;
        std::vector<int> tags;
    };
    R::Situation review = situation();
    review.review = true;
    R::Situation noBinding = situation();
    noBinding.closeBindingPhone = true;
    R::Situation hidden = situation();
    hidden.monthCardStatus["bVisible"] = false;
    const std::vector<Case> cases = {
        {"all", situation(), {1, 2, 3, 4, 5}},
        {"review", review, {3, 4, 5}},
        {"closeBindingPhone", noBinding, {1, 2, 4, 5}},
        {"month card not offered", hidden, {2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tags(R::build(c.s)), c.tags) << c.what;
    }
}

TEST(FreeCoinRowsTest, MonthCardStates) {
    R::Situation claimable = situation();
    claimable.monthCardStatus["currentStatus"] = 0;
    const auto rows = R::build(claimable);
    const FreeCoinRow* card = R::byTag(rows, R::monthCardTag);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->buttons[0], "images/TongYong/tongyong_btn_sq_green.png");
    EXPECT_EQ(card->buttons[1], "images/TongYong/tongyong_btn_sq_green_s.png");
    EXPECT_EQ(card->shownTitle(), "images/LobbyFreeCoin/btn_title_receive.png");
    EXPECT_TRUE(card->enabled);

    R::Situation claimed = situation();
    claimed.monthCardStatus["currentStatus"] = -3;
    const auto after = R::build(claimed);
    EXPECT_FALSE(R::byTag(after, R::monthCardTag)->enabled);
    EXPECT_EQ(R::byTag(after, R::monthCardTag)->shownTitle(),
              "images/LobbyFreeCoin/btn_title_received_lan.png");
}

TEST(FreeCoinRowsTest, LaterMonthCardAnswerNeverBringsTheRowBack) {
    R::Situation hidden = situation();
    hidden.monthCardStatus["bVisible"] = false;
    auto rows = R::build(hidden);
    R::adjustMonthCard(rows, Value::record({{"currentStatus", 0}, {"bVisible", true}}));
    EXPECT_EQ(R::byTag(rows, R::monthCardTag), nullptr);
}

TEST(FreeCoinRowsTest, ReliefRow) {
    struct Case {
        std::int64_t times;
        std::int64_t money;
        bool enabled;
        const char* text1;
        const char* text2;
        const char* disabledTitle;
    };
    const std::vector<Case> cases = {
        {1, 999, true, "游戏币输光了？", "不怕，点击领取吧！", "btn_title_receive_hui.png"},
        {1, 1000, false, "只有当你破产的时候，", "才能领取救助哦！", "btn_title_receive_hui.png"},
        {0, 10, false, "今日您的救济金已领完，", "明日会重新恢复！", "btn_title_received_hui.png"},
    };
    for (const auto& c : cases) {
        R::Situation s = situation();
        s.reliefTimes = c.times;
        s.money = c.money;
        const auto rows = R::build(s);
        const FreeCoinRow* relief = R::byTag(rows, R::reliefTag);
        ASSERT_NE(relief, nullptr);
        EXPECT_EQ(relief->enabled, c.enabled) << c.money;
        EXPECT_EQ(relief->content1, c.text1);
        EXPECT_EQ(relief->content2, c.text2);
        EXPECT_EQ(relief->titles[2], std::string("images/LobbyFreeCoin/") + c.disabledTitle);
        EXPECT_EQ(relief->buttons[2], "images/TongYong/tongyong_btn_sq_gray.png");
    }
}

TEST(FreeCoinRowsTest, TaskRowFollowsOpenTaskAndLoginRowItsClaim) {
    R::Situation noTasks = situation();
    noTasks.openTask = false;
    noTasks.loginToday = 0;
    const auto rows = R::build(noTasks);
    EXPECT_EQ(R::byTag(rows, R::quickGameTag)->content1, "和高帅富一起high起来，");
    EXPECT_EQ(R::byTag(rows, R::quickGameTag)->shownTitle(),
              "images/LobbyFreeCoin/btn_title_play.png");
    EXPECT_EQ(R::byTag(rows, R::LoginAwardTag)->shownTitle(),
              "images/LobbyFreeCoin/btn_received_lan_2.png");
    EXPECT_TRUE(R::byTag(rows, R::LoginAwardTag)->enabled);
    EXPECT_EQ(R::actionName(R::quickGameTag, false), "玩游戏");
    EXPECT_EQ(R::actionName(R::quickGameTag, true), "做任务");
}

TEST(FreeCoinRowsTest, BindRewardSkipsAMissingRow) {
    auto rows = R::build(situation());
    R::adjustBindReward(rows, 50000);
    EXPECT_EQ(R::byTag(rows, R::phoneBindingTag)->content2, "更可获得额外50000游戏币哦~");
    R::Situation noBinding = situation();
    noBinding.closeBindingPhone = true;
    auto without = R::build(noBinding);
    R::adjustBindReward(without, 50000);
    EXPECT_EQ(R::byTag(without, R::phoneBindingTag), nullptr);
}

}  // namespace
}  // namespace moduleMarvessaLobby
