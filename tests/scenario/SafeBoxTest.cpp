// The safe box opened from the lobby's button by a logged-in player, against the lobby peer and
// the web peer: balances, the units of the sliders, the checks before an operation, the progress
// and result boxes with their time-outs, the password change, the records and the two dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/NewSafeSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "moduleMarvessaLobby/views/SafeBindDialog.h"
#include "moduleMarvessaLobby/views/SafeGetPasswordDialog.h"
#include "moduleMarvessaLobby/views/SafeOperateProgress.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"
#include "support/RecordingPluginProxy.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::NewSafeScene;
using Tab = NewSafeScene::Tab;

// The opcode is set last, so it wins over a field of the same name in the list.
Value ack(std::string_view opcode,
          std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = opcode;
    return r;
}

// amount is the balance in the safe and money the coins carried by the player. With bound at 0 a
// deposit or the get-password button leads to the dialog that sets a password, with 1 to the
// normal course.
Value safeData(std::int64_t amount, std::int64_t money, int bound = 1) {
    return ack("pt_lc_get_safe_data_ack",
               {{"amount_", amount}, {"money_", money}, {"isBindMobile_", bound}});
}

std::string labelText(const std::shared_ptr<platform::Node>& node) {
    const auto label = std::dynamic_pointer_cast<platform::Label>(node);
    return label ? label->string() : std::string("<none>");
}

// A null node or one that is no Control counts as disabled.
bool enabled(const std::shared_ptr<platform::Node>& node) {
    const auto control = std::dynamic_pointer_cast<platform::Control>(node);
    return control && control->isEnabled();
}

// The text is inserted into what the box already holds, so a test that retypes a password or phone
// box empties it with setText first. The edit ends either by the return key or by leaving the box.
void type(platform::EditBox& box, const std::string& text, bool returnKey = false) {
    box.beginEditing();
    box.insertText(text);
    if (returnKey) {
        box.pressReturn();
    } else {
        box.endEditing();
    }
}

class SafeBox : public ScenarioTest {
  protected:
    // Stops at the lobby without opening the safe box, so that a test can still change the
    // balances, the VIP level or the peer's replies that the opening will use.
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        answerSafeData(safeData(300000, 52000));
    }

    // Sets the reply to later requests and changes nothing on an open screen; a test that wants
    // the screen to change at once pushes the same record through lobby_.
    void answerSafeData(const Value& answer) {
        lobby_->onRequest("pt_cl_get_safe_data_req", std::vector<Value>{answer});
    }

    // Has to run before open() for a test that deposits, because the screen takes the VIP level
    // when it opens. The wait makes sure that the lobby has stored the level by then.
    void pushVip(int level) {
        lobby_->push(
            ack("pt_lc_send_vip_data_change_not",
                {{"vipLevel", level}, {"vipRate", 0}, {"nextVipneedMoney", 0}, {"param_", 0}}));
        ASSERT_TRUE(waitFor(
            [this, level] {
                const Value vip = lobby().vipData;
                return vip["vipLevel"].toNumber() == Value(level);
            },
            "the VIP level"));
    }

    // The safe box as the lobby's button opens it, once its balances have come.
    void open() {
        tap(*currentPage()->view->member("btnSafeBox"));
        ASSERT_TRUE(waitFor([this] { return popup("NewSafeScene") != nullptr; }, "the safe box"));
        // The popup is found before the reply with its balances has been handled; this second lets
        // the reply arrive.
        run(1);
    }

    // Null while the safe box is closed. The helpers below that go through node() or box() use the
    // result unchecked, so they need an open safe box.
    std::shared_ptr<NewSafeScene> view() const {
        const auto page = popup("NewSafeScene");
        return page ? std::dynamic_pointer_cast<NewSafeScene>(page->view) : nullptr;
    }
    std::shared_ptr<platform::Node> node(const char* name) const { return view()->member(name); }
    std::string text(const char* name) const { return labelText(node(name)); }
    // The sliders are reached by tag under the layer of their tab, not by a member name.
    std::shared_ptr<platform::ControlSlider> slider(Tab tab) const {
        const bool out = tab == Tab::Out;
        return std::dynamic_pointer_cast<platform::ControlSlider>(
            node(out ? "outLayer" : "inLayer")
                ->childByTag(out ? NewSafeScene::cNodeOutBarTag : NewSafeScene::cNodeInBarTag));
    }
    std::shared_ptr<platform::EditBox> amountInput(Tab tab) const {
        return std::dynamic_pointer_cast<platform::EditBox>(
            node(tab == Tab::Out ? "nodeRemoveOutPos" : "nodeSaveInPos")
                ->childByName("amountInput"));
    }
    std::shared_ptr<platform::EditBox> boxIn(const char* place, int tag) const {
        return std::dynamic_pointer_cast<platform::EditBox>(node(place)->childByTag(tag));
    }
    // index counts from 1: modifyBox(3) looks in nodeModifyEditbox3Pos for the first box's tag
    // plus 2, so the three tags must stay consecutive.
    std::shared_ptr<platform::EditBox> modifyBox(int index) const {
        return boxIn(("nodeModifyEditbox" + std::to_string(index) + "Pos").c_str(),
                     NewSafeScene::cNodeModifyEditbox1Tag + index - 1);
    }
    // Null both when no box is up and when the box is of another type, so the result also tells
    // which kind of box is showing.
    template <class T>
    std::shared_ptr<T> box() const {
        return std::dynamic_pointer_cast<T>(view()->currentPopBox());
    }
    // The text the progress or result box shows; "<none>" without one.
    std::string boxText() const {
        const auto shown = box<moduleMarvessaLobby::SafeOperateProgress>();
        if (!shown) {
            return "<none>";
        }
        // One class shows both the progress and the result, each with its own label, so the label
        // is chosen by the state the box is in.
        return labelText(
            shown->member(shown->isProgress() ? "labelPop2Progress" : "labelPop2Result"));
    }
    // Reads the lobby's message popup, which is a page of its own and not one of the boxes that
    // boxText() sees.
    std::string commonPopupText() const {
        const auto page = popup("LobbyCommonPopupLayer");
        return page ? labelText(page->view->member("lblDesc")) : "<none>";
    }
    // Sends a touch to the button, whereas the tests' direct onPress calls reach the handler
    // whatever lies over it.
    void press(const char* member) { tap(*node(member)); }
    // A touch beside the result box closes it.
    void dismissBox() {
        // The point near the corner lies outside the boxes, and the begin and end at one place
        // make a complete tap. The short run lets the box go before the next step; the
        // set-password dialog closes the same way.
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan({20, 20});
        touches.touchEnded({20, 20});
        run(0.3);
    }

    // Keeps the order of arrival, so index 0 is the earliest request. Tests check the number
    // before they index, since an empty result has no element 0.
    std::vector<Value> sent(std::string_view opcode) const {
        std::vector<Value> found;
        for (const auto& received : lobby_->received()) {
            if (received.record["opcode"] == Value(opcode)) {
                found.push_back(received.record);
            }
        }
        return found;
    }
    bool shown(const char* member) const { return node(member)->isVisible(); }
    // Compares the path alone; the phone and the signature are read from the query afterwards.
    std::vector<testing_support::HttpPeerRequest> getbackRequests() const {
        std::vector<testing_support::HttpPeerRequest> asked;
        for (const auto& request : web_.requests()) {
            if (request.path == "/official/web/get/casino/safepassword") {
                asked.push_back(request);
            }
        }
        return asked;
    }
};

// ---- opening and units ------------------------------------------------------------------------

TEST_F(SafeBox, OpeningAsksForTheSafeAndShowsBothBalances) {
    open();
    ASSERT_EQ(lobby_->count("pt_cl_get_safe_data_req"), 1u);
    EXPECT_EQ(sent("pt_cl_get_safe_data_req")[0]["ply_guid_"].toText(),
              lobby().userData["ply_guid_"].toText());
    // The carried 52000 is written out, while the safe's 300000 is shortened to 30W, W standing
    // for ten thousand.
    EXPECT_EQ(text("labelCurrentMoney"), "52000");
    EXPECT_EQ(text("labelSafeMoney"), "30W");
    // The reply also updates the lobby's own player data and the money label of the lobby page
    // behind the popup.
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["money_"], Value(52000));
    EXPECT_EQ(memberText("lblMoneyNum"), "52000");
    EXPECT_EQ(view()->currentTab(), Tab::In);
    EXPECT_TRUE(shown("inLayer"));
    EXPECT_FALSE(shown("outLayer"));
}

// One unit is 10000 coins and a remainder is not offered: 25000 coins give 2 units, 9999 give
// none. The last case gives 100000000000 units, which no 32-bit count could hold.
TEST_F(SafeBox, SlidersOfferTheWholeUnitsOfEachBalance) {
    open();
    const struct {
        std::int64_t coins;
        std::int64_t units;
    } cases[] = {{0, 0}, {9999, 0}, {10000, 1}, {25000, 2}, {1000000000000000, 100000000000}};
    for (const auto& c : cases) {
        // The same sum goes to both balances, so a single expected number serves both tabs.
        lobby_->push(safeData(c.coins, c.coins));
        ASSERT_TRUE(waitFor([&] { return view()->unitsOffered(Tab::In) == c.units; }, "units"));
        for (const Tab tab : {Tab::In, Tab::Out}) {
            if (tab == Tab::Out) {
                press("outItem");
            }
            const bool out = tab == Tab::Out;
            EXPECT_EQ(view()->unitsOffered(tab), c.units) << c.coins;
            // New balances put the chosen amount back to 0. That turns off the subtract and
            // confirm buttons in every case, while the add button and the slider depend on at
            // least one unit being there.
            EXPECT_EQ(text(out ? "labelRemoveMoney" : "labelSaveMoney"), "0") << c.coins;
            EXPECT_EQ(slider(tab)->isEnabled(), c.units > 0) << c.coins;
            EXPECT_FALSE(enabled(node(out ? "btnOutSub" : "btnSaveSub"))) << c.coins;
            EXPECT_FALSE(enabled(node(out ? "btnOut" : "btnSave"))) << c.coins;
            EXPECT_EQ(enabled(node(out ? "btnOutAdd" : "btnSaveAdd")), c.units > 0) << c.coins;
        }
        // The inner loop ends on the withdrawal tab; the next case has to begin on the deposit tab
        // again.
        press("inItem");
    }
    // The largest offer takes the largest typed number.
    type(*amountInput(Tab::In), "1e30");
    // 1e30 is beyond even a 64-bit integer, so it has to be limited to the offer before it becomes
    // a whole number. The label stops at the 100000000000 units of the last case.
    EXPECT_EQ(text("labelSaveMoney"), "100000000000");
    EXPECT_TRUE(enabled(node("btnSave")));
    EXPECT_FALSE(enabled(node("btnSaveAdd")));
}

TEST_F(SafeBox, TypedAmountsAndTheButtonsMoveTheUnits) {
    // Registered before the opening, whose request it answers: an empty safe and 25000 carried
    // coins, so at most 2 units can be chosen.
    answerSafeData(safeData(0, 25000));
    open();
    // The order of the entries matters, since a refused one keeps the amount before it: after "1"
    // both "-1" and "abc" leave 1. "3", "5" and "1e30" are limited to 2, and "0" is a valid
    // choice.
    const struct {
        const char* typed;
        const char* units;
    } cases[] = {{"3", "2"},  {"0", "0"},   {"2.7", "2"}, {"1", "1"},
                 {"-1", "1"}, {"abc", "1"}, {"5", "2"},   {"1e30", "2"}};
    for (const auto& c : cases) {
        type(*amountInput(Tab::In), c.typed);
        EXPECT_EQ(text("labelSaveMoney"), c.units) << c.typed;
        // The input is emptied after each entry, accepted or refused, so the next text starts in
        // an empty box.
        EXPECT_EQ(amountInput(Tab::In)->text(), "") << c.typed;
    }
    // The last entry left the amount at the limit of 2, where adding is off; one step down turns
    // it on again.
    EXPECT_FALSE(enabled(node("btnSaveAdd")));
    press("btnSaveSub");
    EXPECT_EQ(text("labelSaveMoney"), "1");
    EXPECT_TRUE(enabled(node("btnSaveAdd")));
    press("btnSaveSub");
    EXPECT_EQ(text("labelSaveMoney"), "0");
    EXPECT_FALSE(enabled(node("btnSaveSub")));
    EXPECT_FALSE(enabled(node("btnSave")));
    press("btnSaveAdd");
    press("btnSaveAdd");
    EXPECT_EQ(text("labelSaveMoney"), "2");

    // Below one unit the slider stays inactive whatever is typed.
    lobby_->push(safeData(0, 9999));
    ASSERT_TRUE(waitFor([this] { return !slider(Tab::In)->isEnabled(); }, "an inactive slider"));
    type(*amountInput(Tab::In), "3");
    // With no whole unit on offer the typed 3 is limited to 0.
    EXPECT_EQ(text("labelSaveMoney"), "0");
}

// ---- checks before an operation and the deposit -----------------------------------------------

TEST_F(SafeBox, DepositNeedsVipAndAGameOverAndASafePassword) {
    // Each refusal below is provoked while the other two conditions hold: first no VIP level, then
    // a running game, then no safe password.
    open();
    type(*amountInput(Tab::In), "2");
    // Without VIP and without pay boxes, the offer's text in the message box.
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the box"));
    EXPECT_EQ(commonPopupText(), "亲，只有VIP才能使用保险箱哦！充值任意金额即可成为VIP");
    // The popup is removed before the next step, or a later wait for the same page name would be
    // met by the old one.
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    // With pay boxes, the recharge offer.
    lobby().paymentItemList = Value::array({Value::record({{"boxid", 101}})});
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return popup("RechargePopup") != nullptr; }, "the offer"));
    const Value offer = popup("RechargePopup")->view->initParam;
    EXPECT_EQ(offer["popupType"], Value(6));
    EXPECT_EQ(offer["btnConfirmText"], Value("去充值"));
    EXPECT_EQ(offer["needMoney"], Value(1000));
    gBaseLogic->sceneManager->removePopUp("RechargePopup");
    EXPECT_EQ(lobby_->count("pt_cl_store_safe_amount_req"), 0u);

    // The VIP level of the opening counts: a new one takes effect at the next opening.
    pushVip(3);
    // The lobby already knows level 3, but the open screen still works with the level it took at
    // its opening, so the recharge offer comes again.
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return popup("RechargePopup") != nullptr; }, "the offer again"));
    gBaseLogic->sceneManager->removePopUp("RechargePopup");
    view()->onPressBack();
    // The old popup must be gone first, since open() waits for a popup of the same name and would
    // otherwise accept the closing one.
    ASSERT_TRUE(waitFor([this] { return popup("NewSafeScene") == nullptr; }, "the closing"));
    open();
    EXPECT_EQ(view()->vipLevel, 3);

    lobby().bForceExitGame = true;
    // The reopened screen starts without a chosen amount, so the 2 units are typed anew.
    type(*amountInput(Tab::In), "2");
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the box"));
    EXPECT_EQ(commonPopupText(), "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。");
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    lobby().bForceExitGame = false;

    lobby_->push(safeData(300000, 52000, 0));
    // Gives the pushed record time to arrive. It also resets the chosen amount, which is why the
    // units are typed only after this.
    run(0.5);
    type(*amountInput(Tab::In), "2");
    press("btnSave");
    EXPECT_TRUE(box<moduleMarvessaLobby::SafeBindDialog>());
    // None of the refused presses in this test has reached the lobby server.
    EXPECT_EQ(lobby_->count("pt_cl_store_safe_amount_req"), 0u);
}

TEST_F(SafeBox, ADepositIsSentOnceAndItsAnswerRefreshesTheBalances) {
    // Without a VIP level at the opening the deposit would end in the recharge offer and nothing
    // would be sent.
    pushVip(3);
    const auto proxy = std::make_shared<testing_support::RecordingPluginProxy>();
    // Installed before the opening, so that the event for showing the deposit tab is recorded
    // along with the one for the deposit.
    gBaseLogic->KDPluginManager->pluginProxy = proxy;
    gBaseLogic->KDPluginManager->frameworkVersion = proxy->frameworkVersion;
    // The delay of one second keeps the operation pending while the repeated presses below are
    // made.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", 0}})}, 1);
    open();
    type(*amountInput(Tab::In), "2");
    // The balances after the deposit: 2 units move 20000 coins, so 300000 becomes 320000 and 52000
    // becomes 32000. Registered after the opening, which still needs the old balances.
    answerSafeData(safeData(320000, 32000));
    // Two taps in one frame, then one while the progress box is up.
    press("btnSave");
    press("btnSave");
    EXPECT_EQ(boxText(), "正在存入金币，请稍后...");
    run(0.3);
    // Calls the handler itself, so the button being covered cannot explain the single request
    // counted below; the screen has to refuse a second deposit while one is pending.
    view()->onPressSave();
    ASSERT_TRUE(waitFor([this] { return boxText() == "存入成功"; }, "the result"));
    const auto requests = sent("pt_cl_store_safe_amount_req");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["amount_"], Value(20000));
    ASSERT_TRUE(waitFor([this] { return text("labelSafeMoney") == "32W"; }, "the new balances"));
    // One request comes from the opening and the other from the successful deposit.
    EXPECT_EQ(lobby_->count("pt_cl_get_safe_data_req"), 2u);
    EXPECT_EQ(text("labelCurrentMoney"), "32000");
    EXPECT_EQ(memberText("lblMoneyNum"), "32000");
    // 32000 carried coins are 3 whole units; the remaining 2000 are not offered.
    EXPECT_EQ(view()->unitsOffered(Tab::In), 3);
    std::size_t tabEvents = 0;
    std::size_t coinEvents = 0;
    for (const auto& call : proxy->callsOf("logEvent")) {
        const auto& a = call.arguments;
        // The size is tested first, so a call with fewer arguments is never indexed. The tab event
        // carries a JSON object as its third argument, the deposit event the plain number of
        // coins; each comparison adds 0 or 1.
        tabEvents += a.size() == 3 && a[1] == "SafeSceneAction" &&
                     qor::fromJson(a[2]).value["SafeSceneAction"] == Value("存入界面显示");
        coinEvents += a.size() == 3 && a[1] == "setInMoney" && a[2] == "20000";
    }
    EXPECT_EQ(tabEvents, 1u);
    EXPECT_EQ(coinEvents, 1u);
}

TEST_F(SafeBox, AmountsBeyond32BitsGoOutWhole) {
    // Above 4294967295, the largest unsigned 32-bit number, so a narrower type anywhere on the way
    // would change the amount. It equals 500000 units of 10000 coins.
    constexpr std::int64_t kBillions = 5000000000;
    pushVip(3);
    answerSafeData(safeData(kBillions, kBillions));
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", 0}})});
    lobby_->onRequest("pt_cl_remove_safe_amount_req",
                      {ack("pt_lc_remove_safe_amount_ack", {{"ret_", 0}})});
    open();
    type(*amountInput(Tab::In), "500000");
    EXPECT_EQ(text("labelSaveMoney"), "500000");
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return boxText() == "存入成功"; }, "the deposit's answer"));
    ASSERT_EQ(sent("pt_cl_store_safe_amount_req").size(), 1u);
    EXPECT_EQ(sent("pt_cl_store_safe_amount_req")[0]["amount_"], Value(kBillions));
    // The result box is closed before the tab is changed, so that the next tap meets the tab and
    // not the box.
    dismissBox();

    press("outItem");
    type(*amountInput(Tab::Out), "500000");
    EXPECT_EQ(text("labelRemoveMoney"), "500000");
    type(*boxIn("nodeOutEditboxPos", NewSafeScene::cNodeOutEditboxTag), "654321");
    press("btnOut");
    // Waits for the request at the peer and not for a text on the screen, since only the amount
    // sent matters here.
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_remove_safe_amount_req") == 1; },
                        "the withdrawal"));
    EXPECT_EQ(sent("pt_cl_remove_safe_amount_req")[0]["amount_"], Value(kBillions));
}

TEST_F(SafeBox, AWithdrawalSendsTheTypedPasswordAndAFailureKeepsTheBalances) {
    // The peer refuses with -3, which the screen has to show as a wrong withdrawal password.
    lobby_->onRequest("pt_cl_remove_safe_amount_req",
                      {ack("pt_lc_remove_safe_amount_ack", {{"ret_", -3}})});
    open();
    press("outItem");
    // 30 units are 300000 coins, the whole balance of the safe.
    type(*amountInput(Tab::Out), "30");
    type(*boxIn("nodeOutEditboxPos", NewSafeScene::cNodeOutEditboxTag), "654321");
    press("btnOut");
    EXPECT_EQ(boxText(), "正在取出金币，请稍后...");
    ASSERT_TRUE(waitFor([this] { return boxText() == "取现密码有误"; }, "the result"));
    const auto requests = sent("pt_cl_remove_safe_amount_req");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["amount_"], Value(300000));
    EXPECT_EQ(requests[0]["password_"], Value("654321"));
    // Leaves time for an unwanted request. The count stays at the one from the opening, because a
    // failed operation does not ask for the balances again.
    run(1);
    EXPECT_EQ(lobby_->count("pt_cl_get_safe_data_req"), 1u);
    EXPECT_EQ(text("labelSafeMoney"), "30W");
}

// The local lobby service of the desktop run answers every request of the screen.
TEST_F(SafeBox, TheDesktopRunsLobbyServiceAnswersTheSafeRequests) {
    // The service's scenario file is found relative to the resource folder: one level up, then
    // tools/lobby-peer.
    const auto file =
        std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() / "tools/lobby-peer/scenario.json";
    std::ifstream in(file);
    std::stringstream json;
    json << in.rdbuf();
    const Value requests = qor::fromJson(json.str()).value["requests"];
    for (const char* opcode : {"pt_cl_get_safe_data_req", "pt_cl_store_safe_amount_req",
                               "pt_cl_remove_safe_amount_req", "pt_cl_modify_password_safe_req",
                               "pt_cl_set_password_safe_req", "pt_cl_get_safe_history_req"}) {
        const Value answers = requests[opcode]["answers"];
        ASSERT_EQ(answers.length(), 1) << opcode;
        // A Value array counts from 1, so answers[1] is the only answer. The loop finishes before
        // the opening, so the balances shown below come from the file and not from SetUp.
        lobby_->onRequest(opcode, std::vector<Value>{answers[1]});
    }
    open();
    EXPECT_EQ(text("labelCurrentMoney"), "52000");
    EXPECT_EQ(text("labelSafeMoney"), "30W");
    press("outItem");
    type(*amountInput(Tab::Out), "3");
    type(*boxIn("nodeOutEditboxPos", NewSafeScene::cNodeOutEditboxTag), "123456");
    press("btnOut");
    ASSERT_TRUE(waitFor([this] { return boxText() == "领取成功"; }, "the withdrawal"));
    dismissBox();
    press("recordItem");
    // For the records a filled reply shows no result text; the progress box simply goes away, and
    // that is the sign to look at the rows.
    ASSERT_TRUE(waitFor([this] { return !view()->currentPopBox(); }, "the records"));
    const auto& area = *node("nodeRecordTablePos");
    EXPECT_TRUE(treeHasText(area, "操作：存入"));
    EXPECT_TRUE(treeHasText(area, "操作：取现"));
}

// ---- results and time-outs --------------------------------------------------------------------

TEST_F(SafeBox, WireCodesShowTheirTexts) {
    open();
    // These answers come without a request, and the screen still shows their texts. A wire code of
    // -100 reads like the screen's own time-out, and -4 like the refusal during a running game.
    const struct {
        const char* ack;
        int ret;
        const char* text;
    } cases[] = {
        {"pt_lc_store_safe_amount_ack", -7, "未知错误"},
        {"pt_lc_store_safe_amount_ack", -95, "设置失败"},
        {"pt_lc_remove_safe_amount_ack", -100, "操作失败,网络超时"},
        {"pt_lc_modify_password_safe_ack", -1, "修改有误,请稍后重试"},
        {"pt_lc_remove_safe_amount_ack", -4, "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。"}};
    // No box is closed in between, so each text has to replace the one before. Neighbouring cases
    // have different texts, so a wait cannot be met by the previous box.
    for (const auto& c : cases) {
        lobby_->push(ack(c.ack, {{"ret_", c.ret}}));
        EXPECT_TRUE(waitFor([&] { return boxText() == c.text; }, c.text));
    }
}

TEST_F(SafeBox, AProgressBoxGivesWayToItsTimeOutAndALateAnswerStillShows) {
    pushVip(3);
    open();
    // Answered at 3 s: no time-out after.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", -2}})}, 3);
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    // Half a second past the answer, and still before the 5 s at which the time-out would strike.
    run(3.5);
    EXPECT_EQ(boxText(), "存入金额有误");
    // Now 6.5 s after the send: the answer must have cancelled the time-out, or its text would
    // stand here.
    run(3);
    EXPECT_EQ(boxText(), "存入金额有误");
    dismissBox();
    EXPECT_EQ(boxText(), "<none>");

    // Never answered: the time-out at 5 s, and the screen takes the next operation.
    lobby_->onRequest("pt_cl_store_safe_amount_req", std::vector<Value>{});
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    // Just short of the limit the progress is still shown; the 0.4 s that follow lead to 5.2 s,
    // just past it.
    run(4.8);
    EXPECT_EQ(boxText(), "正在存入金币，请稍后...");
    run(0.4);
    EXPECT_EQ(boxText(), "操作失败,网络超时");
    dismissBox();

    // Answered at 7 s: the time-out first, then the answer in its place.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", -1}})}, 7);
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    run(5.3);
    EXPECT_EQ(boxText(), "操作失败,网络超时");
    // Brings the clock to 7.3 s, past the late answer, whose text replaces the time-out's without
    // another press.
    run(2);
    EXPECT_EQ(boxText(), "存入有误,请稍后重试");
    // Each of the three deposits went out once: a time-out frees the screen but does not send
    // again.
    EXPECT_EQ(lobby_->count("pt_cl_store_safe_amount_req"), 3u);
}

// Measured from the first send, the time-out comes at 5 s, the second deposit goes out at about
// 5.6 s, the first's answer arrives at 7 s and the second's at about 9.6 s. The check in the
// middle falls between the two answers.
TEST_F(SafeBox, ALateAnswerLeavesTheOperationBegunAfterItsTimeOutUnderWay) {
    pushVip(3);
    open();
    // The first deposit is answered 7 s after its send, 2 s after its time-out.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", -1}})}, 7);
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    run(5.3);
    ASSERT_EQ(boxText(), "操作失败,网络超时");
    // Closing the result box takes 0.3 s and clears the way for the second deposit.
    dismissBox();
    // The second is answered 4 s after its send, well after the first's answer.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", 0}})}, 4);
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    ASSERT_TRUE(waitFor([this] { return boxText() == "存入有误,请稍后重试"; }, "the late answer"));
    // The late answer may show its text, but it must not end the second deposit. Were the pending
    // state cleared here, the press below would send a third request.
    EXPECT_TRUE(view()->operationPending());
    type(*amountInput(Tab::In), "1");
    view()->onPressSave();
    run(0.5);
    EXPECT_EQ(lobby_->count("pt_cl_store_safe_amount_req"), 2u);
    // Its own answer ends the second deposit.
    ASSERT_TRUE(waitFor([this] { return boxText() == "存入成功"; }, "the second's answer"));
    EXPECT_FALSE(view()->operationPending());
}

TEST_F(SafeBox, WithoutAConnectionNothingGoesOutAndTheBoxTimesOut) {
    pushVip(3);
    open();
    lobby_->refuseConnections();
    // Lets the loss of the connection take effect before the records are counted, so nothing still
    // on its way falls into the comparison.
    run(1);
    const std::size_t before = lobby_->received().size();
    type(*amountInput(Tab::In), "1");
    view()->onPressSave();
    // The progress box comes up even though nothing can be sent, so its time-out after 5 s is what
    // tells the player of the failure.
    run(5.2);
    EXPECT_EQ(boxText(), "操作失败,网络超时");
    // Compares all received records and not only deposits, so a request of another kind would fail
    // the test too.
    EXPECT_EQ(lobby_->received().size(), before);
}

TEST_F(SafeBox, TheBackKeyClosesTheSafeBoxOverItsProgressBoxAndTheLateAnswerDoesNothing) {
    pushVip(3);
    // The answer comes after 2 s, well after the back key has closed the screen.
    lobby_->onRequest("pt_cl_store_safe_amount_req",
                      {ack("pt_lc_store_safe_amount_ack", {{"ret_", 0}})}, 2);
    open();
    type(*amountInput(Tab::In), "1");
    press("btnSave");
    ASSERT_EQ(boxText(), "正在存入金币，请稍后...");
    // A weak pointer, so that the test itself does not keep the closed screen alive and change
    // what the late answer meets.
    const std::weak_ptr<NewSafeScene> closedView = view();
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
    ASSERT_TRUE(waitFor([this] { return popup("NewSafeScene") == nullptr; }, "the closing"));
    // The lobby must drop its own reference as well, or later answers could still be led to the
    // closed screen.
    EXPECT_FALSE(lobby().newSafeScene);
    const std::size_t asked = lobby_->count("pt_cl_get_safe_data_req");
    // Long enough for both the answer at 2 s and the time-out at 5 s of the abandoned deposit.
    run(6);
    EXPECT_EQ(lobby_->count("pt_cl_store_safe_amount_req"), 1u);
    // A successful deposit on an open screen asks for new balances; after the closing that request
    // must not be made.
    EXPECT_EQ(lobby_->count("pt_cl_get_safe_data_req"), asked);
    // The view may be destroyed or still held somewhere; only in the second case is there
    // something to check, namely that no box was opened on it.
    if (const auto stale = closedView.lock()) {
        EXPECT_FALSE(stale->currentPopBox());
    }
}

// ---- password change --------------------------------------------------------------------------

TEST_F(SafeBox, ThePasswordChangeChecksItsBoxesAndEmptiesAWrongOldPassword) {
    // The reply -2 stands for a wrong old password and is used only once all three boxes have
    // passed their checks.
    lobby_->onRequest("pt_cl_modify_password_safe_req",
                      {ack("pt_lc_modify_password_safe_ack", {{"ret_", -2}})});
    open();
    press("modifyItem");
    // The boxes open in order: the second stays locked until the first holds a valid password.
    EXPECT_FALSE(modifyBox(2)->isEnabled());
    EXPECT_FALSE(modifyBox(3)->isEnabled());
    // Five digits are one too few, so the hint appears and the second box stays locked.
    type(*modifyBox(1), "12345");
    EXPECT_TRUE(shown("labelModifyTip1"));
    EXPECT_FALSE(modifyBox(2)->isEnabled());
    modifyBox(1)->setText("");
    type(*modifyBox(1), "123456");
    EXPECT_FALSE(shown("labelModifyTip1"));
    EXPECT_TRUE(shown("sptModifyTip1"));
    EXPECT_TRUE(modifyBox(2)->isEnabled());
    // The length is right here, but letters are refused: a password consists of digits.
    type(*modifyBox(2), "abcdef");
    EXPECT_TRUE(shown("labelModifyTip2"));
    modifyBox(2)->setText("");
    type(*modifyBox(2), "654321");
    // Differs from the second box only in its last digit, enough for the hint and for the confirm
    // below to send nothing.
    type(*modifyBox(3), "654320");
    EXPECT_TRUE(shown("labelModifyTip3"));
    view()->onPressModifyAffirm();
    EXPECT_EQ(lobby_->count("pt_cl_modify_password_safe_req"), 0u);

    modifyBox(3)->setText("");
    type(*modifyBox(3), "654321");
    EXPECT_TRUE(shown("sptModifyTip3"));
    view()->onPressModifyAffirm();
    EXPECT_EQ(boxText(), "正在获取数据，请稍后...");
    ASSERT_TRUE(waitFor([this] { return boxText() == "原密码有误"; }, "the result"));
    const auto requests = sent("pt_cl_modify_password_safe_req");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["old_password_"], Value("123456"));
    EXPECT_EQ(requests[0]["new_password_"], Value("654321"));
    // Only the refused old password and its mark are cleared. The new password stays, so the
    // player has to correct just the first box.
    EXPECT_EQ(modifyBox(1)->text(), "");
    EXPECT_FALSE(shown("sptModifyTip1"));
    EXPECT_EQ(modifyBox(2)->text(), "654321");
}

// ---- records ----------------------------------------------------------------------------------

TEST_F(SafeBox, AnEmptyHistoryShowsItsResultAndTheNoRecordsLabel) {
    lobby_->onRequest(
        "pt_cl_get_safe_history_req",
        {ack("pt_lc_get_safe_history_ack", {{"ret_", 0}, {"history_", Value::table()}})}, 0.5);
    open();
    press("recordItem");
    EXPECT_EQ(boxText(), "正在获取数据，请稍后...");
    // An empty list with ret_ 0 is no error, yet it gets a result text, unlike a filled one, which
    // just closes the progress box.
    ASSERT_TRUE(waitFor([this] { return boxText() == "记录为空"; }, "the result"));
    EXPECT_TRUE(shown("record_noconet"));
    EXPECT_TRUE(node("nodeRecordTablePos")->children().empty());
}

TEST_F(SafeBox, HistoryRowsShowTimeKindAndExactAmounts) {
    // The first amount, 123456789012345678, lies above 2 to the 53rd, where a double no longer
    // holds every whole number. Its last digits survive only if the value stays an integer from
    // the wire to the label.
    Value rows = Value::table();
    rows.push(Value::record({{"op_time_", 1454936709},
                             {"type_", 0},
                             {"amount_", std::int64_t{123456789012345678}},
                             {"remaining_sum_", 300000}}));
    rows.push(Value::record(
        {{"op_time_", 1454940309}, {"type_", 1}, {"amount_", 10000}, {"remaining_sum_", 290000}}));
    lobby_->onRequest("pt_cl_get_safe_history_req",
                      {ack("pt_lc_get_safe_history_ack", {{"ret_", 0}, {"history_", rows}})}, 0.5);
    open();
    press("recordItem");
    ASSERT_TRUE(waitFor([this] { return !view()->currentPopBox(); }, "the progress box closing"));
    EXPECT_FALSE(shown("record_noconet"));
    const auto& area = *node("nodeRecordTablePos");
    // 1454936709 is 13:05:09 UTC on that day, so the row is expected in the time of UTC+8.
    EXPECT_TRUE(treeHasText(area, "操作时间：2016-02-08 21:05:09"));
    EXPECT_TRUE(treeHasText(area, "操作：存入"));
    EXPECT_TRUE(treeHasText(area, "操作：取现"));
    // The amount is written out in full, while the remaining balance of 300000 in the same row
    // takes the short form 30W.
    EXPECT_TRUE(treeHasText(area, "金额：123456789012345678"));
    EXPECT_TRUE(treeHasText(area, "保险箱余额：30W"));
    // The time-out of the closed progress box is gone with it.
    run(6);
    EXPECT_EQ(boxText(), "<none>");
}

// ---- dialogs ----------------------------------------------------------------------------------

class SafeBoxDialogs : public SafeBox {
  protected:
    // The base has to run first, as it starts the lobby and registers a reply with a bound phone.
    // The reply that replaces it reports none, so the safe box opened at the end leads to the
    // set-password dialog.
    void SetUp() override {
        SafeBox::SetUp();
        answerSafeData(safeData(300000, 52000, 0));
        pushVip(3);
        open();
    }
    // The dialog's boxes use the same tags as the password tab's but sit under the dialog's own
    // places. The dialog must be open, since it is used unchecked.
    std::shared_ptr<platform::EditBox> bindBox(int index) const {
        const auto dialog = box<moduleMarvessaLobby::SafeBindDialog>();
        const auto place = dialog->member("nodeBindEditbox" + std::to_string(index) + "Pos");
        return std::dynamic_pointer_cast<platform::EditBox>(
            place->childByTag(NewSafeScene::cNodeModifyEditbox1Tag + index - 1));
    }
    std::string bindHint(int index) const {
        return labelText(box<moduleMarvessaLobby::SafeBindDialog>()->member("labelBindTip" +
                                                                            std::to_string(index)));
    }
    bool bindHintShown(int index) const {
        return box<moduleMarvessaLobby::SafeBindDialog>()
            ->member("labelBindTip" + std::to_string(index))
            ->isVisible();
    }
    // The same handler opens the get-back dialog once a phone is bound, so the type of the box is
    // checked as well.
    void openBindDialog() {
        view()->onPressGetPassword();
        run(0.3);
        ASSERT_TRUE(box<moduleMarvessaLobby::SafeBindDialog>());
    }
    void fillBindDialog(const std::string& phone) {
        type(*bindBox(1), "123456", true);
        type(*bindBox(2), "123456", true);
        type(*bindBox(3), phone, true);
    }
};

TEST_F(SafeBoxDialogs, TheSetPasswordDialogChecksItsEntries) {
    openBindDialog();
    type(*bindBox(1), "123456", true);
    type(*bindBox(2), "123457", true);
    EXPECT_EQ(bindHint(2), "两次密码输入不一致");
    bindBox(2)->setText("");
    // This entry is both too short and different from the first box; the hint names the length, so
    // that check comes before the comparison.
    type(*bindBox(2), "12345", true);
    EXPECT_EQ(bindHint(2), "请输入6位数字密码");
    bindBox(2)->setText("");
    type(*bindBox(2), "123456", true);
    EXPECT_FALSE(bindHintShown(2));
    // Ten digits, one short of a mobile number, so the confirm below must not send although both
    // passwords now agree.
    type(*bindBox(3), "1380013800", true);
    EXPECT_TRUE(bindHintShown(3));
    box<moduleMarvessaLobby::SafeBindDialog>()->onPressBindAffirm();
    EXPECT_EQ(lobby_->count("pt_cl_set_password_safe_req"), 0u);
    // A touch beside the dialog closes it.
    dismissBox();
    EXPECT_FALSE(view()->currentPopBox());
}

TEST_F(SafeBoxDialogs, EachSetPasswordAnswerShowsItsTextAndAsksForTheSafeAgain) {
    const struct {
        int ret;
        const char* text;
    } cases[] = {{0, "成功"}, {-2, "输入格式有误"}, {-1, "设置失败"}, {-7, "未知错误"}};
    // Starts from the count after the opening and grows by one in each pass, so the wait needs
    // exactly one new request per answer, for failures as for success.
    std::size_t asked = lobby_->count("pt_cl_get_safe_data_req");
    for (const auto& c : cases) {
        // The half second keeps the progress text on screen long enough to be checked.
        lobby_->onRequest("pt_cl_set_password_safe_req",
                          {ack("pt_lc_set_password_safe_ack", {{"ret_", c.ret}})}, 0.5);
        // Opens again even after the successful first case, because the peer's safe data goes on
        // reporting no bound phone.
        openBindDialog();
        fillBindDialog("13800138000");
        box<moduleMarvessaLobby::SafeBindDialog>()->onPressBindAffirm();
        EXPECT_EQ(boxText(), "正在绑定手机号，请稍后...");
        ASSERT_TRUE(waitFor([&] { return boxText() == c.text; }, c.text));
        ASSERT_TRUE(waitFor([&] { return lobby_->count("pt_cl_get_safe_data_req") == asked + 1; },
                            "the safe data"));
        ++asked;
    }
    const auto requests = sent("pt_cl_set_password_safe_req");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]["password_"], Value("123456"));
    EXPECT_EQ(requests[0]["mobile_"], Value("13800138000"));
}

TEST_F(SafeBoxDialogs, TheGetBackDialogSignsItsRequestAndMapsTheReply) {
    // The reply serves later requests and the push below changes the open screen now. Both say
    // that a phone is bound, which turns the button over to the get-back dialog.
    answerSafeData(safeData(300000, 52000, 1));
    lobby_->push(safeData(300000, 52000, 1));
    run(0.5);
    lobby().helpDesk = "800012345";
    // The route holds this string by reference, so each case below changes the reply by assigning
    // to it, without a new route.
    std::string body = R"({"result":"0"})";
    web_.route("/official/web/get/casino/safepassword",
               [&body](const testing_support::HttpPeerRequest&) {
                   testing_support::HttpPeerReply reply;
                   reply.body = body;
                   reply.contentType = "application/json";
                   return reply;
               });
    view()->onPressGetPassword();
    run(0.3);
    auto dialog = box<moduleMarvessaLobby::SafeGetPasswordDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelText(dialog->member("kefuQQ")), "客服QQ：800012345");
    EXPECT_EQ(labelText(dialog->member("kefuPhone")),
              "客服电话：" + gBaseLogic->getFormatServicePhone());
    // Looks the box up at each call, since every case opens a new dialog and an input kept from an
    // earlier one would be out of date.
    auto phone = [this] {
        return std::dynamic_pointer_cast<platform::EditBox>(
            box<moduleMarvessaLobby::SafeGetPasswordDialog>()
                ->member("nodeEditboxPos")
                ->childByTag(moduleMarvessaLobby::SafeGetPasswordDialog::kPhoneTag));
    };
    // Ten digits again: the dialog answers with a message, empties its input and sends nothing to
    // the web peer.
    type(*phone(), "1380013800");
    dialog->onPressGetPasswordAffirm();
    ASSERT_TRUE(waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the box"));
    EXPECT_EQ(commonPopupText(), "请输入正确的手机号");
    EXPECT_EQ(phone()->text(), "");
    EXPECT_EQ(getbackRequests().size(), 0u);
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");

    // The result may come as text, as in "0", or as a number. An unknown number has its own text,
    // while a body that is no JSON is shown like a lost connection.
    const struct {
        std::string reply;
        const char* text;
    } cases[] = {{R"({"result":"0"})", "已发送短信,请查收"},
                 {R"({"result":-2})", "手机号与绑定手机号不一致"},
                 {R"({"result":5})", "未知错误"},
                 {"not json", "操作失败,网络超时"}};
    for (const auto& c : cases) {
        body = c.reply;
        view()->onPressGetPassword();
        run(0.3);
        type(*phone(), "13800138000");
        box<moduleMarvessaLobby::SafeGetPasswordDialog>()->onPressGetPasswordAffirm();
        EXPECT_EQ(boxText(), "正在处理，请稍后...");
        ASSERT_TRUE(waitFor([&] { return boxText() == c.text; }, c.text, 6));
    }
    const auto asked = getbackRequests();
    // One request for each case; the refused short number is not among them.
    ASSERT_EQ(asked.size(), 4u);
    const std::string guid = lobby().userData["ply_guid_"].toText();
    const std::string ticket = lobby().userData["ply_ticket_"].toText();
    EXPECT_EQ(asked[0].queryValue("pid"), guid);
    EXPECT_EQ(asked[0].queryValue("phoneno"), "13800138000");
    // The signature is the MD5 of the parameters, the ticket and the key in exactly this order and
    // spelling, so reordering them or renaming one gives a different digest.
    EXPECT_EQ(asked[0].queryValue("signMsg"),
              platform::crypto::md5Hex("pid=" + guid + "&phoneno=13800138000&ticket=" + ticket +
                                       "&Key=00000000000000000000000000000000"));
}

TEST_F(SafeBoxDialogs, WithoutAHelpDeskTheGetBackDialogKeepsItsOwnQqText) {
    // Only a bound phone leads to the get-back dialog; the fixture starts without one.
    lobby_->push(safeData(300000, 52000, 1));
    run(0.5);
    // The dots count as no contact at all: the line reads 暂无 and does not repeat them.
    lobby().helpDesk = "...";
    view()->onPressGetPassword();
    run(0.3);
    const auto dialog = box<moduleMarvessaLobby::SafeGetPasswordDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelText(dialog->member("kefuQQ")), "客服QQ：暂无");
}

TEST_F(SafeBoxDialogs, AGetBackReplyAfterTheCloseIsDropped) {
    answerSafeData(safeData(300000, 52000, 1));
    lobby_->push(safeData(300000, 52000, 1));
    run(0.5);
    // The web peer takes the request but holds its reply until release(), so the closing can be
    // placed between the two.
    web_.silent("/official/web/get/casino/safepassword");
    view()->onPressGetPassword();
    run(0.3);
    const auto dialog = box<moduleMarvessaLobby::SafeGetPasswordDialog>();
    ASSERT_TRUE(dialog);
    const auto phone = std::dynamic_pointer_cast<platform::EditBox>(
        dialog->member("nodeEditboxPos")
            ->childByTag(moduleMarvessaLobby::SafeGetPasswordDialog::kPhoneTag));
    type(*phone, "13800138000");
    dialog->onPressGetPasswordAffirm();
    // Makes sure the request is really under way; closing earlier would test a request that never
    // left.
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held request"));
    view()->onPressClose();
    run(0.5);
    ASSERT_EQ(popup("NewSafeScene"), nullptr);
    // A new safe box is opened before the reply is released, so a reply bound to the screen in
    // general, and not to the closed one, would show its text here.
    open();
    web_.release();
    // Without this wait the final check could pass simply because the reply had not yet come.
    ASSERT_TRUE(webAnswered("/official/web/get/casino/safepassword"));
    run(2);
    EXPECT_EQ(boxText(), "<none>");
}

TEST_F(SafeBoxDialogs, TheLogHoldsNoPasswordPhoneSignatureOrTicket) {
    lobby_->onRequest("pt_cl_set_password_safe_req",
                      {ack("pt_lc_set_password_safe_ack", {{"ret_", 0}})});
    lobby_->onRequest("pt_cl_remove_safe_amount_req",
                      {ack("pt_lc_remove_safe_amount_ack", {{"ret_", 0}})});
    // The test runs the three operations that carry secrets, setting a password, withdrawing and
    // getting the password back, and only then reads the log.
    openBindDialog();
    // The withdrawal further down uses the same password, so a single search of the log covers
    // both requests.
    type(*bindBox(1), "864209", true);
    type(*bindBox(2), "864209", true);
    type(*bindBox(3), "13912345678", true);
    box<moduleMarvessaLobby::SafeBindDialog>()->onPressBindAffirm();
    ASSERT_TRUE(waitFor([this] { return boxText() == "成功"; }, "the result"));
    // From here on the peer reports a bound phone, which the withdrawal and the get-back dialog
    // need; the push tells the open screen at once.
    answerSafeData(safeData(300000, 52000, 1));
    lobby_->push(safeData(300000, 52000, 1));
    dismissBox();
    press("outItem");
    type(*amountInput(Tab::Out), "1");
    type(*boxIn("nodeOutEditboxPos", NewSafeScene::cNodeOutEditboxTag), "864209");
    press("btnOut");
    ASSERT_TRUE(waitFor([this] { return boxText() == "领取成功"; }, "the withdrawal"));
    web_.reply("/official/web/get/casino/safepassword", 200, R"({"result":0})", "application/json");
    dismissBox();
    view()->onPressGetPassword();
    run(0.3);
    const auto dialog = box<moduleMarvessaLobby::SafeGetPasswordDialog>();
    ASSERT_TRUE(dialog);
    type(*std::dynamic_pointer_cast<platform::EditBox>(
             dialog->member("nodeEditboxPos")
                 ->childByTag(moduleMarvessaLobby::SafeGetPasswordDialog::kPhoneTag)),
         "13912345678");
    dialog->onPressGetPasswordAffirm();
    ASSERT_TRUE(waitFor([this] { return boxText() == "已发送短信,请查收"; }, "the get-back"));
    // The signature searched for is the one the peer received, not one computed here, so the check
    // fits whatever was sent.
    const auto asked = getbackRequests();
    ASSERT_EQ(asked.size(), 1u);
    // Taken after the last operation, so the text covers every request made above.
    const std::string all = log_.text();
    EXPECT_EQ(all.find("864209"), std::string::npos);
    EXPECT_EQ(all.find("13912345678"), std::string::npos);
    EXPECT_EQ(all.find(asked[0].queryValue("signMsg")), std::string::npos);
    EXPECT_EQ(all.find(lobby().userData["ply_ticket_"].toText()), std::string::npos);
}

}  // namespace
}  // namespace scenario_tests
