/*
 * A login-award wheel is loaded into a host page, and a pointer steps round it to the segment
 * given in its start data. create() builds the widget, runs the entry animation and starts the
 * lamps. A press on start queues fast and slow pointer steps, and a press on stop replaces that
 * queue with a shorter one. Both queues end in getAwardAni, which sends coins to the counter when
 * the granted award matches and otherwise goes straight to the enter button. The stages are
 * chained by node actions, and rotateData_ carries the angle between steps and presses.
 */
#include "moduleMarvessaLobby/views/DailyLoginReward.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
namespace act = platform::actions;

constexpr double kDesignWidth = 640;
constexpr double kDesignHeight = 1136;
constexpr double kBackLightScale = 1.4;
constexpr double kLampSeconds = 0.5;
constexpr double kEntrySeconds = 0.5;
constexpr double kEntryScale = 0.1;
constexpr double kFastWait = 0.1;
constexpr double kSlowWait = 0.3;
constexpr double kPulseScale = 1.2;
constexpr double kPulseSeconds = 0.5;
constexpr double kCoinScale = 0.3;
constexpr double kCoinGap = 0.1;
constexpr double kFlightSeconds = 1;
constexpr double kFlightLift = 200;
constexpr double kLandedWait = 0.3;
constexpr int kCoinStep = 50;
constexpr const char* kCoinPicture = "images/LoginAward/lb_animation_gold_01.png";
constexpr const char* kRetryText = "真抱歉!游戏信息未获取成功,请您重试~";
constexpr int kRetryPopup = 3;
constexpr int kMainPushGame = 108;

std::string numbered(const char* stem, int index) {
    return stem + std::to_string(index);
}

// The configured id may be a number or numeric text. Without a manager, or when the entry does not
// convert, kMainPushGame is used.
Value mainPushGame() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    const Value id =
        manager ? manager->distributions.table()["mainPushGameID"].toNumber() : Value();
    return id.isNil() ? Value(kMainPushGame) : id;
}

// A node's centre in world space.
platform::Vec2 worldCentre(const platform::Node& node) {
    return node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
}

}  // namespace

std::shared_ptr<DailyLoginReward> DailyLoginReward::create(
    const std::shared_ptr<qorFW::BaseView>& host, std::weak_ptr<const AwardSource> awards,
    Value initParam) {
    // Setup is split from the constructor because init() calls shared_from_this(), which needs a
    // shared_ptr that already owns the widget. init() comes before initBaseInfo(), which works on
    // the nodes of the layout loaded there.
    std::shared_ptr<DailyLoginReward> widget(
        new DailyLoginReward(host, std::move(awards), std::move(initParam)));
    widget->init();
    widget->initBaseInfo();
    return widget;
}

DailyLoginReward::DailyLoginReward(std::weak_ptr<qorFW::BaseView> host,
                                   std::weak_ptr<const AwardSource> awards, Value initParam)
    : host_(std::move(host)), awards_(std::move(awards)), initParam_(std::move(initParam)) {
    bindPress("onPressStart", &DailyLoginReward::onPressStart);
    bindPress("onPressStop", &DailyLoginReward::onPressStop);
    bindPress("onPressEnterGame", &DailyLoginReward::onPressEnterGame);
}

void DailyLoginReward::init() {
    const auto host = host_.lock();
    const auto root = qorFW::loadLayoutFile(kLayout, shared_from_this());
    if (!host || !host->rootNode || !root) {
        return;
    }
    const Value pos = initParam_["pos"];
    root->setPosition(Value(pos["x"]).toNumber().asNumber(), Value(pos["y"]).toNumber().asNumber());
    const auto screen = platform::Director::shared().visibleSize();
    // The smaller ratio keeps the whole 640 by 1136 design on screen at its own proportions. A
    // visible size of 1280 by 1704 gives min(2, 1.5), so the scale is 1.5 and width is left over.
    root->setScale(std::min(screen.width / kDesignWidth, screen.height / kDesignHeight));
    host->rootNode->addChild(root);
    root_ = root;
}

void DailyLoginReward::initBaseInfo() {
    if (const auto light = member("spt_rotation")) {
        light->setVisible(true);
        light->setScale(kBackLightScale);
    }
    for (const char* hidden : {"spt_curHigh", "nodeEnterGame"}) {
        if (const auto node = member(hidden)) {
            node->setVisible(false);
        }
    }
    initColorLightAni();
    initBackLightAni();
    initCoinData();
    showTurnTableAni();
}

// Shows one half of the lamps and hides the other by the parity of their number: with evenOn true,
// lamps 2 and 4 are lit and 1 and 3 are dark. Calling it with alternating values makes the blink.
void DailyLoginReward::lightLamps(bool evenOn) {
    for (int i = 1; i <= kLamps; ++i) {
        if (const auto lamp = member(numbered("spt_light_bright_", i))) {
            lamp->setVisible((i % 2 == 0) == evenOn);
        }
    }
}

void DailyLoginReward::initColorLightAni() {
    const auto holder = member("nd_lights");
    if (!holder) {
        return;
    }
    // The repeating action holds only a weak reference, so it does not keep the widget alive, and
    // a callback that comes after the widget is gone does nothing.
    const std::weak_ptr<DailyLoginReward> weak = weakSelf<DailyLoginReward>();
    const auto light = [weak](bool evenOn) {
        return act::call([weak, evenOn] {
            if (const auto self = weak.lock()) {
                self->lightLamps(evenOn);
            }
        });
    };
    holder->runAction(act::repeatForever(act::sequence(
        {light(true), act::delay(kLampSeconds), light(false), act::delay(kLampSeconds)})));
}

void DailyLoginReward::initBackLightAni() {
    if (const auto light = member("spt_rotation")) {
        light->runAction(act::repeatForever(act::animate(qorFW::getAnimation("ani_roulette"))));
    }
}

void DailyLoginReward::initCoinData() {
    const Value items = initParam_["loginAwardData"]["all_items_"];
    if (!items.isTable() || items.length() == 0) {
        return;
    }
    for (int k = 1; k <= kSegments; ++k) {
        const Value item = items[k];
        const auto label = memberAs<platform::Label>(numbered("lbl_money_", k));
        // Only items whose index_ is 0 write their amount. For any other item the label keeps the
        // text from the layout.
        if (label && item.isTable() && item["index_"].toNumber() == Value(0)) {
            label->setString(item["num_"].toNumber().toText());
        }
    }
}

void DailyLoginReward::showTurnTableAni() {
    const auto award = member("nodeGetAward");
    const auto enter = member("nodeEnterGame");
    if (enter) {
        // The layout positions are saved before anything moves, as they are the targets of later
        // moves: showEnterGame() slides its node back to enterPlace_, and the award node below
        // returns to awardPlace_.
        enterPlace_ = enter->position();
    }
    if (award) {
        awardPlace_ = award->position();
        award->setPositionY(0);
    }
    const auto wheel = member("nodeTurnTableAndTitle");
    if (!wheel) {
        return;
    }
    wheel->setScale(kEntryScale);
    const std::weak_ptr<platform::Node> weakAward = award;
    const platform::Vec2 place = awardPlace_;
    // The award node starts to move only when the wheel has reached full size, so the entry takes
    // 0.5 seconds of growth and then 0.5 seconds of sliding.
    wheel->runAction(act::sequence({act::scaleTo(kEntrySeconds, 1.0), act::call([weakAward, place] {
                                        if (const auto node = weakAward.lock()) {
                                            node->runAction(act::moveTo(kEntrySeconds, place));
                                        }
                                    })}));
}

int DailyLoginReward::resultIndex() const {
    return static_cast<int>(
        Value(initParam_["loginAwardData"]["result_index_"]).toNumber().asInteger());
}

// The same one-based index picks the award item, the nd_money_ node that pulses and the number of
// slow steps, so the item list and the segments on the wheel must keep the same order.
Value DailyLoginReward::resultItem() const {
    return initParam_["loginAwardData"]["all_items_"][resultIndex()];
}

// Starts a full run of five turns in steps of 60 degrees, which is 1800 / 60 = 30 fast steps,
// followed by one slow step per result index. With index 4 the fast part ends at 300 degrees
// within the turn, and the slow steps show 0, 60, 120 and 180. Index n therefore stops at (n - 1)
// * 60 degrees.
void DailyLoginReward::onPressStart() {
    rotateData_.singleRotate = 60;
    rotateData_.resultRotate = rotateData_.singleRotate * resultIndex();
    rotateData_.circleNum = 5;
    rotateData_.addRotate = 360.0 * rotateData_.circleNum;
    rotateData_.currRotate = 0;
    if (const auto pointer = member("spt_curHigh")) {
        pointer->setVisible(true);
    }
    if (const auto start = member("btnStart")) {
        start->setVisible(false);
    }
    if (const auto stop = member("btnStop")) {
        stop->setVisible(true);
    }
    runSteps(static_cast<int>(rotateData_.addRotate / rotateData_.singleRotate), resultIndex());
}

// Shows the current angle first and advances afterwards, so between steps currRotate is one step
// ahead of what the pointer shows. onPressStop() relies on this when it takes one step back.
void DailyLoginReward::step() {
    if (const auto pointer = member("spt_curHigh")) {
        pointer->setRotation(rotateData_.currRotate);
    }
    rotateData_.currRotate += rotateData_.singleRotate;
}

// Builds the whole run as one sequence on the pointer: the fast steps, the disabling of the stop
// button, the slow steps and then the award. The angle is not passed in, because each step reads
// it from rotateData_ when it runs, so a new run goes on from where the last one was interrupted.
void DailyLoginReward::runSteps(int fast, int slow) {
    const auto pointer = member("spt_curHigh");
    if (!pointer) {
        return;
    }
    const std::weak_ptr<DailyLoginReward> weak = weakSelf<DailyLoginReward>();
    const auto with = [weak](void (DailyLoginReward::*then)()) {
        return act::call([weak, then] {
            if (const auto self = weak.lock()) {
                ((*self).*then)();
            }
        });
    };
    std::vector<platform::ActionPtr> steps;
    for (int i = 0; i < fast; ++i) {
        steps.push_back(with(&DailyLoginReward::step));
        steps.push_back(act::delay(kFastWait));
    }
    // From here on the pointer is in its final slow steps. A stop now would queue those steps
    // again, so the button is disabled first.
    steps.push_back(act::call([weak] {
        const auto self = weak.lock();
        if (const auto stop = self ? self->memberAs<platform::ControlButton>("btnStop") : nullptr) {
            stop->setEnabled(false);
        }
    }));
    for (int i = 0; i < slow; ++i) {
        steps.push_back(with(&DailyLoginReward::step));
        steps.push_back(act::delay(kSlowWait));
    }
    steps.push_back(with(&DailyLoginReward::getAwardAni));
    // Any earlier run is dropped before the new one starts. Two sequences together would both
    // advance currRotate and both end in getAwardAni().
    pointer->stopAllActions();
    pointer->runAction(act::sequence(std::move(steps)));
}

// The pointer finishes the turn it is in, then runs its slow steps from there.
void DailyLoginReward::onPressStop() {
    const auto stop = memberAs<platform::ControlButton>("btnStop");
    if (stop && !stop->isEnabled()) {
        return;
    }
    if (const auto pointer = member("spt_curHigh")) {
        pointer->stopAllActions();
    }
    // Goes back to the angle now on show, which the first step of the new run sets again, so the
    // pointer does not jump ahead.
    rotateData_.currRotate -= rotateData_.singleRotate;
    // fmod keeps the sign of its first argument, and the angle is -60 when stop comes before the
    // first step, so the second fmod brings it into 0 to 360, here 300. With 120 on show, (360 -
    // 120) / 60 gives 4 fast steps at 120, 180, 240 and 300, and the slow steps begin at 0. At
    // exactly 0 no fast step is needed.
    const double withinTurn = std::fmod(std::fmod(rotateData_.currRotate, 360.0) + 360.0, 360.0);
    const int fast =
        withinTurn == 0 ? 0 : static_cast<int>((360.0 - withinTurn) / rotateData_.singleRotate);
    runSteps(fast, resultIndex());
    if (stop) {
        stop->setEnabled(false);
    }
}

void DailyLoginReward::getAwardAni() {
    const auto source = awards_.lock();
    const Value granted = source ? source->getAwardData()["all_items_"] : Value();
    // The coins are shown only if the first granted item has the same amount as the item the
    // pointer stopped on. If the source is gone, its list is empty or the amounts differ, the
    // enter button appears without an award animation.
    const bool matches =
        granted.isTable() && granted.length() > 0 &&
        Value(granted[1]["num_"]).toNumber() == Value(resultItem()["num_"]).toNumber();
    const auto segment = member(numbered("nd_money_", resultIndex()));
    if (!matches || !segment) {
        showEnterGame();
        return;
    }
    const std::weak_ptr<DailyLoginReward> weak = weakSelf<DailyLoginReward>();
    // Each call builds a new action, as the sequence below needs two separate pulses. One pulse
    // lasts a second, so the coins start after two.
    const auto pulse = [] {
        return act::sequence(
            {act::scaleTo(kPulseSeconds, kPulseScale), act::scaleTo(kPulseSeconds, 1.0)});
    };
    segment->runAction(act::sequence({pulse(), pulse(), act::call([weak] {
                                          if (const auto self = weak.lock()) {
                                              self->flyCoins();
                                          }
                                      })}));
}

// The coins fly from the chosen segment to the award counter, in the widget's root.
void DailyLoginReward::flyCoins() {
    const auto root = root_.lock();
    const auto segment = member(numbered("nd_money_", resultIndex()));
    const auto counter = member("lbl_rewardNum");
    if (!root || !segment || !counter) {
        showEnterGame();
        return;
    }
    // Both centres go through world space into the root's space, because the coins are children of
    // the root while the segment and the counter may sit under other parents.
    const platform::Vec2 from = root->convertToNodeSpace(worldCentre(*segment));
    const platform::Vec2 to = root->convertToNodeSpace(worldCentre(*counter));
    // The control point lies midway between both ends and 200 higher, which bends the path into an
    // arc. From (0, 0) to (200, 400) it is (100, 400).
    const platform::Vec2 lifted{(from.x + to.x) / 2, (from.y + to.y) / 2 + kFlightLift};
    const std::weak_ptr<DailyLoginReward> weak = weakSelf<DailyLoginReward>();
    for (int i = 1; i <= kCoins; ++i) {
        auto coin = platform::Sprite::create(kCoinPicture);
        coin->setName(numbered("coin_", i));
        coin->setScale(kCoinScale);
        coin->setPosition(from);
        root->addChild(coin);
        coin->runAction(act::repeatForever(act::animate(qorFW::getAnimation("ani_dropCoin"))));
        // Each coin starts 0.1 seconds after the one before and all fly for one second, so they
        // land in the order of their numbers: coin 1 after 1.1 seconds, coin 2 after 1.2.
        // landCoin() needs this order, since it treats the highest number as the last arrival. A
        // landed coin stays for 0.3 seconds and then removes itself.
        coin->runAction(
            act::sequence({act::delay(i * kCoinGap),
                           act::bezierTo(kFlightSeconds, from, lifted, to), act::call([weak, i] {
                               if (const auto self = weak.lock()) {
                                   self->landCoin(i);
                               }
                           }),
                           act::delay(kLandedWait), act::removeSelf()}));
    }
}

// Counts the award up as coins arrive. Earlier coins show a running figure of 50 per coin, so coin
// 3 shows 150 whatever the award is. The last coin replaces it with the real amount and brings in
// the enter button.
void DailyLoginReward::landCoin(int index) {
    const auto counter = memberAs<platform::Label>("lbl_rewardNum");
    if (index < kCoins) {
        if (counter) {
            counter->setString(std::to_string(index * kCoinStep));
        }
        return;
    }
    if (counter) {
        counter->setString(Value(resultItem()["num_"]).toNumber().toText());
    }
    showEnterGame();
}

void DailyLoginReward::showEnterGame() {
    const auto button = memberAs<platform::ControlButton>("btnEnterGame");
    const auto node = member("nodeEnterGame");
    if (button) {
        // The button stays disabled while its node slides in from y 0 and is enabled by the last
        // action of the move, so it cannot be pressed on the way.
        button->setEnabled(false);
    }
    if (!node) {
        return;
    }
    node->setVisible(true);
    node->setPositionY(0);
    const std::weak_ptr<platform::ControlButton> weakButton = button;
    node->runAction(act::sequence({act::moveTo(kEntrySeconds, enterPlace_), act::call([weakButton] {
                                       if (const auto enter = weakButton.lock()) {
                                           enter->setEnabled(true);
                                       }
                                   })}));
}

void DailyLoginReward::onPressEnterGame() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // The lobby scene is opened only when the main game's entry is already there as a table.
    // Otherwise a popup offers a retry, and its confirm callback requests the mini games again,
    // provided the lobby logic still exists by then.
    if (qor::miniGameManager && qor::miniGameManager->getMiniGame(mainPushGame()).isTable()) {
        lobby->showLobbyScene(Value::record({{"isFirstRun", true}}));
        return;
    }
    const std::weak_ptr<LobbyLogic> weak = lobby;
    lobby->showLobbyCommonPopup(
        Value::record(
            {{"popupType", kRetryPopup}, {"msg", kRetryText}, {"btnConfirmText", "重试"}}),
        {[weak] {
             if (const auto self = weak.lock()) {
                 self->reqMiniGameSend();
             }
         },
         {}});
    lobby->isRetryGetMiniGameConfig = true;
}

}  // namespace moduleMarvessaLobby
