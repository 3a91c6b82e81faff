/*
 * Runs a monkey synthesis from the player's choice to the shown result. Presses change options_,
 * whose flag and chosen type go out through sendSynthesis together with a timeout on the root
 * node. Whichever comes first, answer or timeout, clears waitingAnswer_, and the later one is
 * ignored. Answers 0 and 1 start a timed chain, playSynthesisAni, explode, showOutcome and
 * finishOutcome, whose last step reads the player's items again and lifts the touch shield. Other
 * answers end in a tips popup.
 */
#include "moduleMarvessaLobby/views/MonkeyActivity.h"

#include <array>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Control.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/ColorString.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using PopType = LobbyLogic::MonkeyActivityPopType;
namespace act = platform::actions;

// The action on the root that gives the screen back when no synthesis answer comes.
constexpr int kTimeoutTag = 0x4d4b;
// The count and the step set both the start times in flyMonkeys and the wait in playSynthesisAni,
// so a change here keeps the flight and the explosion in step.
constexpr int kFlyingMonkeys = 10;
constexpr double kFlightStep = 0.1;
constexpr platform::Color3B kHighlight{255, 38, 0};
constexpr platform::Color3B kNumberColour{204, 250, 0};
constexpr const char* kStarPicture = "images/MonkeyActivity/monkey_activity_star.png";

struct CountLabel {
    int item;
    const char* label;
};
// Pairs an item's index in the player's list with the label that shows its count. initBaseInfo
// walks this table twice, first to zero the labels and then to fill them.
constexpr std::array<CountLabel, 6> kCounts{{{monkey::kSmallMonkeyItem, "lbl_monkeyNum"},
                                             {monkey::kHeavenMonkeyItem, "lbl_monkey2_num"},
                                             {monkey::kMarsMonkeyItem, "lbl_monkey1_num"},
                                             {monkey::kForeignMonkeyItem, "lbl_monkey3_num"},
                                             {monkey::kEventPointsItem, "lbl_integralNum"},
                                             {monkey::kSynthesisCardItem, "lbl_remainNum"}}};

// Indexed by the result type of an answer, 0 to 2, so the order matters; the texts go to the event
// log only.
constexpr std::array<const char*, 3> kTypeLabels{"火星异猴", "仙界圣猴", "异国巨猴"};

constexpr std::array<const char*, 10> kStoveLines{"想要合成哪个萌猴的话，可以点击下方三个头像噢~",
                                                  "啊！别戳我！",
                                                  "再戳！再戳我就把你吃掉！",
                                                  "每天都有三次免费合成机会噢！",
                                                  "小猴子不够了么？赶紧去森林舞会吧~",
                                                  "积分哪里有？商城宝箱里~",
                                                  "赶紧兑换吧！不然流量要被抢光啦！",
                                                  "我很丑，但我能吃猴~",
                                                  "太上老君是我兄弟，昨天晚上还跟我Qelt呢！",
                                                  "啦啦啦，我是合成的小行家~"};

constexpr const char* kChooseHint =
    "指定合成结果会消耗5积分噢，要是怕合成失败的话，可以搭配100%成功一起用噢！";
constexpr const char* kBetHint =
    "使用必定成功符会消耗5积分噢，再选择想要合成的猴子的话效果更好呢！";

void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void playEffect(std::string_view key) {
    if (qor::baseAudio) {
        qor::baseAudio->playSound(key);
    }
}

void logEvent(std::string_view id, const Value& value) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, id, value);
    }
}

int number(const Value& value) {
    return static_cast<int>(value.toNumber().asInteger());
}

}  // namespace

MonkeyActivity::MonkeyActivity(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindCallbacks();
}

void MonkeyActivity::bindCallbacks() {
    // The three choice buttons share this callback and are told apart by the sender's tag, which
    // onInitView sets.
    setCallback("onPressChoose", [this](platform::Node* sender, platform::ControlEvents) {
        if (sender != nullptr) {
            onPressChoose(sender->tag());
        }
    });
    bindPress("onPressBet", &MonkeyActivity::onPressBet);
    bindPress("onPressSynthesis", &MonkeyActivity::onPressSynthesis);
    bindPress("onPressShowDialog", &MonkeyActivity::onPressShowDialog);
    bindPress("onPressClose", &MonkeyActivity::onPressClose);
    bindPress("onPressBack", &MonkeyActivity::onPressClose);
    // Wraps a popup opener in the login check, so a guest gets the login choice instead of the
    // popup. The opener is captured by value because the stored callback outlives this method.
    const auto popup = [this](const char* name, auto open) {
        setCallback(name, [this, open](platform::Node*, platform::ControlEvents) {
            if (!loggedIn()) {
                return;
            }
            if (const auto lobby = lobbyLogic()) {
                open(*lobby, *this);
            }
        });
    };
    popup("onPressAward", [](LobbyLogic& lobby, MonkeyActivity&) {
        logEvent("monkeyActiveSceneAction", "点击进入领奖界面");
        lobby.showMonkeyActivityAward();
    });
    popup("onPressHelp",
          [](LobbyLogic& lobby, MonkeyActivity&) { lobby.showMonkeyActivityHelp(); });
    popup("onPressRecord",
          [](LobbyLogic& lobby, MonkeyActivity&) { lobby.showMonkeyActivityRecord(); });
    popup("onPressDisclaimer",
          [](LobbyLogic& lobby, MonkeyActivity&) { lobby.showMonkeyActivityDisclaimer(); });
    popup("onPressGuide", [](LobbyLogic& lobby, MonkeyActivity& self) {
        lobby.showMonkeyActivityGuide(
            std::static_pointer_cast<qorFW::BaseView>(self.shared_from_this()));
    });
}

// More than a query: for a guest it also opens the login choice. Without lobby logic it returns
// false and opens nothing.
bool MonkeyActivity::loggedIn() const {
    const auto lobby = lobbyLogic();
    if (lobby && !lobby->userHasLogined) {
        lobby->showLoginTypeLayer();
        return false;
    }
    return lobby != nullptr;
}

// Empty when there is no lobby logic or no id. The result is used as a suffix of preference keys,
// which keeps the first-time hints separate for each account.
std::string MonkeyActivity::accountId() const {
    const auto lobby = lobbyLogic();
    const Value id = lobby ? Value(lobby->userData["ply_guid_"]) : Value();
    return id.isNil() ? std::string() : id.toText();
}

void MonkeyActivity::onInitView() {
    setUpShield();
    placeRecordButton();
    for (int k = 1; k <= 3; ++k) {
        if (const auto button = member("btn_monkey" + std::to_string(k))) {
            // Tags run from 1 to 3 while types run from 0 to 2; onPressChoose subtracts one, so
            // btn_monkey3 with tag 3 chooses type 2.
            button->setTag(k);
        }
    }
    initBaseInfo();
    // Comes last so that the guide opens over a screen whose counts are already filled in.
    openGuideOnFirstVisit();
}

// Leaving in the middle of a synthesis must not keep pushed player data off the next visit.
void MonkeyActivity::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->bReloadBaseInfo = true;
        lobby->onLobbyPageRemoved(pageName);
    }
}

// The shield takes every touch that begins on it while it is on. It asks with the controls'
// priority: drawn over the screen's controls it comes before them, and popups drawn over it
// still come first.
void MonkeyActivity::setUpShield() {
    if (const auto area = member("spt_touchArea")) {
        // weak_from_this gives a pointer to the LayoutOwner base, so the handler casts it back.
        // Being weak, it does not keep the page alive through its own node, and once the page is
        // gone the handler returns false.
        std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
        area->setTouchHandler(
            [weak](platform::TouchPhase, const platform::Vec2&) {
                const auto self = std::static_pointer_cast<MonkeyActivity>(weak.lock());
                return self && self->shieldOn();
            },
            {platform::Control::kTouchPriority, true});
    }
    setShield(false);
}

void MonkeyActivity::setShield(bool on) {
    shieldOn_ = on;
}

void MonkeyActivity::placeRecordButton() {
    // The disclaimer button is hidden and the record button takes over its place; both must exist
    // for the move.
    const auto disclaimer = member("btn_disclaimer");
    show(disclaimer, false);
    if (const auto record = member("btn_record"); record && disclaimer) {
        record->setPosition(disclaimer->position());
    }
}

void MonkeyActivity::openGuideOnFirstVisit() {
    const std::string id = accountId();
    const std::string key = "firstEnter" + id;
    auto& preferences = platform::Preferences::shared();
    // The default of true makes an account with nothing stored count as a first visit. Without an
    // account id there is nothing to remember the visit by, so no guide opens.
    if (id.empty() || !preferences.getBoolean(key, true)) {
        return;
    }
    // Stored and flushed before the guide opens, so a guide that is cut short does not come back
    // on the next visit.
    preferences.setBoolean(key, false);
    preferences.flush();
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityGuide(
            std::static_pointer_cast<qorFW::BaseView>(shared_from_this()));
    }
}

// Runs on opening and again after an outcome, so it must undo the earlier state: counts, choice,
// bet and the lobby's copies of them.
void MonkeyActivity::initBaseInfo() {
    int points = 0;
    int cards = 0;
    const auto lobby = lobbyLogic();
    const Value record = lobby ? lobby->userData : Value();
    const bool named =
        record["ply_nickname_"].isText() && !record["ply_nickname_"].toText().empty();
    // Zeroed first because an item the player has none of may be missing from the list, and its
    // label would keep the old count.
    for (const auto& count : kCounts) {
        if (const auto label = memberAs<platform::Label>(count.label)) {
            label->setString("0");
        }
    }
    const Value items = record["ply_items_"];
    // Items count only for a record with a non-empty nickname; otherwise the length is 0, the loop
    // is skipped and the counts stay at zero. The list is indexed from 1.
    const std::int64_t length = named && items.isTable() ? items.length() : 0;
    for (std::int64_t i = 1; i <= length; ++i) {
        const int index = number(items[i]["index_"]);
        const Value num = items[i]["num_"];
        for (const auto& count : kCounts) {
            if (count.item != index) {
                continue;
            }
            if (const auto label = memberAs<platform::Label>(count.label)) {
                label->setString(std::to_string(number(num)));
            }
        }
        // The last matching entry wins and nothing is summed: two entries of the points item with
        // 5 and then 8 give 8, both here and on the label.
        points = index == monkey::kEventPointsItem ? number(num) : points;
        cards = index == monkey::kSynthesisCardItem ? number(num) : cards;
    }
    // Must come before showChoice and showBet, which draw what options_ holds.
    options_.reset(points, cards);
    showChoice();
    showBet();
    if (lobby) {
        // Flag 0 is the one onSynthesisAnswer takes for a plain synthesis, and -1 lies outside the
        // types 0 to 2, so no monkey is chosen.
        lobby->systhesisflag = 0;
        lobby->nMonkeyType = -1;
    }
}

// Redraws all three monkeys from the chosen type, so the same pass that starts the new one also
// puts the former one to rest.
void MonkeyActivity::showChoice() {
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const auto sprite = member("spt_monkey" + n + "_big");
        const auto frame = member("spt_monkey" + n + "_big_frame");
        for (const auto& node : {sprite, frame}) {
            if (node) {
                // The swing and the spin repeat forever; without this stop a second call would run
                // new ones on top of them.
                node->stopAllActions();
            }
        }
        const bool chosen = options_.chosenType() == k - 1;
        show(member("nd_monkey" + n + "_big"), chosen);
        if (chosen && sprite && frame) {
            sprite->runAction(act::repeatForever(
                act::sequence({act::rotateTo(0.5, 10), act::rotateTo(0.5, -10)})));
            frame->runAction(act::repeatForever(act::rotateBy(1, 360)));
        } else {
            // A stopped swing can leave the picture tilted by up to 10 degrees and the frame at
            // some other angle, so both turn back to 0.
            for (const auto& node : {sprite, frame}) {
                if (node) {
                    node->runAction(act::rotateTo(0.5, 0));
                }
            }
        }
    }
}

void MonkeyActivity::showBet() {
    const bool on = options_.betOn();
    show(member("spt_bet_success_normal"), !on);
    show(member("spt_bet_success"), on);
    if (const auto glow = member("spt_bet_success_bg")) {
        // The blinking repeats forever, so it has to be stopped both before a restart and when the
        // bet goes off.
        glow->stopAllActions();
        glow->setVisible(on);
        if (on) {
            glow->runAction(act::repeatForever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
        }
    }
}

void MonkeyActivity::onPressChoose(int tag) {
    // options_ decides whether the points allow the press; when it refuses, the monkeys are not
    // redrawn and applyPress explains why.
    const auto press = options_.choose(tag - 1);
    if (press.allowed) {
        showChoice();
    }
    applyPress(press, "firstChoose", kChooseHint);
}

void MonkeyActivity::onPressBet() {
    const auto press = options_.bet();
    if (press.allowed) {
        showBet();
    }
    applyPress(press, "firstBet", kBetHint);
}

// Common end of a choice and a bet. A refused press only opens a tips popup; an allowed one may
// show a first-use hint and a floating number, then copies the new state to the lobby.
void MonkeyActivity::applyPress(const MonkeySynthesisOptions::Press& press,
                                const std::string& hintKey, const char* hintText) {
    if (!press.allowed) {
        openTips(press.refusalKind, press.refusalKind == PopType::NormalSysthesisConfirm
                                        ? "积分不足，您可以使用普通合成功能！"
                                        : "积分不足，充值能获得积分！");
        return;
    }
    auto& preferences = platform::Preferences::shared();
    // One key per hint and account, such as firstBet followed by the account id, so each account
    // sees each hint once.
    const std::string key = hintKey + accountId();
    if (preferences.getBoolean(key, true)) {
        preferences.setBoolean(key, false);
        preferences.flush();
        openTips(PopType::Warning, hintText, {"5积分"});
    }
    // Empty text means that this press floats no number over the points label.
    if (!press.numberText.empty()) {
        showNumberAni(memberAs<platform::Label>("lbl_integralNum"), press.numberText,
                      press.numberWidth);
    }
    if (const auto lobby = lobbyLogic()) {
        // Kept in step with options_ on each allowed press, because onSynthesisAnswer later reads
        // the flag from the lobby to tell a plain synthesis from the others.
        lobby->systhesisflag = options_.flag();
        lobby->nMonkeyType = options_.chosenType();
    }
}

void MonkeyActivity::openTips(int kind, std::string_view text,
                              const std::vector<std::string>& marks) {
    Value param = Value::record({{"popupType", kind}});
    // Without a text the record carries the popup type alone and no labelParam; onSynthesisAnswer
    // opens one kind of tips that way. Marks are the parts of the text to highlight and are added
    // only when there are some.
    if (!text.empty()) {
        Value label = Value::record({{"text", std::string(text)}});
        if (!marks.empty()) {
            Value list = Value::array({});
            for (const auto& mark : marks) {
                list.push(mark);
            }
            label["highLightText"] = list;
            label["highLightColor"] =
                Value::record({{"r", kHighlight.r}, {"g", kHighlight.g}, {"b", kHighlight.b}});
        }
        param["labelParam"] = label;
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityTips(param);
    }
}

void MonkeyActivity::onPressSynthesis() {
    // Raised before anything else so that a second tap cannot start another synthesis. It comes
    // down again in releaseSynthesis or finishOutcome.
    setShield(true);
    logEvent("monkeyActiveSceneAction", "点击合成");
    // With cards left the player is asked about the cost first and nothing is sent from here;
    // without cards the request goes out at once.
    if (options_.cards() > 0) {
        showSynthesisCostConfirm(false);
        return;
    }
    if (const auto lobby = lobbyLogic()) {
        // playSynthesisAni reads this mark to decide whether to float -5 over the points, so a
        // mark left from an earlier synthesis has to be cleared.
        lobby->bUseIntegral = false;
    }
    sendSynthesis(options_.flag());
}

void MonkeyActivity::showSynthesisCostConfirm(bool usePoints) {
    const auto question = monkey::costQuestion(options_.flag(), usePoints);
    Value param = Value::record({{"popupType", PopType::SysthesisCostConfirm}});
    Value list = Value::array({});
    for (const auto& mark : question.highlights) {
        list.push(mark);
    }
    param["labelParam"] = Value::record(
        {{"text", question.text},
         {"highLightText", list},
         {"highLightColor",
          Value::record({{"r", kHighlight.r}, {"g", kHighlight.g}, {"b", kHighlight.b}})}});
    // Set only for a synthesis paid with points; otherwise the key is left out of the record.
    if (usePoints) {
        param["bUseIntegral"] = true;
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityTips(param);
    }
}

void MonkeyActivity::sendSynthesis(int flag) {
    const auto lobby = lobbyLogic();
    if (!lobby || !rootNode) {
        return;
    }
    // Set before the request goes out, since an answer that finds it false is dropped.
    waitingAnswer_ = true;
    // A timer left from an earlier request would otherwise run out during this one and end it too
    // soon.
    rootNode->stopActionByTag(kTimeoutTag);
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    auto timeout = act::sequence(
        {act::delay(monkey::kSynthesisTimeout), act::call([weak] {
             if (const auto self = std::static_pointer_cast<MonkeyActivity>(weak.lock())) {
                 self->onSynthesisTimeout();
             }
         })});
    // The tag belongs on the whole sequence, as that is the action the root node runs and
    // stopActionByTag looks for.
    timeout->setTag(kTimeoutTag);
    rootNode->runAction(timeout);
    lobby->synthesisMonkeyReq(flag, options_.chosenType());
}

void MonkeyActivity::onSynthesisTimeout() {
    if (!waitingAnswer_) {
        return;
    }
    waitingAnswer_ = false;
    releaseSynthesis(PopType::Warning, monkey::kTimeoutText);
}

// Ends a synthesis that has no animation to play: lets pushed player data in again, lifts the
// shield and tells the player why.
void MonkeyActivity::releaseSynthesis(int kind, std::string_view text) {
    if (const auto lobby = lobbyLogic()) {
        lobby->bReloadBaseInfo = true;
    }
    setShield(false);
    openTips(kind, text);
}

void MonkeyActivity::onSynthesisAnswer(const Value& message) {
    // Drops an answer that nobody waits for, such as one that comes after the timeout has already
    // given the screen back.
    if (!waitingAnswer_) {
        return;
    }
    waitingAnswer_ = false;
    if (rootNode) {
        rootNode->stopActionByTag(kTimeoutTag);
    }
    const int ret = number(message["ret_"]);
    const auto lobby = lobbyLogic();
    // Read now because initBaseInfo sets the flag back to 0 at the end of the animation.
    const bool plain = lobby && lobby->systhesisflag == 0;
    if (ret == 0) {
        const int type = number(message["nResultMonkeyType_"]);
        playSynthesisAni(true, type);
        // Stored only after playSynthesisAni, whose resetShowSprites still needs the former value
        // to hide the former monkey. With 0 stored and a new type 2, spt_show_1 is hidden now and
        // spt_show_3 appears later.
        if (lobby) {
            lobby->lastMonkeyType = type;
        }
        // The range check also guards the index into kTypeLabels.
        if (plain && type >= 0 && type <= 2) {
            logEvent("monkeyActive_normalSynthesisResult", "合成成功");
            logEvent("monkeyActive_monkeyResultType", kTypeLabels[type]);
        }
        return;
    }
    if (ret == 1) {
        playSynthesisAni(false);
        if (plain) {
            logEvent("monkeyActive_normalSynthesisResult", "合成失败");
        }
        return;
    }
    // Results other than 0 and 1 are looked up as refusals; a code without an entry ends the
    // synthesis with a general warning.
    const auto tips = monkey::refusalTips(ret);
    if (!tips) {
        releaseSynthesis(PopType::Warning, monkey::kUnknownAnswerText);
        return;
    }
    // This kind opens its popup with the shield still on, unlike the refusals that go through
    // releaseSynthesis.
    if (tips->kind == PopType::IntegralSysthesisConfirm) {
        if (lobby) {
            lobby->bReloadBaseInfo = true;
        }
        openTips(tips->kind);
        return;
    }
    releaseSynthesis(tips->kind, tips->text);
}

void MonkeyActivity::onBindStatus(const Value& ret) {
    // Values other than 0 and 1 leave bBinded as it was.
    if (ret == Value(0)) {
        bBinded = false;
    } else if (ret == Value(1)) {
        bBinded = true;
    }
}

void MonkeyActivity::onPressClose() {
    playEffect("audio_menu");
    if (qor::baseAudio) {
        qor::baseAudio->stopMusic();
    }
    // Removing the page may drop its last outside owner; this pointer keeps the object alive until
    // the method returns.
    const auto keep = shared_from_this();
    if (const auto lobby = lobbyLogic()) {
        lobby->removePage(kPageName, true);
    }
}

// ---- animations ------------------------------------------------------------------------------

void MonkeyActivity::showNumberAni(const std::shared_ptr<platform::Label>& label,
                                   const std::string& text, int width) {
    if (!label) {
        return;
    }
    qorFW::ColorStringParam param;
    param.text = text;
    param.fontSize = 28;
    param.color = kNumberColour;
    param.width = width;
    auto floating = qorFW::formatColorString(param);
    floating->setPosition(65, 40);
    label->addChild(floating);
    // The text must be a number with an optional sign, as std::stoi throws on anything else. From
    // a label of 20, the text -5 leads to 15.
    const int delta = std::stoi(text);
    // Weak because the label owns the floating text and, through it, this action; a strong pointer
    // would make the label hold itself while the action lasts.
    std::weak_ptr<platform::Label> weakLabel = label;
    // The label changes only once the floating text has grown for 0.3 seconds. This alters the
    // display alone; options_ keeps its own numbers.
    floating->runAction(act::sequence(
        {act::easeExponentialOut(act::scaleTo(0.3, 1.5)), act::call([weakLabel, delta] {
             if (const auto shown = weakLabel.lock()) {
                 const Value now = Value(shown->string()).toNumber();
                 shown->setString(std::to_string(now.toNumber().asInteger() + delta));
             }
         }),
         act::removeSelf()}));
}

// Clears the stage of the last outcome and sets the stove shaking. It has to run before the new
// flight, as a made monkey goes on jumping until it is stopped here.
void MonkeyActivity::resetShowSprites() {
    const auto lobby = lobbyLogic();
    const int last = lobby ? lobby->lastMonkeyType : 0;
    // Types start at 0 and the sprites at 1, hence the added one.
    if (const auto previous = member("spt_show_" + std::to_string(last + 1))) {
        previous->stopAllActions();
        previous->setVisible(false);
        // Stopping a jump halfway leaves the sprite above its place, so the height saved by
        // jumpInPlace is put back. It is unset until a monkey has jumped.
        if (srcY) {
            previous->setPositionY(*srcY);
        }
    }
    for (const char* name : {"spt_show_failure", "spt_show_success_txt", "spt_show_failure_txt"}) {
        if (const auto node = member(name)) {
            node->stopAllActions();
            node->setVisible(false);
        }
    }
    if (const auto explosion = member("spt_show_explosion")) {
        explosion->setVisible(false);
        explosion->stopAllActions();
        explosion->runAction(act::scaleTo(1, 1));
    }
    if (const auto stove = member("nd_stove")) {
        stove->stopAllActions();
        stove->setVisible(true);
        stove->runAction(
            act::repeatForever(act::sequence({act::rotateTo(0.1, 5), act::rotateTo(0.1, -5)})));
    }
}

void MonkeyActivity::playSynthesisAni(bool success, int type) {
    playEffect("monkey_synthesis_process");
    const auto lobby = lobbyLogic();
    if (lobby && lobby->bUseIntegral) {
        showNumberAni(memberAs<platform::Label>("lbl_integralNum"), "-5", 30);
    }
    // The labels are lowered at once for show; the counts from the player's record replace them
    // when finishOutcome calls initBaseInfo.
    showNumberAni(memberAs<platform::Label>("lbl_monkeyNum"), "-100", 65);
    resetShowSprites();
    flyMonkeys();
    if (!rootNode) {
        return;
    }
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<MonkeyActivity>(weak.lock()); };
    // 10 * 0.1 + 0.8 + 0.5 = 2.3 seconds. The last copy starts at 1.0, shrinks until 2.0 and is
    // removed after another 0.3, so the explosion begins as the flight ends.
    const double landed = kFlyingMonkeys * kFlightStep + 0.8 + 0.5;
    rootNode->runAction(act::sequence({act::delay(landed), act::call([self, success, type] {
                                           if (const auto view = self()) {
                                               view->explode(success, type);
                                           }
                                       })}));
}

void MonkeyActivity::flyMonkeys() {
    const auto from = member("nd_monkeyNum");
    const auto to = member("nd_show");
    if (!rootNode || !from || !to) {
        return;
    }
    // A node's position is given in its parent's space, while the copies are children of the root.
    // Both ends therefore go through world space into the root's space.
    const auto start = rootNode->convertToNodeSpace(
        from->parent() ? from->parent()->convertToWorldSpace(from->position()) : from->position());
    const auto target = rootNode->convertToNodeSpace(
        to->parent() ? to->parent()->convertToWorldSpace(to->position()) : to->position());
    for (int k = 1; k <= kFlyingMonkeys; ++k) {
        auto copy = platform::Sprite::create("images/MonkeyActivity/monkey.png");
        copy->setOpacity(127);
        // Hidden until its own delay has passed; otherwise all the copies would lie at the start
        // point from the beginning.
        copy->setVisible(false);
        copy->setPosition(start.x - 78, start.y);
        rootNode->addChild(copy);
        std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
        // Each copy plays the sound, but only the first opens the mouth and raises the head. The
        // raise is relative, so doing it per copy would lift the head ten times.
        auto shown = act::call([weak, first = k == 1] {
            playEffect("monkey_fly");
            const auto view = std::static_pointer_cast<MonkeyActivity>(weak.lock());
            if (!view || !first) {
                return;
            }
            show(view->member("spt_show_stove_mouth_open"), true);
            if (const auto head = view->member("spt_show_stove_head")) {
                head->runAction(act::moveBy(1, {0, 20}));
            }
        });
        // Copy k sets off after k * 0.1 seconds, so the first leaves at 0.1 and the tenth at 1.0.
        // Each removes itself at the end, so a flight leaves no sprites behind.
        copy->runAction(act::sequence({act::delay(k * kFlightStep), act::show(), shown,
                                       act::spawn({act::moveTo(0.8, {target.x - 30, target.y}),
                                                   act::rotateBy(1, 720), act::scaleTo(1, 0)}),
                                       act::delay(0.3), act::removeSelf()}));
    }
}

void MonkeyActivity::explode(bool success, int type) {
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<MonkeyActivity>(weak.lock()); };
    if (const auto explosion = member("spt_show_explosion")) {
        explosion->setVisible(true);
        explosion->runAction(act::sequence({act::fadeIn(0.5), act::scaleTo(1, 3)}));
    }
    if (const auto stove = member("nd_stove")) {
        // The shaking repeats forever and can stop at a tilt, so it is ended here and the stove
        // turned back to 0 while hidden.
        stove->stopAllActions();
        stove->setVisible(false);
        stove->runAction(act::rotateTo(0.1, 0));
    }
    show(member("spt_show_stove_mouth_open"), false);
    if (const auto head = member("spt_show_stove_head")) {
        // Takes back the 20 that the first flying monkey added, so the head does not climb from
        // one synthesis to the next.
        head->runAction(act::moveBy(0, {0, -20}));
    }
    if (!rootNode) {
        return;
    }
    // The explosion stands for 2 seconds, then fades for 0.5, and the outcome appears as the fade
    // ends.
    rootNode->runAction(act::sequence({act::delay(2.0), act::call([self] {
                                           if (const auto view = self()) {
                                               if (const auto e =
                                                       view->member("spt_show_explosion")) {
                                                   e->runAction(act::fadeOut(0.5));
                                               }
                                           }
                                       }),
                                       act::delay(0.5), act::call([self, success, type] {
                                           if (const auto view = self()) {
                                               view->showOutcome(success, type);
                                           }
                                       })}));
}

void MonkeyActivity::showOutcome(bool success, int type) {
    playEffect(success ? "monkey_synthesis_success" : "monkey_synthesis_failure");
    if (success) {
        if (const auto made = member("spt_show_" + std::to_string(type + 1))) {
            made->setVisible(true);
            std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
            // The jump starts from a callback after the fade-in, because jumpInPlace takes the
            // height at that moment as the resting place.
            made->runAction(act::sequence(
                {act::fadeIn(0.5), act::call([weak, type] {
                     if (const auto view = std::static_pointer_cast<MonkeyActivity>(weak.lock())) {
                         view->jumpInPlace(type);
                     }
                 })}));
        }
    } else {
        show(member("spt_show_failure"), true);
    }
    const auto text = member(success ? "spt_show_success_txt" : "spt_show_failure_txt");
    if (text) {
        text->setVisible(true);
        // 0.5 + 2 + 0.5 makes 3 seconds, the same as the wait before finishOutcome, so the text
        // has faded out when that method hides it.
        text->runAction(act::sequence({act::fadeIn(0.5), act::delay(2), act::fadeOut(0.5)}));
    }
    if (const auto explosion = member("spt_show_explosion")) {
        explosion->setVisible(false);
        // explode enlarged it to 3; the hidden sprite shrinks back to 1 for the next round.
        explosion->runAction(act::scaleTo(1, 1));
    }
    if (!rootNode) {
        return;
    }
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    rootNode->runAction(act::sequence(
        {act::delay(3.0), act::call([weak, success] {
             if (const auto view = std::static_pointer_cast<MonkeyActivity>(weak.lock())) {
                 view->finishOutcome(success);
             }
         })}));
}

// After its fade-in the made monkey sends out its stars and jumps in place from where it stands.
void MonkeyActivity::jumpInPlace(int type) {
    const auto made = member("spt_show_" + std::to_string(type + 1));
    if (!made) {
        return;
    }
    startStarBurst();
    // Saved before the jump begins, while the sprite still stands at its resting height;
    // resetShowSprites uses it.
    srcY = made->position().y;
    made->runAction(act::repeatForever(act::jumpBy(0.7, {0, 0}, 30, 1)));
}

void MonkeyActivity::startStarBurst() {
    const auto place = member("nd_show_explosion");
    if (!place) {
        return;
    }
    auto burst = platform::ParticleSystem::create("explosion");
    auto& settings = burst->settings();
    settings.totalParticles = 90;
    settings.texture = kStarPicture;
    settings.speed = 250;
    settings.speedVariance = 60;
    settings.startSize = 38;
    settings.startSizeVariance = 0;
    settings.endSize = platform::ParticleSystem::kStartSize;
    // Each success adds a new burst to the node, so each has to remove itself or they would pile
    // up.
    burst->setAutoRemoveOnFinish(true);
    place->addChild(burst);
}

void MonkeyActivity::finishOutcome(bool success) {
    show(member("spt_show_success_txt"), false);
    show(member("spt_show_failure_txt"), false);
    if (const auto lobby = lobbyLogic()) {
        lobby->bReloadBaseInfo = true;
    }
    initBaseInfo();
    // Lifted only after initBaseInfo has filled in the new counts and cleared the options, so the
    // next press works from fresh numbers.
    setShield(false);
    // After a failure the stove returns at once. After a success the made monkey stays on show and
    // the stove stays hidden until the next synthesis calls resetShowSprites.
    if (!success) {
        show(member("spt_show_failure"), false);
        if (const auto stove = member("nd_stove")) {
            stove->setVisible(true);
            stove->runAction(act::rotateTo(0.1, 0));
        }
    }
}

void MonkeyActivity::onPressShowDialog() {
    const auto stove = member("nd_stove");
    const auto bubble = member("spt_show_dialog");
    // A hidden stove does not talk, which covers the explosion and the time a made monkey stands
    // in its place.
    if (!stove || !stove->isVisible() || !bubble) {
        return;
    }
    // Both bounds are included, so 0 to 9 covers the ten entries of kStoveLines.
    const std::size_t line = std::uniform_int_distribution<std::size_t>(0, 9)(random_);
    static constexpr std::array<const char*, 3> kVoices{
        "monkey_stove_voice1", "monkey_stove_voice2", "monkey_stove_voice3"};
    const int voice = line == 0 ? 0 : line == 4 ? 1 : line == 9 ? 2 : -1;
    if (voice >= 0 && qor::baseAudio) {
        qor::baseAudio->stopAllSounds();
        qor::baseAudio->playSound(kVoices[voice]);
    }
    // A press while the bubble is still up starts it over: the old actions would hide it too early
    // and the old text would stay under the new one.
    bubble->stopAllActions();
    bubble->removeAllChildren();
    qorFW::ColorStringParam param;
    param.text = kStoveLines[line];
    param.width = 220;
    auto text = qorFW::formatColorString(param);
    const auto size = text->contentSize();
    // The bubble grows with its text plus a margin: a text of 200 by 40 gives a bubble of 230 by
    // 55 with the text centred at 115, 27.5.
    bubble->setContentSize({size.width + 30, size.height + 15});
    text->setPosition((size.width + 30) / 2, (size.height + 15) / 2);
    bubble->addChild(text);
    // A press in the middle of a jump finds the bubble raised; going back to the saved height
    // keeps it from creeping upwards.
    if (srcDialogY) {
        bubble->setPositionY(*srcDialogY);
    }
    bubble->setVisible(true);
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    // Runs between the fade-in and the jump, when the bubble is at rest, so the saved height is
    // the true one.
    const auto saveHeight = act::call([weak] {
        const auto view = std::static_pointer_cast<MonkeyActivity>(weak.lock());
        if (const auto shown = view ? view->member("spt_show_dialog") : nullptr) {
            view->srcDialogY = shown->position().y;
        }
    });
    // The delay in the spawn outlasts the jump of 0.5 seconds and holds the bubble for 1.5, so
    // with both fades it is up for 2.5 seconds.
    bubble->runAction(act::sequence({act::fadeIn(0.5), saveHeight,
                                     act::spawn({act::jumpBy(0.5, {0, 0}, 30, 3), act::delay(1.5)}),
                                     act::fadeOut(0.5), act::hide()}));
}

}  // namespace moduleMarvessaLobby
