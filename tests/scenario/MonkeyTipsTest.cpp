// The monkey event's tips popup over its main screen: the synthesis questions and the shield,
// the self-closing warning, the phone form and the prize exchange against the web peer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityTips.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BasePage.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::MonkeyActivity;
using moduleMarvessaLobby::MonkeyActivityTips;
using PopType = moduleMarvessaLobby::LobbyLogic::MonkeyActivityPopType;

// Serves both for setting the peer's reply and for picking the exchange requests out of everything
// the peer has received.
constexpr const char* kExchangePath = "/official/web/monkey/to/prop";

// Setup leaves the main screen open with no popup above it. Tests then reach a tips popup through
// the screen's own handlers or open a kind directly with open(). A popup may replace itself with
// one of another kind, so tests ask tips() again after each step instead of keeping the pointer.
class MonkeyTips : public ScenarioTest {
  protected:
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        const std::string id = Value(lobby().userData["ply_guid_"]).toText();
        auto& preferences = platform::Preferences::shared();
        // Turned off before the screen opens, since a guide or a first-time hint would otherwise
        // lie above it and be taken for the popup under test.
        for (const char* key : {"firstEnter", "firstChoose", "firstBet"}) {
            preferences.setBoolean(key + id, false);
        }
        Value items = Value::table();
        // 300 monkeys and 20 points cover the syntheses asked for here, and the one card makes the
        // synthesis button ask its question before sending.
        for (const auto& [index, num] : {std::pair{67, 300}, {71, 20}, {72, 1}}) {
            items.push(Value::record({{"index_", index}, {"num_", num}}));
        }
        lobby().userData["ply_items_"] = items;
        lobby().showMonkeyActivity();
        ASSERT_TRUE(waitFor([this] { return screen() != nullptr; }, "the monkey screen"));
        run(1);
    }

    moduleMarvessaLobby::LobbyLogic& lobby() const { return *moduleMarvessaLobby::lobbyLogic(); }
    std::shared_ptr<MonkeyActivity> screen() const {
        const auto page = currentPage();
        return page ? std::dynamic_pointer_cast<MonkeyActivity>(page->view) : nullptr;
    }
    std::shared_ptr<MonkeyActivityTips> tips() const {
        const auto page = popup("MonkeyActivityTips");
        return page ? std::dynamic_pointer_cast<MonkeyActivityTips>(page->view) : nullptr;
    }
    // Skips the steps that normally lead to the popup, so the caller sets up what they would have
    // done, such as raising the shield. An older popup should be gone first, as the wait accepts
    // any open tips.
    void open(Value param) {
        lobby().showMonkeyActivityTips(param);
        ASSERT_TRUE(waitFor([this] { return tips() != nullptr; }, "the tips"));
    }
    void waitGone() {
        ASSERT_TRUE(waitFor([this] { return tips() == nullptr; }, "the tips gone"));
    }
    std::vector<testing_support::HttpPeerRequest> exchanges() const {
        std::vector<testing_support::HttpPeerRequest> out;
        for (const auto& request : web_.requests()) {
            if (request.path == kExchangePath) {
                out.push_back(request);
            }
        }
        return out;
    }
    // Each later request overwrites the value, so this is the flag of the latest one, or the
    // marker text when none was sent. A wait on it needs a value different from the request
    // before.
    std::string synthesisFlag() const {
        std::string flag = "<none>";
        for (const auto& received : lobby_->received()) {
            if (received.record["opcode"] == Value("pt_cl_synthesis_monkey_req")) {
                flag = Value(received.record["flag_"]).toText();
            }
        }
        return flag;
    }
};

TEST_F(MonkeyTips, TheCostQuestionSendsTheFlagWithOrWithoutThePointsBit) {
    screen()->onPressBet();
    screen()->onPressChoose(1);
    for (const bool points : {false, true}) {
        if (points) {
            // This path opens the question without the synthesis button, which would have raised
            // the shield, so the shield is raised by hand.
            screen()->setShield(true);
            screen()->showSynthesisCostConfirm(true);
        } else {
            screen()->onPressSynthesis();
        }
        ASSERT_TRUE(waitFor([this] { return tips() != nullptr; }, "the question"));
        EXPECT_EQ(tips()->kind(), PopType::SysthesisCostConfirm);
        tips()->onPressConfirm();
        EXPECT_TRUE(screen()->shieldOn()) << "confirming keeps the shield";
        // The bet and the choice give 6, and agreeing to pay with points adds 1 for 7. The two
        // rounds differ, so the second wait cannot be met by the first request.
        ASSERT_TRUE(waitFor([&] { return synthesisFlag() == (points ? "7" : "6"); }, "the send"));
        EXPECT_EQ(lobby().bUseIntegral, points);
        // The peer sends a refusal by itself, which ends the synthesis and lowers the shield for
        // the next round.
        lobby_->push(Value::record({{"opcode", "pt_lc_synthesis_monkey_ack"}, {"ret_", -4}}));
        ASSERT_TRUE(waitFor([this] { return !screen()->shieldOn(); }, "the refusal"));
        ASSERT_TRUE(waitFor([this] { return tips() != nullptr; }, "the warning"));
        tips()->onPressClose();
        waitGone();
        EXPECT_EQ(lobby().systhesisflag, 0) << "the close button reloads the main screen";
        // Closing the warning has reloaded the main screen and cleared both options. They are set
        // again so that the second round also starts from 6.
        screen()->onPressBet();
        screen()->onPressChoose(1);
    }
}

TEST_F(MonkeyTips, TheShieldStopsTheScreensButtonsButNotThePopupsAboveIt) {
    screen()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return tips() != nullptr; }, "the question"));
    ASSERT_TRUE(screen()->shieldOn());
    // Done as a touch, because a direct call of the handler would not meet the shield.
    tap(*screen()->member("btn_bet"));
    run(0.5);
    EXPECT_FALSE(screen()->options().betOn()) << "the shield takes the touch";
    const auto confirm = tips()->member("nd_systhesis")->childByName("btn_confirm_systhesis");
    ASSERT_TRUE(confirm);
    tap(*confirm);
    // A flag of 0 also confirms that the tap on the bet button had no effect, as a bet would have
    // set its bit.
    ASSERT_TRUE(waitFor([this] { return synthesisFlag() == "0"; }, "the send"));

    lobby_->push(Value::record({{"opcode", "pt_lc_synthesis_monkey_ack"}, {"ret_", -5}}));
    ASSERT_TRUE(waitFor([this] { return !screen()->shieldOn(); }, "the refusal"));
    tips()->onPressBack();
    waitGone();
    // The same button is tapped again after the refusal, which shows that it was the shield and
    // not the button that stopped the first tap.
    tap(*screen()->member("btn_bet"));
    run(0.5);
    EXPECT_TRUE(screen()->options().betOn()) << "without the shield the button works";
}

TEST_F(MonkeyTips, LeavingEitherSynthesisQuestionReleasesTheShield) {
    using Leave = void (MonkeyActivityTips::*)();
    for (const int kind : {PopType::SysthesisCostConfirm, PopType::IntegralSysthesisConfirm}) {
        // Cancel, close and back are separate handlers, so each is tried with both questions. A
        // way out that forgot the shield would leave the main screen locked.
        for (const Leave leave :
             {&MonkeyActivityTips::onPressCancle, &MonkeyActivityTips::onPressClose,
              &MonkeyActivityTips::onPressBack}) {
            screen()->setShield(true);
            open(Value::record({{"popupType", kind}}));
            (tips().get()->*leave)();
            // Checked before the popup is gone, so the handler has to lower the shield at once and
            // not leave it to the popup's removal.
            EXPECT_FALSE(screen()->shieldOn()) << kind;
            waitGone();
        }
    }
    // A warning did not raise the shield and must not lower it, because a synthesis may still be
    // running underneath.
    screen()->setShield(true);
    open(Value::record({{"popupType", PopType::Warning}}));
    tips()->onPressCancle();
    EXPECT_TRUE(screen()->shieldOn()) << "other kinds leave the shield";
}

TEST_F(MonkeyTips, TheSelfClosingWarningGoesAtTwoSecondsButNeverANewerPopup) {
    open(Value::record({{"popupType", PopType::AutoCloseWarning}}));
    run(2.2);
    EXPECT_EQ(tips(), nullptr);

    // The second warning is replaced after one second by a popup with the same name, while the
    // first one's timer is still due.
    open(Value::record({{"popupType", PopType::AutoCloseWarning}}));
    run(1);
    lobby().showMonkeyActivityTips(Value::record({{"popupType", PopType::Warning}}));
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::Warning; },
                        "the newer popup"));
    // At least 2.5 seconds have passed since the warning opened, so its two-second timer would
    // have fired. The newer popup stays only if that timer is tied to its own popup.
    run(1.5);
    ASSERT_NE(tips(), nullptr);
    EXPECT_EQ(tips()->kind(), PopType::Warning);
}

TEST_F(MonkeyTips, ThePhoneFormChecksTheNumberAndRefillGivesAFreshForm) {
    open(
        Value::record({{"popupType", PopType::PhoneSubmit}, {"exchangeType", 2}, {"eggIndex", 1}}));
    // Looked up on each call, because the form is later replaced by a confirmation and then by a
    // new form with a label of its own.
    const auto phone = [this] { return tips()->memberAs<platform::Label>("lbl_submit_phone"); };
    // Nothing has been chosen or entered yet, so the general reminder appears. It hides itself
    // after about two seconds.
    tips()->onPressSubmit();
    EXPECT_TRUE(tips()->member("spt_submit_tip")->isVisible());
    run(2.1);
    EXPECT_FALSE(tips()->member("spt_submit_tip")->isVisible());
    tips()->onPressChoose(2);
    EXPECT_TRUE(tips()->member("spt_submit2")->isVisible());
    for (const char* bad :
         {"1380013800", "138001380001", "23800138000", "1380 138000", "+3800138000"}) {
        phone()->setString(bad);
        tips()->onPressSubmit();
        EXPECT_TRUE(tips()->member("spt_submit_tip_phone")->isVisible()) << bad;
        EXPECT_EQ(tips()->kind(), PopType::PhoneSubmit);
    }
    phone()->setString("13800138000");
    tips()->onPressSubmit();
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::PhoneConfirm; },
                        "the confirmation"));
    // The confirmation puts the carrier's name in front of the number. Choice 2 gives the first
    // part, and the same 2 travels on as the productID.
    EXPECT_EQ(tips()->memberAs<platform::Label>("lbl_confirm_desc2")->string(), "联通13800138000");
    EXPECT_EQ(Value(tips()->initParam["productID"]).toNumber(), Value(2));

    tips()->onPressRefill();
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::PhoneSubmit; },
                        "the fresh form"));
    EXPECT_EQ(phone()->string(), "");
    EXPECT_FALSE(tips()->member("spt_submit2")->isVisible());
    // Refilling clears what the player entered but keeps the prize: the egg's number is passed on
    // to the new form.
    EXPECT_EQ(Value(tips()->initParam["eggIndex"]).toNumber(), Value(1));
}

TEST_F(MonkeyTips, TheCoinEggSignsItsExchangeAndTheAnswersOpenTheirKinds) {
    // A plain ret of 0 gives the coin result for eggs 4 and 5. A reply with an order opens the
    // order result even though its ret is 1, and a ret of 5 with a message ends in the warning.
    const struct {
        const char* body;
        int kind;
        int egg;
        int exchangeType;
    } cases[] = {{R"({"ret":0})", PopType::ExchangeMoneySucceed, 4, 4},
                 {R"({"ret":0})", PopType::ExchangeMoneySucceed, 5, 1},
                 {R"({"ret":1,"order":"A123"})", PopType::ExchangeFlowSucceed, 4, 4},
                 {R"({"ret":5,"msg":"库存不足"})", PopType::Warning, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " egg " + std::to_string(c.egg));
        web_.reply(kExchangePath, 200, c.body, "application/json");
        open(Value::record({{"popupType", PopType::ExchangeConfirm},
                            {"exchangeType", c.exchangeType},
                            {"eggIndex", c.egg}}));
        tips()->onPressConfirm();
        ASSERT_TRUE(waitFor([&] { return tips() && tips()->kind() == c.kind; }, "the result"));
        if (c.kind == PopType::ExchangeMoneySucceed) {
            EXPECT_EQ(tips()->initParam["labelParam"]["text"].toText(), "成功领取10000金币");
        }
        const auto request = web_.requests().back();
        // Coin prizes go to the account and need no phone, so the request leaves straight from the
        // question with 1 as the account name and 0 as the product.
        EXPECT_EQ(request.queryValue("accountName"), "1");
        EXPECT_EQ(request.queryValue("productID"), "0");
        EXPECT_EQ(request.queryValue("monkeyType"), std::to_string(c.exchangeType));
        const std::string uid = Value(lobby().userData["ply_guid_"]).toText();
        // The signed text has a fixed order and its own spelling: AccountName and ProductID are
        // capitalised here but not in the query. The key goes into the hash, and a change in any
        // of these parts gives another signature.
        EXPECT_EQ(request.queryValue("sign"),
                  platform::crypto::md5Hex("uid=" + uid + "&AccountName=1&ProductID=0&key=" +
                                           app::MONKEY_EXCHANGE_KEY()));
        if (c.kind == PopType::ExchangeFlowSucceed) {
            tips()->onPressCopy();
            EXPECT_TRUE(tips()->member("spt_exchangeFlow_tip")->isVisible());
            EXPECT_EQ(tips()->memberAs<platform::Label>("lbl_exchangeFlow_desc2")->string(),
                      "A123");
        }
        // The result is closed before the next case, so that open() waits for the new question and
        // not for this popup.
        tips()->onPressBack();
        waitGone();
    }
    // Checked after all the cases, so neither the successful exchanges nor the refused one may
    // have written the key or the ticket to the log.
    EXPECT_EQ(logCount(app::MONKEY_EXCHANGE_KEY()), 0u);
    EXPECT_EQ(logCount(Value(lobby().userData["ply_ticket_"]).toText()), 0u);
}

// The data prize's whole road: the question, the phone form, the confirmation, the signed
// request that carries the number, the result with the order; the number is never logged.
TEST_F(MonkeyTips, TheDataEggSendsTheSignedNumberAndShowsTheOrder) {
    const std::string number = "13912345678";
    // Set before the question opens, though it is used only after the confirmation. Here ret is 0
    // and the order is what the result popup shows.
    web_.reply(kExchangePath, 200, R"({"ret":0,"order":"B77"})", "application/json");
    open(Value::record(
        {{"popupType", PopType::ExchangeConfirm}, {"exchangeType", 4}, {"eggIndex", 1}}));
    // Egg 1 is a data prize, so confirming leads to the phone form, while the same press on the
    // coin eggs sends the request at once.
    tips()->onPressConfirm();
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::PhoneSubmit; },
                        "the phone form"));
    EXPECT_TRUE(exchanges().empty()) << "a data egg asks for the number first";
    // Choice 3 appears twice later: as the carrier's name before the number and as the productID
    // in the request and its signature.
    tips()->onPressChoose(3);
    tips()->memberAs<platform::Label>("lbl_submit_phone")->setString(number);
    tips()->onPressSubmit();
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::PhoneConfirm; },
                        "the confirmation"));
    EXPECT_EQ(tips()->memberAs<platform::Label>("lbl_confirm_desc2")->string(), "电信" + number);
    tips()->onPressConfirm();
    ASSERT_TRUE(waitFor([this] { return tips() && tips()->kind() == PopType::ExchangeFlowSucceed; },
                        "the result"));
    ASSERT_EQ(exchanges().size(), 1u);
    const auto request = exchanges().back();
    const std::string uid = Value(lobby().userData["ply_guid_"]).toText();
    EXPECT_EQ(request.queryValue("uid"), uid);
    EXPECT_EQ(request.queryValue("accountName"), number);
    EXPECT_EQ(request.queryValue("ticket"), Value(lobby().userData["ply_ticket_"]).toText());
    EXPECT_EQ(request.queryValue("productID"), "3");
    // The exchange type given to the first popup has to survive the phone form and the
    // confirmation to arrive here as monkeyType.
    EXPECT_EQ(request.queryValue("monkeyType"), "4");
    EXPECT_EQ(request.queryValue("gameId"), "41");
    EXPECT_EQ(request.queryValue("sign"),
              platform::crypto::md5Hex("uid=" + uid + "&AccountName=" + number +
                                       "&ProductID=3&key=" + app::MONKEY_EXCHANGE_KEY()));
    // The seven are uid, accountName, ticket, productID, monkeyType, gameId and sign. An added
    // parameter would be noticed here even if the values above still matched.
    EXPECT_EQ(request.query.size(), 7u) << "the carrier is not sent";
    EXPECT_EQ(tips()->memberAs<platform::Label>("lbl_exchangeFlow_desc2")->string(), "B77");
    EXPECT_TRUE(tips()->member("nd_exchangeFlow_1")->isVisible());
    EXPECT_EQ(logCount(number), 0u);
}

}  // namespace
}  // namespace scenario_tests
