// The monkey event's exchange records and prize eggs drawn over its main screen, compared with
// their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRecord.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BasePage.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Opens the main screen in the constructor, with the first-visit keys off so that no guide covers
// it, and then one popup per test on top. A popup is asked for through the lobby, waited for by
// page name and cast to its view type. The test then hands the view its content directly, so the
// picture depends on fixed values, and lets two frames draw it.
class MonkeyPrizesSnapshotTest : public render_test::ScreenTest {
  protected:
    MonkeyPrizesSnapshotTest() {
        Value items = Value::table();
        for (const auto& [index, num] : {std::pair{67, 320}, {68, 3}, {69, 3}, {70, 0}}) {
            items.push(Value::record({{"index_", index}, {"num_", num}}));
        }
        lobby().userData = Value::record(
            {{"ply_nickname_", "快乐的小明"}, {"ply_guid_", "10086"}, {"ply_items_", items}});
        for (const char* key : {"firstEnter10086", "firstChoose10086", "firstBet10086"}) {
            platform::Preferences::shared().setBoolean(key, false);
        }
        lobby().showMonkeyActivity();
        frames(3);
        clock_.advance(1.0);
    }

    // Gives nullptr both when the popup does not appear and when its view is not a View, so
    // callers need a single check before using it.
    template <class View>
    std::shared_ptr<View> opened(const char* pageName) {
        if (!waitForPopup(pageName)) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<View>(popup(pageName)->view);
    }
};

Value record(const char* time, int type, int num, int status, const char* order) {
    return Value::record(
        {{"time", time}, {"type", type}, {"num", num}, {"status", status}, {"order", order}});
}

TEST_F(MonkeyPrizesSnapshotTest, TheExchangeRecords) {
    lobby().showMonkeyActivityRecord();
    const auto view = opened<moduleMarvessaLobby::MonkeyActivityRecord>("MonkeyActivityRecord");
    ASSERT_TRUE(view);
    // The three rows differ in type and in the length of their numbers, from 30 to 10000, and one
    // has a status other than 0, so one picture covers several looks of a row.
    view->initTableView(view->member("nd_content"),
                        Value::array({record("2016-01-02 10:00", 1, 30, 2, "201601021000001"),
                                      record("2016-01-03 08:30", 0, 10000, 0, "201601030830002"),
                                      record("2016-01-04 09:15", 2, 500, 0, "201601040915003")}));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("monkey_records")));
}

TEST_F(MonkeyPrizesSnapshotTest, ThePrizeEggsWithFourGlowingAndAQuarterLeft) {
    lobby().showMonkeyActivityAward();
    const auto view = opened<moduleMarvessaLobby::MonkeyActivityAward>("MonkeyActivityAward");
    ASSERT_TRUE(view);
    // Called once the popup is open, since it changes the view that is already shown; the frames
    // after it draw the new number.
    view->showRemaining(Value(250));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("monkey_eggs")));
}

}  // namespace
