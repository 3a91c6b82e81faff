/*
 * Lights each egg whose price the player can pay, and answers a press on an egg with a bind
 * warning, a not-yet warning or an exchange question in the tips popup. The cost table kAwardType
 * serves all of this: canExchange compares it with the counts in monkeyNum_, question puts it into
 * words, and onPressEgg passes on its exchange type. initBaseInfo has to read the counts before it
 * lights the eggs, because onPressEgg later takes a visible glow as the sign that the egg can be
 * paid for. The bar is built empty, and showRemaining fills it.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "moduleMarvessaLobby/ctrllers/MonkeyActivityAwardCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlSlider.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using PopType = LobbyLogic::MonkeyActivityPopType;
namespace act = platform::actions;

// One prize egg: the type the exchange sends and the Mars, heaven and foreign monkeys it costs.
struct AwardType {
    int exchangeType;
    int huoxing;
    int xianjie;
    int yiguo;
};
// Egg n reads entry n - 1, and the exchange type follows its own numbering: egg 1 sends type 4 for
// 1 Mars and 2 heaven monkeys, egg 5 sends type 1 for 3 heaven monkeys. The costs of each egg add
// up to three monkeys.
constexpr std::array<AwardType, MonkeyActivityAward::kEggs> kAwardType{
    {{4, 1, 2, 0}, {3, 2, 1, 0}, {5, 1, 1, 1}, {2, 3, 0, 0}, {1, 0, 3, 0}}};

// Eggs 1 to 3 give mobile data, 4 and 5 coins.
bool coinEgg(int egg) {
    return egg >= 4;
}

constexpr const char* kTrack = "images/MonkeyActivity/monkey_activity_tips_process_bg.png";
constexpr const char* kFill = "images/MonkeyActivity/monkey_activity_tips_process_bg_highlight.png";
constexpr const char* kNoThumb = "images/null.png";
// The count that fills the bar: 250 prizes left fill a quarter of it.
constexpr double kFullCount = 1000;
constexpr double kRaysPerSecond = 30;
constexpr double kSwingDegrees = 10;
constexpr double kSwingSeconds = 0.5;
constexpr double kBackSeconds = 0.1;
constexpr std::uint8_t kLampDim = 127;
constexpr std::uint8_t kLampBright = 255;

constexpr const char* kBindText = "亲爱的用户，您未绑定手机，所以无法领取奖励，赶紧去绑定吧！";
constexpr const char* kNotYetText =
    "非常抱歉，您尚未达到兑换条件，赶快去森林舞会赢取更多小猴子吧！丰富大奖等着您！";

std::string eggName(int egg, const char* part) {
    return "spt_egg" + std::to_string(egg) + part;
}

// "确定消耗1火星异猴+1仙界异猴+1异国异猴兑换30M流量吗？"
std::string question(int egg) {
    // at() throws for an egg outside 1 to 5, and egg 0 would wrap to a huge index. onPressEgg
    // turns such numbers away before it asks.
    const AwardType& award = kAwardType.at(static_cast<std::size_t>(egg - 1));
    std::vector<std::string> parts;
    for (const auto& [cost, name] : {std::pair{award.huoxing, "火星异猴"},
                                     {award.xianjie, "仙界异猴"},
                                     {award.yiguo, "异国异猴"}}) {
        // Kinds that cost nothing are left out, so egg 4 names only "3火星异猴".
        if (cost > 0) {
            parts.push_back(std::to_string(cost) + name);
        }
    }
    std::string text = "确定消耗";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The plus sign goes before each part but the first: egg 2 gives "2火星异猴+1仙界异猴".
        text += (i > 0 ? "+" : "") + parts[i];
    }
    return text + (coinEgg(egg) ? "兑换1万游戏币吗？" : "兑换30M流量吗？");
}

// A bar picture; one missing from the resources takes the holder's size.
std::shared_ptr<platform::Sprite> barPicture(const char* file, const platform::Size& size) {
    auto sprite = platform::Sprite::create(file);
    if (!sprite->spriteFrame()) {
        sprite->setContentSize(size);
    }
    return sprite;
}

void openTips(const Value& param) {
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonkeyActivityTips(param);
    }
}

Value textOnly(const char* text) {
    return Value::record({{"text", text}});
}

}  // namespace

MonkeyActivityAward::MonkeyActivityAward(std::string pageName, std::string moduleName,
                                         Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindCallbacks();
}

void MonkeyActivityAward::bindCallbacks() {
    // The pressed control's tag is the egg number, so one callback can serve every egg.
    setCallback("onPressEgg", [this](platform::Node* sender, platform::ControlEvents) {
        if (sender != nullptr) {
            onPressEgg(sender->tag());
        }
    });
    const auto closing = [this](platform::Node*, platform::ControlEvents) { onPressClose(); };
    setCallback("onPressClose", closing);
    setCallback("onPressBack", closing);
    setCallback("onPressPlay", [this](platform::Node*, platform::ControlEvents) { onPressPlay(); });
}

// The lamps and rays start here and not in initBaseInfo, so a later refresh of the counts does not
// start their endless actions a second time.
void MonkeyActivityAward::onInitView() {
    blinkLamps();
    turnRays();
    initBaseInfo();
}

void MonkeyActivityAward::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// One repeating sequence on the upper row sets both rows, so they never drift apart.
void MonkeyActivityAward::blinkLamps() {
    const auto up = member("spt_up_lights");
    if (!up) {
        return;
    }
    // The action repeats forever, so it holds the view weakly: a strong pointer would let it keep
    // the view alive, and once the view is gone the call does nothing.
    const std::weak_ptr<MonkeyActivityAward> weak = weakSelf<MonkeyActivityAward>();
    const auto setBoth = [weak](std::uint8_t opacity) {
        return act::call([weak, opacity] {
            const auto self = weak.lock();
            for (const char* name : {"spt_up_lights", "spt_down_lights"}) {
                if (const auto lamps = self ? self->member(name) : nullptr) {
                    lamps->setOpacity(opacity);
                }
            }
        });
    };
    // One round takes two seconds: a second at opacity 127, then a second at 255.
    up->runAction(act::repeatForever(
        act::sequence({setBoth(kLampDim), act::delay(1), setBoth(kLampBright), act::delay(1)})));
}

void MonkeyActivityAward::turnRays() {
    for (int egg = 1; egg <= kEggs; ++egg) {
        for (const char* part : {"_light1", "_light2"}) {
            if (const auto rays = member(eggName(egg, part))) {
                // Each one-second action adds 30 degrees, so a full turn takes 12 seconds.
                rays->runAction(act::repeatForever(act::rotateBy(1, kRaysPerSecond)));
            }
        }
    }
}

void MonkeyActivityAward::initBaseInfo() {
    readCounts();
    lightEggs();
    // The bar is built once; a repeated call keeps it with the value it shows.
    if (!pSlider_) {
        makeSlider();
    }
    if (const auto owner = std::dynamic_pointer_cast<MonkeyActivityAwardCtrller>(ctrller.lock())) {
        owner->maxExchangeNum();
    }
}

// Only a logged-in player's record is read; a kind the items do not list keeps its count.
void MonkeyActivityAward::readCounts() {
    const auto lobby = lobbyLogic();
    // An empty nickname stands for a logged-out player. The counts then stay as they were, which
    // is 0 on a fresh page.
    if (!lobby || Value(lobby->userData["ply_nickname_"]).toText().empty()) {
        return;
    }
    const Value items = lobby->userData["ply_items_"];
    // The item list counts from 1, and a value that is not a table ends the loop before its length
    // is asked for.
    for (std::int64_t i = 1; items.isTable() && i <= items.length(); ++i) {
        const Value item = items[i];
        const Value index = item["index_"].toNumber();
        const int num = static_cast<int>(item["num_"].toNumber().asInteger());
        if (index == Value(monkey::kHeavenMonkeyItem)) {
            // The count is assigned, not added: if a kind is listed twice, the later entry stands.
            monkeyNum_.xianjie = num;
        } else if (index == Value(monkey::kMarsMonkeyItem)) {
            monkeyNum_.huoxing = num;
        } else if (index == Value(monkey::kForeignMonkeyItem)) {
            monkeyNum_.yiguo = num;
        }
    }
}

// All three kinds must reach their cost, and a cost of 0 is met by any count from 0 up. With 3
// Mars and 1 heaven monkey, egg 1 fails because it needs 2 heaven monkeys, while egg 2 (2 Mars, 1
// heaven) passes.
bool MonkeyActivityAward::canExchange(int egg) const {
    const AwardType& award = kAwardType.at(static_cast<std::size_t>(egg - 1));
    return monkeyNum_.huoxing >= award.huoxing && monkeyNum_.xianjie >= award.xianjie &&
           monkeyNum_.yiguo >= award.yiguo;
}

void MonkeyActivityAward::lightEggs() {
    for (int egg = 1; egg <= kEggs; ++egg) {
        const bool lit = canExchange(egg);
        if (const auto glow = member(eggName(egg, "_light"))) {
            glow->setVisible(lit);
        }
        const auto picture = member(eggName(egg, "_content"));
        if (!picture) {
            continue;
        }
        // Without this, each refresh would add another swing on top of the one already running.
        picture->stopAllActions();
        if (lit) {
            // The first half second goes from the resting angle to 10 degrees; after that each
            // half second covers the 20 degrees between the two ends.
            picture->runAction(
                act::repeatForever(act::sequence({act::rotateTo(kSwingSeconds, kSwingDegrees),
                                                  act::rotateTo(kSwingSeconds, -kSwingDegrees)})));
        } else {
            // A stopped swing may leave the egg tilted, so it is turned back upright.
            picture->runAction(act::rotateTo(kBackSeconds, 0));
        }
    }
}

void MonkeyActivityAward::makeSlider() {
    const auto holder = member("nd_progress");
    if (!holder) {
        return;
    }
    const auto size = holder->contentSize();
    auto bar = platform::ControlSlider::create(barPicture(kTrack, size), barPicture(kFill, size),
                                               platform::Sprite::create(kNoThumb));
    bar->setMinimumValue(0);
    bar->setMaximumValue(1);
    bar->setValue(0);
    // The bar only displays a value; disabling it keeps the player from dragging it.
    bar->setEnabled(false);
    bar->setAnchorPoint(holder->anchorPoint());
    // A child's position counts from the holder's lower left corner. With the same anchor as the
    // holder, the bar lies right over it: an anchor of 0.5 in a holder 200 wide gives x = 100.
    bar->setPosition(size.width * holder->anchorPoint().x, size.height * holder->anchorPoint().y);
    holder->addChild(bar);
    pSlider_ = bar;
}

void MonkeyActivityAward::showRemaining(const Value& count) {
    const Value number = count.toNumber();
    // An answer that is not a number leaves both the bar and the label as they were.
    if (number.isNil()) {
        return;
    }
    if (pSlider_) {
        // 400 left sets the bar to 0.4; 1500 is capped at 1, while the label below still shows
        // 1500.
        pSlider_->setValue(std::min(number.asNumber() / kFullCount, 1.0));
    }
    if (const auto label = memberAs<platform::Label>("lbl_cur")) {
        label->setString(count.toText());
    }
}

// The phone counts as bound only when the main screen is open and knows it is.
bool MonkeyActivityAward::phoneBound() {
    const auto lobby = lobbyLogic();
    const auto screen =
        lobby ? std::dynamic_pointer_cast<MonkeyActivity>(lobby->monkeyActivityView()) : nullptr;
    return screen && screen->bBinded.value_or(false);
}

// The order of the tests decides the warning: a player with no bound phone and too few monkeys
// sees the bind warning first.
void MonkeyActivityAward::onPressEgg(int egg) {
    if (egg < 1 || egg > kEggs) {
        return;
    }
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "monkeyActiveSceneAction", "点击领奖");
    }
    if (!phoneBound()) {
        openTips(Value::record(
            {{"popupType", PopType::PhoneBind}, {"labelParam", textOnly(kBindText)}}));
        return;
    }
    // The glow carries the result of the last lightEggs, so changed counts matter here only after
    // initBaseInfo has run again. An egg without a glow node counts as not affordable.
    const auto glow = member(eggName(egg, "_light"));
    if (!glow || !glow->isVisible()) {
        openTips(Value::record(
            {{"popupType", PopType::AutoCloseWarning}, {"labelParam", textOnly(kNotYetText)}}));
        return;
    }
    // The highlighted words must occur in the question exactly as written there, so a change to
    // the ending in question() has to be made here too.
    Value label =
        Value::record({{"text", question(egg)},
                       {"highLightText", Value::array({coinEgg(egg) ? "1万游戏币" : "30M流量"})},
                       {"highLightColor", Value::record({{"r", 255}, {"g", 38}, {"b", 0}})}});
    // The type and the egg number are sent separately because they differ: egg 3 goes out as type
    // 5 with index 3.
    openTips(Value::record(
        {{"popupType", PopType::ExchangeConfirm},
         {"exchangeType", kAwardType.at(static_cast<std::size_t>(egg - 1)).exchangeType},
         {"eggIndex", egg},
         {"labelParam", label}}));
}

void MonkeyActivityAward::onPressClose() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    closer_.close(rootNode);
}

void MonkeyActivityAward::onPressPlay() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    // Removing the popup may drop the last other owner of this view, so this pointer keeps it
    // alive until the method returns.
    const auto keep = shared_from_this();
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->quickBeginMiniGame(108);
    }
}

}  // namespace moduleMarvessaLobby
