// Every entry of the lobby, as a player taps it: its screen opens, and closes by its own control
// and by the back key, leaving a lobby that takes the next tap.
#include <string>
#include <vector>

#include "qorFW/BasePage.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

struct Entry {
    // What the player calls it.
    std::string name;
    // The lobby's nodes tapped in turn to open the screen.
    std::vector<std::string> taps;
    std::string page;
    // The screen's control that closes it.
    std::string close;
};

const std::vector<Entry> kEntries = {
    {"Announcements", {"btnSetting", "btnAnnouncement"}, "LobbyAnnouncementLayer", "btnClose"},
    {"CustomerService", {"btnSetting", "btnCustomerService"}, "CustomerService", "btnClose"},
    {"Settings", {"btnSetting", "btnSoundSetting"}, "LobbySettingLayer", "btnClose"},
    {"Help", {"btnSetting", "btnHelp"}, "LobbyHelpLayer", "btnClose"},
    {"Binding", {"btnSetting", "btnBinding"}, "BindingLayer", "btnClose"},
    {"Promotion", {"btnSetting", "btnSpread"}, "NewAwardExchangeSceneExtra", "btnClose"},
    {"Activities", {"btnActivity"}, "HuoDongScene", "btnBack"},
    {"Tasks", {"btnTask"}, "TaskScene", "btnClose"},
    {"MonthCard", {"btnMonthCard"}, "MonthCardLayer", "btnClose"},
    {"Chat", {"btnNotice"}, "WorldChannel", "btn_close"},
    {"SafeBox", {"btnSafeBox"}, "NewSafeScene", "btnClose"},
    {"Rank", {"btnRank"}, "RankListScene", "btnClose"},
    {"PersonalCard", {"btnPersonInfo"}, "PersonalInfoLayer", "btnClose"},
    {"Shop", {"btnShop"}, "ShopScene", "btnClose"},
    {"FreeCoins", {"tile_0"}, "LobbyFreeCoinLayer", "btnClose"},
    {"ActivityTile", {"tile_1"}, "HuoDongScene", "btnBack"},
    {"PrivateRooms", {"tile_54"}, "SiRenPaiJuScene", "btnBack"},
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name << " (" << entry.page << ")";
}

class LobbyEntriesRoad : public RoadTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(LobbyEntriesRoad, TheEntryOpensItsScreenWhichClosesByItsControlAndByTheBackKey) {
    const Entry& entry = GetParam();
    ASSERT_TRUE(reachLobbyAtRest());
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "closed by the back key" : "closed by " + entry.close);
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
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
    EXPECT_FALSE(log_.contains("owner lacks the function"));
}

std::string entryName(const ::testing::TestParamInfo<Entry>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyEntriesRoad, ::testing::ValuesIn(kEntries), entryName);

}  // namespace
}  // namespace roads_test
