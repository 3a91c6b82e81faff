// The monkey event's guide at its first step and the disclaimer, each over the main screen of a
// player's counts, compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BasePage.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class MonkeyGuideSnapshotTest : public render_test::ScreenTest {
  protected:
    void openMainScreen(bool firstVisit) {
        Value items = Value::table();
        for (const auto& [index, num] :
             {std::pair{67, 320}, {68, 1}, {69, 2}, {70, 0}, {71, 25}, {72, 3}}) {
            items.push(Value::record({{"index_", index}, {"num_", num}}));
        }
        lobby().userData = Value::record(
            {{"ply_nickname_", "快乐的小明"}, {"ply_guid_", "10086"}, {"ply_items_", items}});
        lobby().userHasLogined = true;
        platform::Preferences::shared().setBoolean("firstEnter10086", firstVisit);
        lobby().showMonkeyActivity();
        frames(3);
        clock_.advance(1.0);
        frames(2);
    }
};

TEST_F(MonkeyGuideSnapshotTest, TheGuidesFirstStep) {
    openMainScreen(true);
    ASSERT_NE(popup("MonkeyActivityGuide"), nullptr);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("monkey_guide_step1")));
}

TEST_F(MonkeyGuideSnapshotTest, TheDisclaimer) {
    openMainScreen(false);
    lobby().showMonkeyActivityDisclaimer();
    ASSERT_TRUE(waitForPopup("MonkeyActivityDisclaimer"));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("monkey_disclaimer")));
}

}  // namespace
