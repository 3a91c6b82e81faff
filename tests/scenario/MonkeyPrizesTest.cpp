// The monkey event's exchange records and prize eggs, opened from its main screen by a logged-in
// player, against the web peer on the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRecord.h"
#include "moduleMarvessaLobby/views/MonkeyActivityTips.h"
#include "platform/core/Json.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BasePage.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::MonkeyActivity;
using moduleMarvessaLobby::MonkeyActivityAward;
using moduleMarvessaLobby::MonkeyActivityRecord;
using PopType = moduleMarvessaLobby::LobbyLogic::MonkeyActivityPopType;

// The web peer picks its reply by path, so these have to match exactly what the popups request.
constexpr const char* kRecordsPath = "/official/web/hmonkey/order";
constexpr const char* kRemainPath = "/official/web/remain/count";

// Setup ends on the main screen with the guide and hints switched off, and each test opens the
// popup it needs from there. Replies must be set up before the popup opens, because opening it
// sends the request. The popup helpers give null while a popup is absent, so they can be waited
// on.
class MonkeyPrizes : public ScenarioTest {
  protected:
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        const std::string id = Value(lobby().userData["ply_guid_"]).toText();
        // These flags are stored under the name plus the player's id. Set to false before the
        // screen opens, they keep the guide and hints away, so a tips popup seen later comes from
        // the test's own action.
        for (const char* key : {"firstEnter", "firstChoose", "firstBet"}) {
            platform::Preferences::shared().setBoolean(key + id, false);
        }
        lobby().showMonkeyActivity();
        ASSERT_TRUE(waitFor([this] { return screen() != nullptr; }, "the monkey screen"));
        run(1);
    }

    moduleMarvessaLobby::LobbyLogic& lobby() const { return *moduleMarvessaLobby::lobbyLogic(); }
    std::shared_ptr<MonkeyActivity> screen() const {
        const auto page = currentPage();
        return page ? std::dynamic_pointer_cast<MonkeyActivity>(page->view) : nullptr;
    }
    // Null when the popup is not open and also when its view has another type, so callers can wait
    // for a result that is not null.
    template <class View>
    std::shared_ptr<View> popupView(const char* name) const {
        const auto page = popup(name);
        return page ? std::dynamic_pointer_cast<View>(page->view) : nullptr;
    }
    std::shared_ptr<MonkeyActivityRecord> records() const {
        return popupView<MonkeyActivityRecord>(MonkeyActivityRecord::kPageName);
    }
    std::shared_ptr<MonkeyActivityAward> eggs() const {
        return popupView<MonkeyActivityAward>(MonkeyActivityAward::kPageName);
    }
    // The open tips popup's parameter; nil without one.
    Value tips() const {
        const auto page = popup("MonkeyActivityTips");
        return page ? page->initParam : Value();
    }

    // Returns as soon as the popup is there. The records may still be under way, so a test has to
    // wait for the rows or the label separately.
    void openRecords() {
        pressMember(*screen(), "btn_record");
        ASSERT_TRUE(waitFor([this] { return records() != nullptr; }, "the records"));
    }
    // The table is the first child of nd_content and is added when rows arrive, so null means that
    // no rows have been shown yet. The popup itself must be open.
    std::shared_ptr<platform::TableView> recordTable() const {
        const auto content = records()->member("nd_content");
        return content && !content->children().empty()
                   ? std::dynamic_pointer_cast<platform::TableView>(content->children().front())
                   : nullptr;
    }
    using Row = std::pair<std::string, std::string>;
    // The two texts of the row in sight that shows `index`.
    Row rowTexts(std::size_t index) const {
        // The table gives no cell for a row that has scrolled out of sight. The marker texts turn
        // that into a readable mismatch instead of a null access.
        const auto cell = recordTable()->cellAtIndex(index);
        if (!cell) {
            return {"<no row>", "<no row>"};
        }
        const auto text = [&cell](const char* name) {
            const auto label =
                std::dynamic_pointer_cast<platform::Label>(platform::Node::findByName(cell, name));
            return label ? label->string() : std::string("<none>");
        };
        return {text("lbl_timeContent"), text("lbl_desc")};
    }

    // The player's rare monkeys: Mars (item 69), heaven (68), foreign (70).
    void holdMonkeys(int mars, int heaven, int foreign) {
        // Replaces the whole item table, so small monkeys, points and cards are absent afterwards.
        // An open popup shows the new counts after its next initBaseInfo().
        Value items = Value::table();
        for (const auto& [index, num] : {std::pair{69, mars}, {68, heaven}, {70, foreign}}) {
            items.push(Value::record({{"index_", index}, {"num_", num}}));
        }
        lobby().userData["ply_items_"] = items;
    }
    void openEggs() {
        pressMember(*screen(), "btn_award");
        ASSERT_TRUE(waitFor([this] { return eggs() != nullptr; }, "the prize eggs"));
        run(1);
    }
    // Collects the numbers of the eggs whose light is visible, so one comparison checks both the
    // eggs that must glow and those that must stay dark.
    std::set<int> glowingEggs() const {
        std::set<int> out;
        for (int egg = 1; egg <= MonkeyActivityAward::kEggs; ++egg) {
            if (eggs()->member("spt_egg" + std::to_string(egg) + "_light")->isVisible()) {
                out.insert(egg);
            }
        }
        return out;
    }
    double eggAngle(int egg) const {
        return eggs()->member("spt_egg" + std::to_string(egg) + "_content")->rotation();
    }
    // No tips popup may be open beforehand, or the wait would end at once on the old one.
    // closeTips() waits until the popup is really gone for that reason.
    void pressEgg(int egg) {
        pressMember(*eggs(), "btn_egg" + std::to_string(egg) + "_content");
        ASSERT_TRUE(waitFor([this] { return !tips().isNil(); }, "the tips"));
    }
    void closeTips() {
        if (const auto page = popup("MonkeyActivityTips")) {
            page->view->onPressKeyBack();
        }
        ASSERT_TRUE(popupClosed("MonkeyActivityTips"));
    }
};

// ---- exchange records

Value record(const char* time, int type, int num, int status, const char* order) {
    return Value::record(
        {{"time", time}, {"type", type}, {"num", num}, {"status", status}, {"order", order}});
}

// The replies are held by the peer until released, which lets the test see the waiting mask first.
// Afterwards it scrolls to the far end and back to check that reused rows are filled again.
TEST_F(MonkeyPrizes, RecordRowsShowTimePrizeReturnNoteAndOrder) {
    // Type 0 is coins, 1 is mobile data and 2 a coin compensation, while the unknown type 3 leaves
    // the prize text out. Status 2 adds the note about the returned items, and the space in the
    // time becomes a slash.
    const struct {
        Value record;
        const char* line;
        const char* order;
    } cases[] = {
        {record("2016-01-02 10:00", 1, 30, 2, "A1"),
         "2016-01-02/10:00兑换奖励30M流量（充值未到账，已退回道具，请重新兑换~）", "订单号：A1"},
        {record("2016-01-03 08:30", 0, 10000, 0, "B2"), "2016-01-03/08:30兑换奖励10000游戏币",
         "订单号：B2"},
        {record("2016-01-04 09:15", 2, 500, 1, "C3"), "2016-01-04/09:15兑换奖励联通补偿500游戏币",
         "订单号：C3"},
        {record("2016-01-05 12:00", 3, 7, 0, "D4"), "2016-01-05/12:00", "订单号：D4"},
        {record("2016-01-06 12:00", 3, 7, 2, "E5"),
         "2016-01-06/12:00（充值未到账，已退回道具，请重新兑换~）", "订单号：E5"},
    };
    Value rows = Value::table();
    for (const auto& c : cases) {
        rows.push(c.record);
    }
    // Enough rows to scroll: rows that leave the view come back for others.
    for (int i = 6; i <= 14; ++i) {
        // With the five cases above these nine make 14 rows. The order number equals the row's
        // position counted from 1, so index 13 shows order 14.
        rows.push(record("2016-02-01 10:00", 0, i, 0, std::to_string(i).c_str()));
    }
    // The body is turned into text here and stored in the handler. The last argument of jsonReply
    // makes the peer hold the reply until release() is called.
    web_.route(kRecordsPath,
               [body = qor::toJson(Value::record({{"rows", rows}})).text](
                   const testing_support::HttpPeerRequest&) { return jsonReply(200, body, true); });
    openRecords();
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held reply"));
    EXPECT_NE(waitMask(), nullptr) << "the mask waits for the reply";
    web_.release();
    ASSERT_TRUE(waitFor([this] { return recordTable() != nullptr; }, "the rows"));
    EXPECT_EQ(waitMask(), nullptr);
    EXPECT_FALSE(records()->member("lbl_norecord")->isVisible());
    // This loop also requires the first five rows to be in sight together, since a row outside the
    // view would give the marker text.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rowTexts(i), Row(cases[i].line, cases[i].order)) << i;
    }

    const auto table = recordTable();
    const auto top = table->contentOffset();
    // Picks whichever end the table is not resting at, so the test need not know if the top is the
    // smallest or the largest offset.
    table->setContentOffset(top.y == table->minContainerOffset().y ? table->maxContainerOffset()
                                                                   : table->minContainerOffset());
    EXPECT_EQ(table->cellAtIndex(0), nullptr) << "the first row is out of sight";
    EXPECT_EQ(rowTexts(13).second, "订单号：14");
    table->setContentOffset(top);
    EXPECT_EQ(rowTexts(0), Row(cases[0].line, cases[0].order))
        << "a reused row shows its own record";

    // The ticket has to reach the server in the query, yet must not appear in the log, so both are
    // checked with the same value.
    const auto request = web_.requests().back();
    EXPECT_EQ(request.queryValue("uid"), Value(lobby().userData["ply_guid_"]).toText());
    const std::string ticket = Value(lobby().userData["ply_ticket_"]).toText();
    EXPECT_EQ(request.queryValue("ticket"), ticket);
    EXPECT_EQ(logCount(ticket), 0u);
}

TEST_F(MonkeyPrizes, EmptyRowsShowTheNoRecordLabelAndAFailureDoesNot) {
    // A successful reply without rows means no records, whether the list is empty or missing. An
    // error status or unreadable text says nothing about the records, so the label stays hidden
    // even when the failed reply carries an empty list.
    const struct {
        int status;
        const char* body;
        bool noRecord;
    } cases[] = {{200, R"({"rows":[]})", true},
                 {200, R"({"ret":0})", true},
                 {500, R"({"rows":[]})", false},
                 {200, "not json", false}};
    for (const auto& c : cases) {
        web_.reply(kRecordsPath, c.status, c.body, "application/json");
        const std::size_t before = web_.requestCount();
        openRecords();
        // Both conditions are needed: without the count, the wait could end before the request is
        // sent, while no mask is up yet.
        ASSERT_TRUE(
            waitFor([&] { return web_.requestCount() > before && !waitMask(); }, "the reply"));
        run(0.5);
        EXPECT_EQ(records()->member("lbl_norecord")->isVisible(), c.noRecord) << c.body;
        EXPECT_TRUE(records()->member("nd_content")->children().empty()) << c.body;
        // The popup is closed in each round, so the next case starts with a new one and a new
        // request.
        records()->onPressConfirm();
        ASSERT_TRUE(popupClosed(MonkeyActivityRecord::kPageName));
    }
}

// The first popup's reply comes after it was closed and a second one opened: it fills nothing.
TEST_F(MonkeyPrizes, ARecordsReplyAfterItsPopupClosedChangesNothing) {
    // The counter is shared with the route's handler, which is called once for each request. The
    // first call gets a held reply with one row, later calls an empty list at once.
    auto count = std::make_shared<std::atomic<int>>(0);
    web_.route(kRecordsPath, [count](const testing_support::HttpPeerRequest&) {
        return ++*count == 1
                   ? jsonReply(200, R"({"rows":[{"time":"2016-01-02 10:00","type":0,"num":1}]})",
                               true)
                   : jsonReply(200, R"({"rows":[]})");
    });
    openRecords();
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held request"));
    // The popup is closed while its reply is still held, so the reply will arrive with its owner
    // gone.
    records()->onPressConfirm();
    ASSERT_TRUE(popupClosed(MonkeyActivityRecord::kPageName));
    lobby().showMonkeyActivityRecord();
    ASSERT_TRUE(
        waitFor([this] { return records() && records()->member("lbl_norecord")->isVisible(); },
                "the second reply"));
    // Released only after the second popup has shown its own empty result. Had the old row been
    // let through, it would now add a table to nd_content.
    web_.release();
    // Waits until both requests have been answered, because an empty popup proves nothing before
    // the late reply has arrived.
    ASSERT_TRUE(webAnswered(kRecordsPath, 2));
    run(2);
    EXPECT_EQ(waitMask(), nullptr);
    EXPECT_TRUE(records()->member("nd_content")->children().empty());
}

// ---- prize eggs

TEST_F(MonkeyPrizes, EggsGlowAndSwingForTheSetsTheCountsCover) {
    // The popup asks for the remaining count when it opens, so a plain answer is ready although
    // this test does not look at it.
    web_.reply(kRemainPath, 200, "0", "application/json");
    // Three Mars and three heaven monkeys cover eggs 1, 2, 4 and 5, but egg 3 needs one of each
    // kind and stays dark without a foreign one. With one of each it is the only egg covered.
    const struct {
        int mars, heaven, foreign;
        std::set<int> glowing;
    } cases[] = {{3, 3, 0, {1, 2, 4, 5}}, {1, 1, 1, {3}}, {0, 0, 0, {}}};
    holdMonkeys(3, 3, 0);
    openEggs();
    for (const auto& c : cases) {
        holdMonkeys(c.mars, c.heaven, c.foreign);
        eggs()->initBaseInfo();
        // A quarter of a second is early in the swing, when the angle is above zero. A much longer
        // run could catch the egg on its way through zero or on the other side.
        run(0.25);
        EXPECT_EQ(glowingEggs(), c.glowing) << c.mars << c.heaven << c.foreign;
        for (int egg = 1; egg <= MonkeyActivityAward::kEggs; ++egg) {
            if (c.glowing.count(egg) != 0) {
                EXPECT_GT(eggAngle(egg), 0) << "a glowing egg swings: " << egg;
            } else {
                // Eggs that glowed in the round before must be back at exactly 0, so turning the
                // light off also has to stop the swing and reset the angle.
                EXPECT_EQ(eggAngle(egg), 0) << "a dark egg stands still: " << egg;
            }
        }
    }
    lobby().userData["ply_nickname_"] = "";
    // These counts would light eggs for a logged-in player, so the empty result can only come from
    // the missing nickname.
    holdMonkeys(3, 3, 3);
    eggs()->initBaseInfo();
    EXPECT_TRUE(glowingEggs().empty()) << "a logged-out record is not read";
}

TEST_F(MonkeyPrizes, AnEggAsksItsQuestionOnceTheBoundPhoneIsKnown) {
    web_.reply(kRemainPath, 200, "0", "application/json");
    // Enough for egg 3, one of each kind, and for egg 4, three Mars monkeys, but not for egg 1,
    // which has to give the warning below.
    holdMonkeys(3, 1, 1);
    openEggs();
    // The bind state is optional and still empty. Until a status arrives the egg's press ends in
    // the phone hint, even though the counts cover its price.
    ASSERT_FALSE(screen()->bBinded.has_value());
    pressEgg(3);
    EXPECT_EQ(Value(tips()["popupType"]).toNumber(), Value(PopType::PhoneBind))
        << "the bind state is not known yet";
    EXPECT_EQ(tips()["labelParam"]["text"].toText(),
              "亲爱的用户，您未绑定手机，所以无法领取奖励，赶紧去绑定吧！");
    {
        // The hint's one text is the egg's: the bind node lays none under it.
        const auto view = popup("MonkeyActivityTips")->view;
        ASSERT_TRUE(view->rootNode->childByName("tipsText"));
        const auto node = view->member("nd_bind");
        ASSERT_TRUE(node && node->isVisible());
        for (const auto& child : node->children()) {
            const auto label = std::dynamic_pointer_cast<platform::Label>(child);
            EXPECT_FALSE(label && label->isVisible() && !label->string().empty())
                << label->string();
        }
    }
    closeTips();

    // Reports the phone as bound. From here on the held counts decide between the question and the
    // warning.
    screen()->onBindStatus(Value(1));
    // The exchange type is a number of its own and differs from the egg's: egg 3 sends 5 and egg 4
    // sends 2. A null highlight marks the warning, which has no exchange to check.
    const struct {
        int egg;
        int kind;
        const char* text;
        Value exchangeType;
        const char* highlight;
    } cases[] = {
        {3, PopType::ExchangeConfirm, "确定消耗1火星异猴+1仙界异猴+1异国异猴兑换30M流量吗？", 5,
         "30M流量"},
        {4, PopType::ExchangeConfirm, "确定消耗3火星异猴兑换1万游戏币吗？", 2, "1万游戏币"},
        {1,
         PopType::AutoCloseWarning,
         "非常抱歉，您尚未达到兑换条件，赶快去森林舞会赢取更多小猴子吧！丰富大奖等着您！",
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        pressEgg(c.egg);
        EXPECT_EQ(Value(tips()["popupType"]).toNumber(), Value(c.kind)) << c.egg;
        EXPECT_EQ(tips()["labelParam"]["text"].toText(), c.text);
        if (c.highlight != nullptr) {
            EXPECT_EQ(tips()["exchangeType"], c.exchangeType);
            EXPECT_EQ(Value(tips()["eggIndex"]).toNumber(), Value(c.egg));
            // Entry 1 is the prize name that the question picks out, and it has to match the
            // wording in the text itself.
            EXPECT_EQ(tips()["labelParam"]["highLightText"][1].toText(), c.highlight);
        }
        closeTips();
    }
}

TEST_F(MonkeyPrizes, TheRemainingCountFillsTheBarAndShowsAsReceived) {
    // The bar is the count divided by 1000 and stops at full: 250 gives 0.25, and 1500 gives 1.0
    // while the label still shows 1500. The order matters, as the two failures at the end have to
    // keep the 250 of the row before them.
    const struct {
        int status;
        const char* body;
        double fill;
        const char* shown;
    } cases[] = {{200, "250", 0.25, "250"},
                 {200, "1500", 1.0, "1500"},
                 {200, R"("250")", 0.25, "250"},
                 {500, "7", 0.25, "250"},
                 {200, "not json", 0.25, "250"}};
    web_.reply(kRemainPath, 200, "0", "application/json");
    openEggs();
    for (const auto& c : cases) {
        web_.reply(kRemainPath, c.status, c.body, "application/json");
        // Counted before the refresh, so the wait below is for the reply to this round's request
        // and not an earlier one.
        const std::size_t before = webRequestCount(kRemainPath);
        eggs()->initBaseInfo();
        ASSERT_TRUE(webAnswered(kRemainPath, before + 1));
        EXPECT_EQ(eggs()->memberAs<platform::Label>("lbl_cur")->string(), c.shown) << c.body;
        EXPECT_DOUBLE_EQ(eggs()->slider()->value(), c.fill) << c.body;
    }
}

TEST_F(MonkeyPrizes, ClosingTheTipsRefreshesTheEggs) {
    web_.reply(kRemainPath, 200, "0", "application/json");
    holdMonkeys(0, 0, 0);
    openEggs();
    EXPECT_TRUE(glowingEggs().empty());
    // The counts change under the open popup, which keeps its dark eggs until something makes it
    // read them again.
    holdMonkeys(3, 0, 0);
    lobby().showMonkeyActivityTips(Value::record({{"popupType", PopType::Warning}}));
    ASSERT_TRUE(waitFor([this] { return !tips().isNil(); }, "the tips"));
    popupView<moduleMarvessaLobby::MonkeyActivityTips>("MonkeyActivityTips")->onPressClose();
    // Checked without running the clock, so the close handler itself has to refresh the eggs.
    // Three Mars monkeys cover egg 4 alone.
    EXPECT_EQ(glowingEggs(), std::set<int>{4});
}

}  // namespace
}  // namespace scenario_tests
