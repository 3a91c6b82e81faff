#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "app/StageReset.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/HashedRecords.h"
#include "qorFW/init.h"

namespace {

using qor::Value;

constexpr double kDay = 24 * 3600;

Value notice(int pushNo, int pushType, double endTime) {
    return Value::record({{"pushNo", pushNo},
                          {"pushType", pushType},
                          {"title", "通知" + std::to_string(pushNo)},
                          {"endTime", static_cast<std::int64_t>(endTime)}});
}

Value listOf(std::initializer_list<Value> items) {
    Value list = Value::table();
    for (const auto& item : items) {
        list.push(item);
    }
    return list;
}

// The shown push notices live in the preferences file of the writable folder: each test ends
// the first start and reads them back in a second one.
class PushRecordsTest : public core_tests::CoreFixture {
  protected:
    PushRecordsTest() { makeController(); }

    double now() const { return platform::Clock::current().wallSeconds(); }

    // The client ends and starts again: the preferences are read from their file afresh.
    qorFW::BaseLogic& restart() {
        app::resetStage(app::StageReset::Everything);
        platform::Preferences::installShared(nullptr);
        return makeController();
    }

    static std::string pushNumbers(const Value& list) {
        std::string text;
        for (std::int64_t i = 1; i <= list.length(); ++i) {
            text += (text.empty() ? "" : " ") + list[i]["pushNo"].toText();
        }
        return text;
    }
};

TEST_F(PushRecordsTest, OneTimeNoticesAreKeptOverTwoStarts) {
    gBaseLogic->addSingleTuiSongInfo(listOf({notice(1, 0, now() + kDay)}));
    gBaseLogic->addSingleTuiSongInfo(listOf({notice(2, 0, now() + kDay), notice(3, 0, 0)}));
    auto& second = restart();
    // The notice without a future end time is dropped at the read.
    EXPECT_EQ(pushNumbers(second.getSingleTuiSongInfo()), "1 2");
    EXPECT_EQ(pushNumbers(second.getCycleTuiSongInfo()), "");
}

TEST_F(PushRecordsTest, RepeatingNoticesAreStampedWhenShown) {
    const double firstShown = now();
    gBaseLogic->addCycleTuiSongInfo(listOf({notice(7, 1, now() + 10 * kDay)}));
    clock_.clock().setWallSeconds(firstShown + kDay);

    auto& second = restart();
    Value stored = second.getCycleTuiSongInfo();
    ASSERT_EQ(stored.length(), 1);
    EXPECT_EQ(stored[1]["lastTime"], Value(static_cast<std::int64_t>(firstShown)));
    EXPECT_EQ(stored[1]["title"].toText(), "通知7");

    // Shown again the next day: the same entry gets the new stamp, a new notice its own.
    second.addCycleTuiSongInfo(
        listOf({notice(7, 1, now() + 10 * kDay), notice(8, 1, now() + kDay)}));
    auto& third = restart();
    stored = third.getCycleTuiSongInfo();
    ASSERT_EQ(stored.length(), 2);
    EXPECT_EQ(pushNumbers(stored), "7 8");
    EXPECT_EQ(stored[1]["lastTime"], Value(static_cast<std::int64_t>(now())));
    EXPECT_EQ(stored[2]["lastTime"], Value(static_cast<std::int64_t>(now())));
}

TEST_F(PushRecordsTest, AnExpiredNoticeIsDroppedAndTheShortListStored) {
    gBaseLogic->setCycleTuiSongInfo(
        listOf({notice(1, 1, now() + 100), notice(2, 1, now() + kDay), notice(3, 1, now() - 1)}));
    clock_.clock().setWallSeconds(now() + 200);
    auto& second = restart();
    EXPECT_EQ(pushNumbers(second.getCycleTuiSongInfo()), "2");
    // The shortened list is what the file holds now.
    EXPECT_EQ(pushNumbers(qorFW::getLocalData("CYCLETUISONG_")), "2");
}

TEST_F(PushRecordsTest, NothingGivenStoresNothing) {
    gBaseLogic->setSingleTuiSongInfo(listOf({notice(1, 0, now() + kDay)}));
    gBaseLogic->setSingleTuiSongInfo(Value());
    EXPECT_EQ(pushNumbers(gBaseLogic->getSingleTuiSongInfo()), "1");
    // A damaged record reads as an empty list.
    qorFW::setSingleLocalData("SINGLETUISONG_", "not json");
    EXPECT_EQ(gBaseLogic->getSingleTuiSongInfo().length(), 0);
}

}  // namespace
