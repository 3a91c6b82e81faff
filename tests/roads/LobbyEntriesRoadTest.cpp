// Every entry of the lobby, as a player taps it: its screen opens, and closes by its own control
// and by the back key, leaving a lobby that takes the next tap.
#include <string>
#include <vector>

#include "qorFW/BasePage.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

struct Entry {
    // The lobby's nodes tapped in turn to open the screen.
    std::vector<std::string> taps;
    std::string page;
    // The screen's control that closes it.
    std::string close;
};

const std::vector<Entry> kEntries = {
    {{"btnSetting", "btnAnnouncement"}, "LobbyAnnouncementLayer", "btnClose"},
    {{"btnSetting", "btnCustomerService"}, "CustomerService", "btnClose"},
    {{"btnSetting", "btnSoundSetting"}, "LobbySettingLayer", "btnClose"},
    {{"btnSetting", "btnHelp"}, "LobbyHelpLayer", "btnClose"},
    {{"btnSetting", "btnBinding"}, "BindingLayer", "btnClose"},
    {{"btnSetting", "btnSpread"}, "NewAwardExchangeSceneExtra", "btnClose"},
    {{"btnActivity"}, "HuoDongScene", "btnBack"},
    {{"btnTask"}, "TaskScene", "btnClose"},
    {{"btnMonthCard"}, "MonthCardLayer", "btnClose"},
    {{"btnNotice"}, "WorldChannel", "btn_close"},
    {{"btnSafeBox"}, "NewSafeScene", "btnClose"},
    {{"btnRank"}, "RankListScene", "btnClose"},
    {{"btnPersonInfo"}, "PersonalInfoLayer", "btnClose"},
    {{"btnShop"}, "ShopScene", "btnClose"},
    {{"tile_0"}, "LobbyFreeCoinLayer", "btnClose"},
    {{"tile_1"}, "HuoDongScene", "btnBack"},
    {{"tile_54"}, "SiRenPaiJuScene", "btnBack"},
};

class LobbyEntriesRoad : public RoadTest {};

TEST_F(LobbyEntriesRoad, EachEntryOpensItsScreenWhichClosesByItsControlAndByTheBackKey) {
    ASSERT_TRUE(reachLobbyAtRest());
    for (const Entry& entry : kEntries) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(entry.page +
                         (byKey ? " closed by the back key" : " closed by " + entry.close));
            const auto page = walkInto(entry.taps, entry.page);
            ASSERT_TRUE(page);
            if (byKey) {
                pressBack();
            } else {
                ASSERT_TRUE(tapOn(*page, entry.close));
            }
            ASSERT_TRUE(closed(entry.page));
            ASSERT_TRUE(waitForLobbyAtRest("the lobby after " + entry.page));
        }
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
