// The monkey event's main screen opened through its opener by a logged-in player, the lobby
// peer answering its synthesis: the options, the cost question, the answers, the time-out, the
// outcome on the virtual clock, the guide of the first visit and pushed player data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BasePage.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::MonkeyActivity;
using PopType = moduleMarvessaLobby::LobbyLogic::MonkeyActivityPopType;

Value item(int index, int num) {
    return Value::record({{"index_", index}, {"num_", num}});
}

// The type stays -1 for refusals, which make no monkey. A success passes 0, 1 or 2, and the screen
// then shows spt_show_1, spt_show_2 or spt_show_3, so answer(0, 2) ends with spt_show_3.
Value answer(int ret, int type = -1) {
    return Value::record(
        {{"opcode", "pt_lc_synthesis_monkey_ack"}, {"ret_", ret}, {"nResultMonkeyType_", type}});
}

// Each test starts logged in on the lobby page and calls open() with the counts it needs. The
// helpers look pages up afresh on each call, so they follow the screen when it is left and opened
// again. Many tests call the screen's handlers directly, which passes by the shield; where the
// shield itself matters they use tap().
class MonkeyEvent : public ScenarioTest {
  protected:
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
    }

    moduleMarvessaLobby::LobbyLogic& lobby() const { return *moduleMarvessaLobby::lobbyLogic(); }

    // Opens the screen over a record of these counts: small monkeys, points and cards.
    void open(int monkeys, int points, int cards) {
        // The whole item table is replaced, and its order matters: item 67, the small monkeys,
        // goes in first, so tests that later write ply_items_[1] change the monkey count.
        Value items = Value::table();
        // Items 68, 69 and 70 get the unequal counts 1, 2 and 3, so a label that reads the wrong
        // item shows a wrong number.
        for (const auto& [index, num] : std::vector<std::pair<int, int>>{
                 {67, monkeys}, {68, 1}, {69, 2}, {70, 3}, {71, points}, {72, cards}}) {
            items.push(item(index, num));
        }
        lobby().userData["ply_items_"] = items;
        lobby().showMonkeyActivity();
        ASSERT_TRUE(waitFor([this] { return view() != nullptr; }, "the monkey screen"));
        // The guide of a first visit is expected right after open() returns, without a wait of its
        // own, so this second on the virtual clock has to stay.
        run(1);
    }

    std::shared_ptr<MonkeyActivity> view() const {
        const auto page = currentPage();
        // Null both without a page and when the current page is another one, which lets the same
        // call serve as a wait condition for the screen's arrival.
        return page ? std::dynamic_pointer_cast<MonkeyActivity>(page->view) : nullptr;
    }
    // The screen must be the current page, since view() is dereferenced unchecked. A missing label
    // gives a marker text, which can't be mistaken for an empty label.
    std::string text(const char* name) const {
        const auto label = view()->memberAs<platform::Label>(name);
        return label ? label->string() : "<none>";
    }
    // The open tips popup's parameter; nil without one.
    Value tips() const {
        const auto page = popup("MonkeyActivityTips");
        return page ? page->initParam : Value();
    }
    // Without an open popup this closes nothing but still moves the clock on by one second. Tests
    // that measure time have to count that second.
    void closeTips() {
        if (const auto page = popup("MonkeyActivityTips")) {
            page->view->onPressKeyBack();
        }
        run(1);
    }
    // Filters everything the lobby peer has received since the test began, in order of arrival.
    // The size is therefore a total for the test, not a count since the last press.
    std::vector<Value> synthesisRequests() const {
        std::vector<Value> out;
        for (const auto& received : lobby_->received()) {
            if (received.record["opcode"] == Value("pt_cl_synthesis_monkey_req")) {
                out.push_back(received.record);
            }
        }
        return out;
    }
};

// The button is a child that showMonkeyActivityBtn() adds to nodeMainLobby, so the lookup by name
// gives null before that call and the button after it.
TEST_F(MonkeyEvent, TheLobbyHasNoEntryUntilItsButtonIsBuiltWhichOpensTheScreen) {
    const auto lobbyView =
        std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyScene>(currentPage()->view);
    ASSERT_TRUE(lobbyView);
    const auto parent = lobbyView->member("nodeMainLobby");
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->childByName("monkeyActivityBtn"), nullptr);
    lobbyView->showMonkeyActivityBtn();
    const auto button = parent->childByName("monkeyActivityBtn");
    ASSERT_TRUE(button);
    // The expected place depends on the month card: while bVisible is true the new button sits 100
    // to the left of btnMonthCard, otherwise it takes the same x.
    EXPECT_EQ(button->position().x, lobbyView->member("btnMonthCard")->position().x -
                                        (lobby().monthCardStatus["bVisible"].isTrue() ? 100 : 0));
    // Shown by hand, so that the tap does not depend on the visibility the lobby has given the
    // button.
    button->setVisible(true);
    tap(*button);
    EXPECT_TRUE(waitFor([this] { return view() != nullptr; }, "the monkey screen"));
}

TEST_F(MonkeyEvent, CountsShowTheItemsAndSixZerosWithoutANickname) {
    open(300, 10, 2);
    EXPECT_EQ(text("lbl_monkeyNum"), "300");
    // The label numbers do not follow the item numbers: monkey1 reads item 69, monkey2 reads item
    // 68 and monkey3 reads item 70. With the counts 1, 2, 3 for items 68 to 70 the labels read 2,
    // 1, 3.
    EXPECT_EQ(text("lbl_monkey1_num"), "2") << "Mars monkeys are item 69";
    EXPECT_EQ(text("lbl_monkey2_num"), "1");
    EXPECT_EQ(text("lbl_monkey3_num"), "3");
    EXPECT_EQ(text("lbl_integralNum"), "10");
    EXPECT_EQ(text("lbl_remainNum"), "2");
    // With the disclaimer button hidden, the record button moves to its height and fills the gap.
    EXPECT_FALSE(view()->member("btn_disclaimer")->isVisible());
    EXPECT_EQ(view()->member("btn_record")->position().y,
              view()->member("btn_disclaimer")->position().y);

    // The item table keeps its counts here. The zeros below come from the empty nickname alone,
    // which makes initBaseInfo() treat the player as logged out.
    lobby().userData["ply_nickname_"] = "";
    view()->initBaseInfo();
    for (const char* name : {"lbl_monkeyNum", "lbl_monkey1_num", "lbl_monkey2_num",
                             "lbl_monkey3_num", "lbl_integralNum", "lbl_remainNum"}) {
        EXPECT_EQ(text(name), "0") << name;
    }
}

TEST_F(MonkeyEvent, TheGuideAndTheHintsShowOncePerAccount) {
    open(300, 10, 1);
    EXPECT_NE(popup("MonkeyActivityGuide"), nullptr);
    // The lobby logic holds the guide's owner weakly, so the pointer has to be locked before it
    // can be compared with the screen.
    EXPECT_EQ(lobby().monkeyActivityGuideView.lock(), view());
    popup("MonkeyActivityGuide")->view->onPressKeyBack();
    run(1);

    // The first press of an option does two things: it sets the choice and opens the hint. The
    // next checks look at both while the hint is still open.
    view()->onPressChoose(1);
    run(0.1);
    EXPECT_EQ(tips()["labelParam"]["text"].toText(),
              "指定合成结果会消耗5积分噢，要是怕合成失败的话，可以搭配100%成功一起用噢！");
    // Choices count from 0 while the buttons count from 1, so button 1 gives type 0 and button 3
    // gives type 2.
    EXPECT_EQ(view()->options().chosenType(), 0) << "the choice is set under the hint";
    closeTips();
    view()->onPressChoose(1);
    // A different option is pressed as well, to show that the hint is remembered for the account
    // and not for each option.
    view()->onPressChoose(2);
    run(0.1);
    EXPECT_TRUE(tips().isNil());

    // The screen is left and opened a second time with the same account. The guide's absence then
    // depends on what the first visit stored, not on the state of the old view.
    lobby().showLobbyScene();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
    open(300, 10, 1);
    EXPECT_EQ(popup("MonkeyActivityGuide"), nullptr);
}

TEST_F(MonkeyEvent, OptionsMoveTheShownPointsAndTheCostQuestionNamesThem) {
    open(300, 10, 1);
    closeTips();
    view()->onPressBet();
    closeTips();
    view()->onPressChoose(3);
    closeTips();
    run(1);
    // The bet and the choice reserve 5 points each, so the label shows 10 - 5 - 5 = 0 although no
    // request has gone out yet.
    EXPECT_EQ(text("lbl_integralNum"), "0") << "both reservations show";
    // The flag joins the options as bits: the bet and the choice together give 6, and the bit for
    // paying with points would make it 7.
    EXPECT_EQ(lobby().systhesisflag, 6);
    EXPECT_EQ(lobby().nMonkeyType, 2);
    // One card is held, so the press opens the cost question and raises the shield instead of
    // sending the request.
    view()->onPressSynthesis();
    run(0.1);
    EXPECT_TRUE(view()->shieldOn());
    EXPECT_EQ(Value(tips()["popupType"]).toNumber(), Value(PopType::SysthesisCostConfirm));
    // The 10 points in the text are the two reservations of 5. The card pays for the synthesis
    // itself, so it is listed separately.
    EXPECT_EQ(tips()["labelParam"]["text"].toText(),
              "请确认是否消耗100个小猴子+1张合成卡+10积分进行合成？");
    EXPECT_TRUE(synthesisRequests().empty()) << "a card asks first";

    // The handler is called directly, so it runs although the shield is up. Pressing the chosen
    // option again clears it, and only the bet's 5 points stay reserved: 10 - 5 = 5.
    view()->onPressChoose(3);
    run(1);
    EXPECT_EQ(text("lbl_integralNum"), "5") << "a second press gives the 5 back";
}

TEST_F(MonkeyEvent, WithoutCardsTheSynthesisGoesAtOnceAndMinusTwoAsksForPoints) {
    open(300, 20, 0);
    closeTips();
    view()->onPressBet();
    closeTips();
    view()->onPressChoose(1);
    closeTips();
    // The answer has to be set before the press. Without a card there is no question in between,
    // and the request leaves at once.
    lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(-2)});
    view()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return !tips().isNil(); }, "the points question"));
    ASSERT_EQ(synthesisRequests().size(), 1u);
    // The first request carries the two options without the points bit. The peer's -2 then makes
    // the screen ask whether points may replace the missing card.
    EXPECT_EQ(Value(synthesisRequests()[0]["flag_"]).toNumber(), Value(6));
    EXPECT_EQ(Value(tips()["popupType"]).toNumber(), Value(PopType::IntegralSysthesisConfirm));
    EXPECT_TRUE(view()->shieldOn()) << "the confirmations follow";
    EXPECT_TRUE(lobby().bReloadBaseInfo);
    closeTips();
    // True asks the cost question for a synthesis paid with points. Its total is 5 for the bet, 5
    // for the choice and 5 in place of the card, which makes the 15 in the text.
    view()->showSynthesisCostConfirm(true);
    run(0.1);
    EXPECT_EQ(tips()["labelParam"]["text"].toText(), "请确认是否消耗100个小猴子+15积分进行合成？");
    EXPECT_TRUE(tips()["bUseIntegral"].isTrue());
}

// Each refusal must lower the shield, show its own text and allow reloads again. The second half
// lets the request run out of time and then delivers the answer anyway.
TEST_F(MonkeyEvent, RefusalsAnUnknownAnswerAndTheTimeOutGiveTheScreenBack) {
    open(300, 0, 0);
    closeTips();
    // Each code has a fixed text, and 7 stands for a code the screen does not know. The answer -2
    // is missing here because it opens a question and keeps the shield.
    const struct {
        int ret;
        const char* text;
    } cases[] = {{-1, "积分不足，充值能获得积分！"},
                 {-3, "猴子不足100，玩森林舞会能获得大量猴子噢！"},
                 {-4, "亲，您今天已经合成满6次啦，休息一下，明天再来呗~"},
                 {-5, "本期活动已经结束，敬请期待下期活动开始吧！"},
                 {7, "未知错误"}};
    for (const auto& c : cases) {
        lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(c.ret)});
        view()->onPressSynthesis();
        ASSERT_TRUE(waitFor([this] { return !tips().isNil(); }, "the refusal")) << c.ret;
        EXPECT_EQ(tips()["labelParam"]["text"].toText(), c.text);
        EXPECT_FALSE(view()->shieldOn()) << c.ret;
        EXPECT_TRUE(lobby().bReloadBaseInfo);
        // The popup must be gone before the next round, or the next wait for tips would be met at
        // once by the old one.
        closeTips();
    }

    // The answer is held back for 11 seconds, longer than the screen waits, so the time-out comes
    // first and the answer arrives afterwards.
    lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(-1)}, 11);
    view()->onPressSynthesis();
    // The two runs enclose the time-out: at 9.5 seconds the shield is still up, and at 9.5 + 0.7 =
    // 10.2 seconds it is down.
    run(9.5);
    EXPECT_TRUE(view()->shieldOn());
    // While a request is out the reload flag is false, so pushed player data does not redraw the
    // counts.
    EXPECT_FALSE(lobby().bReloadBaseInfo);
    run(0.7);
    EXPECT_FALSE(view()->shieldOn());
    EXPECT_EQ(tips()["labelParam"]["text"].toText(), "请求服务器失败");
    closeTips();
    // The clock stood at 10.2 seconds, closeTips() added one, and two more make 13.2. The answer
    // due at 11 seconds has come by now, and a popup opened by it would still be seen.
    run(2);
    EXPECT_TRUE(tips().isNil()) << "a late answer is ignored";
}

TEST_F(MonkeyEvent, TheOutcomeCountsDownExplodesShowsAndReloadsOnTheClock) {
    open(300, 10, 0);
    closeTips();
    // Type 2 is the third monkey, so the animation has to end on spt_show_3.
    lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(0, 2)});
    view()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return lobby().lastMonkeyType == 2; }, "the success"));
    // All later times count from the moment the success was noticed, not from the press, since the
    // request and its answer take time of their own.
    const double started = clock_.now();
    // Pushed data during the animation leaves the labels to it.
    lobby().userData["ply_items_"][1]["num_"] = 150;
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", Value::table());
    run(0.35);
    // The label shows the screen's own sum, 300 - 100 = 200. A reading of 150 would mean that the
    // pushed count had cut into the animation.
    EXPECT_EQ(text("lbl_monkeyNum"), "200");
    EXPECT_EQ(text("lbl_integralNum"), "10") << "a card-free plain request paid nothing here";
    // Each run goes to a time measured from the success and subtracts what has already passed.
    // After the 0.35 seconds above this is 2.3 - 0.35 + 0.05 = 2.0, which ends at 2.35, just past
    // the explosion's start.
    run(2.3 - (clock_.now() - started) + 0.05);
    EXPECT_TRUE(view()->member("spt_show_explosion")->isVisible());
    EXPECT_FALSE(view()->member("nd_stove")->isVisible());
    run(4.8 - (clock_.now() - started) + 0.05);
    EXPECT_TRUE(view()->member("spt_show_3")->isVisible());
    EXPECT_TRUE(view()->shieldOn());
    // At 7.85 seconds the outcome is over: the shield falls, reloads are allowed again, and the
    // count held back since the start reaches the label.
    run(7.8 - (clock_.now() - started) + 0.05);
    EXPECT_FALSE(view()->shieldOn());
    EXPECT_TRUE(lobby().bReloadBaseInfo);
    EXPECT_EQ(text("lbl_monkeyNum"), "150") << "the reload shows the server's counts";

    view()->onPressShowDialog();
    EXPECT_FALSE(view()->member("spt_show_dialog")->isVisible()) << "no stove after a success";
}

// The made monkey fades in still, then sends out its stars and jumps; a jump stopped midway by
// the next synthesis gives the monkey back its height.
TEST_F(MonkeyEvent, TheMadeMonkeyJumpsAfterItsFadeInWithItsStarsAndKeepsItsHeight) {
    // Two syntheses follow at 100 monkeys each, so the count is chosen well above what they need.
    open(1000, 10, 0);
    closeTips();
    const auto madeFirst = view()->member("spt_show_1");
    const auto stars = view()->member("nd_show_explosion");
    // The resting height is read before any animation has moved the node. The later checks measure
    // the jumps, and the return from them, against this value.
    const double height = madeFirst->position().y;
    // Searches the children on each call, because the particle system exists only for a while:
    // null before the stars are sent out and again after they have removed themselves.
    const auto burst = [&stars]() -> std::shared_ptr<platform::ParticleSystem> {
        for (const auto& child : stars->children()) {
            if (auto found = std::dynamic_pointer_cast<platform::ParticleSystem>(child)) {
                return found;
            }
        }
        return nullptr;
    };
    // Set to another type first, so that the wait for 0 below can be met only by the new answer
    // and not by a value that was already there.
    lobby().lastMonkeyType = 2;
    lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(0, 0)});
    view()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return lobby().lastMonkeyType == 0; }, "the success"));
    const double started = clock_.now();
    // Runs up to a time measured from the first success, so at(5.5) after at(5.1) moves the clock
    // by 0.4. The times passed must grow from call to call.
    const auto at = [&](double t) { run(t - (clock_.now() - started)); };
    at(5.1);
    EXPECT_TRUE(madeFirst->isVisible());
    EXPECT_DOUBLE_EQ(madeFirst->position().y, height) << "still while it fades in";
    EXPECT_EQ(burst(), nullptr);
    at(5.5);
    EXPECT_GT(madeFirst->position().y, height + 5) << "jumping";
    const auto shown = burst();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->settings().texture, "images/MonkeyActivity/monkey_activity_star.png");
    ASSERT_EQ(shown->particles().size(), 90u);
    for (const auto& particle : shown->particles()) {
        EXPECT_DOUBLE_EQ(particle.size, 38);
    }
    // The screen keeps the resting height in srcY when the jump begins, which is where it can take
    // the height from when a jump is cut short.
    EXPECT_EQ(view()->srcY, height);
    at(8.0);
    EXPECT_FALSE(view()->shieldOn());
    // Small steps bring the monkey at least 10 above its rest, so the next synthesis is certain to
    // interrupt a jump and not a pause on the ground.
    while (madeFirst->position().y < height + 10) {
        run(0.05);
    }
    // A different type than before, so the wait can tell the second success from the first and the
    // first monkey has to be hidden.
    lobby_->onRequest("pt_cl_synthesis_monkey_req", std::vector<Value>{answer(0, 1)});
    view()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return lobby().lastMonkeyType == 1; }, "the second success"));
    EXPECT_FALSE(madeFirst->isVisible());
    EXPECT_DOUBLE_EQ(madeFirst->position().y, height);
    // This is 12.7 seconds after the first success. The second success came after 8.0 and its
    // stars need more than 5.1 seconds, so they cannot appear before 13.1. A burst found here
    // would be the first one.
    at(5.5 + 7.2);
    EXPECT_EQ(burst(), nullptr) << "the first burst removed itself";
}

// Taps while the bubble jumps: each restarts it from its own height.
TEST_F(MonkeyEvent, QuickStoveTapsRestartTheBubbleFromItsHeight) {
    open(300, 10, 0);
    closeTips();
    const auto bubble = view()->member("spt_show_dialog");
    const double height = bubble->position().y;
    // Each pass leaves the bubble in mid-jump after 0.6 seconds. If a tap started from the current
    // height instead of the resting one, the bubble would climb from tap to tap.
    for (int tap = 0; tap < 4; ++tap) {
        view()->onPressShowDialog();
        EXPECT_DOUBLE_EQ(bubble->position().y, height) << tap;
        EXPECT_TRUE(bubble->isVisible());
        run(0.6);
        EXPECT_GT(bubble->position().y, height + 1) << "jumping at " << tap;
    }
    // The last tap was 0.6 seconds earlier, so 3.6 seconds without another tap are enough for the
    // bubble to hide and return to its height.
    run(3);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_DOUBLE_EQ(bubble->position().y, height);
}

// The shield takes every touch of the screen, the close button's too; the back key still leaves,
// and leaving gives the next visit its refreshes of pushed data.
TEST_F(MonkeyEvent, DuringASynthesisTheCloseButtonIsShieldedAndLeavingPutsTheReloadBack) {
    open(300, 10, 0);
    closeTips();
    // The first visit's guide lies above the screen and is closed here, so that the later tap
    // meets the shield and not the guide.
    if (const auto guide = popup("MonkeyActivityGuide")) {
        guide->view->onPressKeyBack();
    }
    run(1);
    // No answer is scripted in this test, so the synthesis stays open and the shield remains up
    // while the ways out are tried.
    view()->onPressSynthesis();
    ASSERT_TRUE(waitFor([this] { return !synthesisRequests().empty(); }, "the request"));
    ASSERT_TRUE(view()->shieldOn());
    EXPECT_FALSE(lobby().bReloadBaseInfo);
    // A real touch is needed here. Calling the button's handler directly would go round the shield
    // and prove nothing about it.
    tap(*view()->member("btn_close"));
    run(0.5);
    ASSERT_TRUE(view()) << "the close button lies under the shield";
    view()->onPressKeyBack();
    ASSERT_TRUE(waitFor([this] { return !lobby().monkeyActivity; }, "the screen removed"));
    EXPECT_TRUE(lobby().bReloadBaseInfo);
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));

    open(300, 10, 0);
    lobby().userData["ply_items_"][1]["num_"] = 150;
    // The label is checked without running the clock, so on the second visit the refresh has to
    // happen within the dispatch itself.
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", Value::table());
    EXPECT_EQ(text("lbl_monkeyNum"), "150");
}

TEST_F(MonkeyEvent, TheRulesShowOneStoryAtATimeAndATouchAreaTapHidesIt) {
    open(300, 10, 0);
    // The handler is fetched by its callback name and gets a null sender, so it must not depend on
    // the button that was pressed.
    view()->callback("onPressHelp")(nullptr, platform::ControlEvents{});
    ASSERT_TRUE(waitFor([this] { return popup("MonkeyActivityRule") != nullptr; }, "the rules"));
    run(1);
    const auto rules = popup("MonkeyActivityRule")->view;
    EXPECT_EQ(rules->rootNode->position(), (platform::Vec2{320, 540})) << "where it is laid out";
    const auto shown = [&rules](const char* name) { return rules->member(name)->isVisible(); };
    EXPECT_FALSE(shown("spt_huoxing") || shown("spt_xianjie") || shown("spt_yiguo"));
    // The three stories are opened one after another without closing any. Each tap has to hide the
    // one before, which leaves only the last visible.
    for (const char* button : {"btn_huoxing", "btn_xianjie", "btn_yiguo"}) {
        tap(*rules->member(button));
        run(0.2);
    }
    EXPECT_FALSE(shown("spt_huoxing") || shown("spt_xianjie"));
    EXPECT_TRUE(shown("spt_yiguo"));
    // Two samples one second apart fall on different halves of the blink. Lights 1 and 6 must
    // agree, as they blink in step.
    const auto first = rules->member("spt_light1")->opacity();
    run(1);
    EXPECT_NE(rules->member("spt_light1")->opacity(), first) << "the lights blink each second";
    EXPECT_EQ(rules->member("spt_light6")->opacity(), rules->member("spt_light1")->opacity());
    tap(*rules->member("sptUpTouchArea"));
    run(0.2);
    EXPECT_FALSE(shown("spt_yiguo"));
    lobby().showMonkeyActivityHelp();
    run(0.5);
    // Comparing the view pointers tells an unchanged popup from one that was closed and replaced
    // by a new one with the same name.
    EXPECT_EQ(popup("MonkeyActivityRule")->view, rules) << "no second rule popup";
}

TEST_F(MonkeyEvent, LoggedOutThePopupButtonsOpenTheLoginChoice) {
    open(300, 10, 0);
    closeTips();
    if (const auto guide = popup("MonkeyActivityGuide")) {
        guide->view->onPressKeyBack();
    }
    run(1);
    // Only the login flag is changed while the screen stays open, so the press itself has to check
    // it before it opens the rules.
    lobby().userHasLogined = false;
    view()->callback("onPressHelp")(nullptr, platform::ControlEvents{});
    run(1);
    EXPECT_NE(popup("LoginSelectedLayer"), nullptr);
    EXPECT_EQ(popup("MonkeyActivityRule"), nullptr);
}

}  // namespace
}  // namespace scenario_tests
