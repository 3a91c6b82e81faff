// The monkey event's main screen drawn over a player's counts with both options set, compared
// with its stored picture (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRule.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Puts the lobby logic into a known state, opens a monkey screen through it and compares the
// renderer's frame with a stored picture. The data is set before the call that shows a screen;
// then frames run and the fixture's clock moves by a second, so that the picture is of a settled
// screen. Where a screen has to be brought further, its view is taken from the page the lobby
// keeps and its handlers are called directly.
class MonkeyEventSnapshotTest : public render_test::ScreenTest {
  protected:
    void openTips(const Value& param) {
        lobby().showMonkeyActivityTips(param);
        frames(3);
        clock_.advance(1.0);
        frames(2);
    }
};

TEST_F(MonkeyEventSnapshotTest, TheMainScreenWithBothOptionsSet) {
    Value items = Value::table();
    for (const auto& [index, num] :
         {std::pair{67, 320}, {68, 1}, {69, 2}, {70, 0}, {71, 25}, {72, 3}}) {
        items.push(Value::record({{"index_", index}, {"num_", num}}));
    }
    lobby().userData = Value::record(
        {{"ply_nickname_", "快乐的小明"}, {"ply_guid_", "10086"}, {"ply_items_", items}});
    auto& preferences = platform::Preferences::shared();
    // The keys end in the player's ply_guid_, 10086. They are written before the screen opens: a
    // false firstEnter10086 keeps the guide of a first visit from covering it.
    for (const char* key : {"firstEnter10086", "firstChoose10086", "firstBet10086"}) {
        preferences.setBoolean(key, false);
    }
    lobby().showMonkeyActivity();
    frames(3);
    clock_.advance(1.0);
    const auto page = lobby().monkeyActivity;
    ASSERT_TRUE(page);
    const auto view = std::dynamic_pointer_cast<moduleMarvessaLobby::MonkeyActivity>(page->view);
    ASSERT_TRUE(view);
    // Both handlers run on the open view; the two frames after the clock's second draw their
    // result before the comparison.
    view->onPressChoose(2);
    view->onPressBet();
    clock_.advance(1.0);
    frames(2);
    EXPECT_TRUE(Snapshot::matches(renderer_->frame(), golden("monkey_activity")));
}

// Nothing here closes one tip before the next opens, so the order of the calls is part of the
// setup of the later pictures.
TEST_F(MonkeyEventSnapshotTest, ThreeTipsKinds) {
    lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
    frames(2);
    using PopType = moduleMarvessaLobby::LobbyLogic::MonkeyActivityPopType;
    // Each highLightText entry occurs word for word in the text, as "5积分" does; a new text needs
    // its entries changed with it.
    openTips(Value::record(
        {{"popupType", PopType::SysthesisCostConfirm},
         {"labelParam",
          Value::record({{"text", "请确认是否消耗100个小猴子+1张合成卡+5积分进行合成？"},
                         {"highLightText", Value::array({"100个小猴子", "1张合成卡", "5积分"})},
                         {"highLightColor", Value::record({{"r", 255}, {"g", 38}, {"b", 0}})}})}}));
    EXPECT_TRUE(Snapshot::matches(renderer_->frame(), golden("monkey_tips_cost")));
    openTips(
        Value::record({{"popupType", PopType::PhoneSubmit}, {"exchangeType", 1}, {"eggIndex", 1}}));
    EXPECT_TRUE(Snapshot::matches(renderer_->frame(), golden("monkey_tips_phone")));
    openTips(Value::record({{"popupType", PopType::ExchangeFlowSucceed},
                            {"desc2", "201601020001"},
                            {"commuIndex", 2}}));
    EXPECT_TRUE(Snapshot::matches(renderer_->frame(), golden("monkey_tips_flow")));
}

TEST_F(MonkeyEventSnapshotTest, TheRulesWithTheForeignMonkeysStory) {
    lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
    frames(2);
    lobby().showMonkeyActivityHelp();
    frames(3);
    clock_.advance(1.0);
    const auto page = lobby().monkeyActivityRule;
    ASSERT_TRUE(page);
    const auto rules =
        std::dynamic_pointer_cast<moduleMarvessaLobby::MonkeyActivityRule>(page->view);
    ASSERT_TRUE(rules);
    rules->showStory("spt_yiguo");
    frames(2);
    EXPECT_TRUE(Snapshot::matches(renderer_->frame(), golden("monkey_rules")));
}

}  // namespace
