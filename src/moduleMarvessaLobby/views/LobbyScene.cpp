/*
 * Runs the lobby's main screen: the header, the side buttons, the settings menu, the decorations
 * and the game table. The constructor binds the press callbacks, onAssignVars brings the layout's
 * nodes into their starting state, and onInitView starts animations and timers and opens the popup
 * chain. Most presses pass through checkLogin before they reach LobbyLogic, which holds the
 * player's data. gBaseLogic->inGamelist picks the list level, with -1 for the main list, and the
 * table work is handed to LobbyGameTable. onRemovePage stops the timers and reports the removal.
 */
#include "moduleMarvessaLobby/views/LobbyScene.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyGameTable.h"
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

namespace actions = platform::actions;

constexpr double kGameIconLift = 15;
constexpr const char* kNewbieBoxIcon = "images/NewbieBox/IconNewbieBox.png";
constexpr const char* kFreeCoinIcon = "images/DaTing/IconFreeCoin.png";
constexpr double kFreeCoinWidth = 105;
constexpr double kFreeCoinHeight = 99;
// One pulse grows to 1.1 in 0.5 s and shrinks back in 0.3 s, so it repeats every 0.8 s.
constexpr double kPulseScale = 1.1;
constexpr double kPulseOut = 0.5;
constexpr double kPulseBack = 0.3;
constexpr const char* kBeamImage = "images/DaTing/dating_logo_light.png";
constexpr double kBeamLift = 43;
constexpr double kLeftBeamX = -15;
constexpr double kRightBeamX = 330;
constexpr double kLeftBeamPeriod = 6;
constexpr double kRightBeamPeriod = 7;
constexpr double kRightBeamDelay = 1;
// A swing is two of these moves, 6 s together. The beam periods must not be shorter, or a new
// swing would start while the last one still runs; the left beam's period of 6 is just enough.
constexpr double kBeamMoveTime = 3;
constexpr const char* kDefaultTrumpet = "欢迎进入Tovenar城！";
constexpr const char* kLoggedOutName = "欢迎光临";
// Fewer coins than this make the free coins the chain's second step.
constexpr double kFreeCoinLimit = 1000;
constexpr double kTuiSongDelay = 0.0001;
// The distance between the optional buttons beside the month-card entry.
constexpr double kSideButtonStep = 100;
constexpr double kLoginAwardDrop = 3;
constexpr const char* kLoginAwardName = "btnLoginAwardBtn";
constexpr const char* kPhotoEdgePrefix = "images/Level/border_head_vip_";
constexpr const char* kLoggedOutPhoto = "images/TongYong/pi_avatar_mask.png";
constexpr const char* kReviewUpBg = "images/TongYong/TongYong_LobbyUpBg_Review.png";
constexpr const char* kReviewDownBg = "images/TongYong/TongYong_LobbyDownBg_Review.png";
// Items whose count the header shows: phone-fee vouchers, and the monkey event's tickets.
constexpr std::int64_t kVoucherItem = 56;
constexpr std::int64_t kMonkeyItem = 67;

// Null until both the base logic and its plugin manager exist, so callers check the pointer. A
// non-null result also proves that both can be used.
const app::Distributions* flags() {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        return &gBaseLogic->KDPluginManager->distributions;
    }
    return nullptr;
}

// Without a distribution table the answer is no, and the full lobby is shown.
bool inReview() {
    const auto* table = flags();
    return table != nullptr && table->isSet("ios_review");
}

// The lobby's short coin text; a missing amount shows as 0.
std::string shortMoney(const qor::Value& amount) {
    const qor::Value text = LobbyLogic::GetMoneyShortString(amount);
    return text.isNil() ? "0" : text.toText();
}

// A missing node or one that is not a label is passed over, which lets callers hand in member()
// results unchecked.
void setText(const std::shared_ptr<platform::Node>& node, const std::string& text) {
    if (const auto label = std::dynamic_pointer_cast<platform::Label>(node)) {
        label->setString(text);
    }
}

// Accepts null, so a layout may leave out nodes that the code switches on or off.
void setVisible(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// The help list of the mini-game catalogue, in its own order: {title, content} per game.
qor::Value helpItems() {
    qor::Value items = qor::Value::table();
    // Without a catalogue the help popup still opens, with an empty list.
    if (!qor::miniGameManager) {
        return items;
    }
    for (const auto& [id, game] : qor::miniGameManager->miniGameCfg.entries()) {
        items.push(
            qor::Value::record({{"title", game["displayName"]}, {"content", game["gameDesc"]}}));
    }
    return items;
}

void onPressJumpUrl() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    const auto* table = flags();
    // Past this check gBaseLogic and the plugin manager are known to exist, which the Android
    // branch below relies on.
    if (table == nullptr) {
        return;
    }
    if (platform::Device::shared().isIos()) {
        platform::Device::shared().openUrl(table->text("nativeUrlIOS").value_or(std::string()));
        return;
    }
    const auto proxy = gBaseLogic->KDPluginManager->pluginProxy;
    if (proxy) {
        proxy->openApp(table->text("nativeUrlAndroid").value_or(std::string()));
    }
}

}  // namespace

LobbyScene::LobbyScene(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)),
      plyData(qor::Value::table()) {
    bindEntries();
}

// Three kinds of binding are used. bindPress goes straight to a method, bindLobbyEntry checks the
// login and logs the press, and bindMenuEntry does the same after closing the settings menu. A new
// entry that needs a logged-in player belongs to one of the last two.
void LobbyScene::bindEntries() {
    bindPress("onPressSetting", &LobbyScene::onPressSetting);
    bindPress("onPressBackToMainLobby", &LobbyScene::onPressBackToMainLobby);
    // The back key reaches the room list's way back through the exit confirmation.
    bindPress("onPressGameBack", &LobbyScene::onPressGameBack);
    bindPress("onPressLogout", &LobbyScene::onPressLogout);
    bindLobbyEntry("onPressRank", &LobbyLogic::showRankListScene, "排行榜按钮");
    bindLobbyEntry(
        "onPressPersonInfo",
        [](LobbyLogic& lobby) {
            lobby.showPersonalInfo(
                qor::Value::record({{"infoType", 0}, {"infoData", lobby.userData}}));
        },
        "个人信息");
    // The null label means that this press is not logged.
    bindLobbyEntry("onPressExchange", &LobbyLogic::showAwardExchangeScene, nullptr);
    bindLobbyEntry("onPressTask", &LobbyLogic::showTaskScene, "任务列表");
    bindLobbyEntry(
        "onPressShop",
        [](LobbyLogic& lobby) {
            lobby.showShopScene(qor::Value::record({{"jumpMallType", 1}}));
        },
        "商店");
    bindLobbyEntry("onPressSafeBox", &LobbyLogic::showNewSafeScene, "保险箱按钮");
    bindLobbyEntry(
        "onPressbtnActivity", [](LobbyLogic& lobby) { lobby.showNoticeScene(); }, "活动按钮");
    bindMenuEntry("onPressAnnouncement", &LobbyLogic::showLobbyAnnouncement, "大厅公告");
    bindMenuEntry(
        "onPressCustomerService", [](LobbyLogic& lobby) { lobby.showCustomerService(); },
        "客服精灵");
    bindMenuEntry("onPressSoundSetting", &LobbyLogic::showLobbySetting, "声音设置");
    bindMenuEntry(
        "onPressHelp", [](LobbyLogic& lobby) { lobby.showLobbyHelp(helpItems()); }, "游戏帮助");
    bindMenuEntry(
        "onPressBinding", [](LobbyLogic& lobby) { lobby.showBindingLayer(); }, "账号绑定");
    bindMenuEntry("onPressSpread", &LobbyLogic::showNewAwardExchangeSceneExtra, "推广激活");
    // Bound directly, so it opens without the login check and without a log event. The argument is
    // true when no promotion is waiting.
    setCallback("onPressMonthCard", [](platform::Node*, platform::ControlEvents) {
        if (const auto lobby = lobbyLogic()) {
            lobby->showMonthCardLayer(lobby->payItemPromotion.empty());
        }
    });
}

// An entry of the lobby: the login check, then the analytics event and the opener.
void LobbyScene::bindLobbyEntry(const std::string& callbackName, Opener opener, const char* label) {
    setCallback(callbackName, [this, opener, label](platform::Node*, platform::ControlEvents) {
        if (!checkLogin()) {
            return;
        }
        if (label != nullptr) {
            gBaseLogic->addLogEvent(2, "LobbySceneAction", qor::Value(label));
        }
        // The result can be used unchecked because checkLogin returned true, which it does only
        // when the lobby logic exists.
        opener(*lobbyLogic());
    });
}

// An entry of the settings menu: the menu closes first.
void LobbyScene::bindMenuEntry(const std::string& callbackName, Opener opener, const char* label) {
    setCallback(callbackName, [this, opener, label](platform::Node*, platform::ControlEvents) {
        // Closing comes before the login check, so the menu also goes away when the press ends at
        // the login choice.
        closeSettingMenu();
        if (!checkLogin()) {
            return;
        }
        // Unlike in bindLobbyEntry the label is not tested for null, so a menu entry must be given
        // one.
        gBaseLogic->addLogEvent(2, "SetSceneAction", qor::Value(label));
        opener(*lobbyLogic());
    });
}

// More than a test: a player who is not logged in is shown the login choice here, so callers just
// return on false. True promises both a lobby logic and a login.
bool LobbyScene::checkLogin() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return false;
    }
    if (!lobby->userHasLogined) {
        lobby->showLoginTypeLayer();
        return false;
    }
    return true;
}

// ---- assignment ---------------------------------------------------------------------------

void LobbyScene::onAssignVars() {
    setVisible(member("nodeSecondLobby"), false);
    if (const auto icon = member("sptGameIcon")) {
        // The lift is added to the current position, so this must run once per loaded layout; a
        // second run would raise the icon by another 15.
        icon->setPositionY(icon->position().y + kGameIconLift);
    }
    if (member("sptMonthCardIcon")) {
        startMonthCardAni();
    }
    setVisible(member("nodeSetting"), false);
    const auto* table = flags();
    // The flag has to be present and off to swap the task entry for the exchange entry. When it is
    // absent the layout's own choice stays.
    if (table != nullptr && table->has("openTask") && !table->isSet("openTask")) {
        setVisible(member("nodeTask"), false);
        setVisible(member("nodeExchange"), true);
    }
    setVisible(member("sptIcon"), false);
    // Must follow the swap above, which may have shown nodeExchange; hideInReview hides it again.
    if (inReview()) {
        hideInReview();
    }
    showGameList();
}

void LobbyScene::hideInReview() {
    for (const auto name : {"btnActivity", "btnSafeBox", "btnRank", "btnPersonInfo", "nodeTicket",
                            "nodeExchange", "nodeTask", "spt_levelIcon", "lbl_levelNum"}) {
        setVisible(member(name), false);
    }
    if (const auto up = memberAs<platform::Sprite>("sptBgUp")) {
        up->setTexture(kReviewUpBg);
    }
    if (const auto down = memberAs<platform::Sprite>("sptBgDown")) {
        down->setTexture(kReviewDownBg);
    }
}

// ---- start --------------------------------------------------------------------------------

void LobbyScene::onInitView() {
    initLightBeams();
    const auto* table = flags();
    showJumpUrlBtn();
    // The distribution's own welcome text wins over the built-in one whenever the key is present.
    const qor::Value message = table != nullptr && table->has("trumpetDefaultMsg")
                                   ? qor::Value(table->table()["trumpetDefaultMsg"])
                                   : qor::Value(kDefaultTrumpet);
    // Shaped like a player's message, with 0 for both the sender and the game.
    lastMsg_ = qor::Value::record({{"ply_guid_", 0}, {"game_id_", 0}, {"message_", message}});
    initBaseInfo();
    initExchangeAni();
    initTaskAni();
    initShopAni();
    if (!inReview()) {
        initTuiSong();
    }
    createMarqueeAndNotice();
    if (marqueeAndNotice) {
        srollNoticeMsgAni(marqueeAndNotice->announcementLabel());
    }
    showListLevel();
    initTouchAreas();
    // setPopupChainFlags fills popupType_layer, so it has to run before showPopupTypeLayer below.
    // In review mode the flags are left as they are, but the chain is still started.
    if (!inReview()) {
        setPopupChainFlags();
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showPopupTypeLayer();
    }
    // On a first run the free-coin button is left out at this point.
    if (!initParam["isFirstRun"].isTrue()) {
        showFreeCoinBtn();
    }
}

// The free-coin step of the chain for a player short of coins; the rating prompt on iOS, unless
// the login was a first registration.
void LobbyScene::setPopupChainFlags() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const qor::Value lobbyData = lobby->userData["ply_lobby_data_"];
    const double coins = lobbyData["money_"].toNumber().asNumber();
    // The limit itself is enough: 999 coins set the flag, 1000 do not.
    if (lobby->userHasLogined && coins < kFreeCoinLimit) {
        lobby->reloadDataFromRelief = true;
        lobby->popupType_layer["isShowFreeCoinLayer"] = 1;
    }
    if (platform::Device::shared().isIos() && !gBaseLogic->bRegiLogin) {
        lobby->popupType_layer["isShowAppStoreEvaluate"] = 1;
    }
}

void LobbyScene::initTuiSong() {
    const auto lobby = lobbyLogic();
    if (!lobby || !lobby->tuiSongData.isTable() || lobby->tuiSongData.empty()) {
        return;
    }
    // The task holds the logic weakly, so a logic that goes away before the timer fires is neither
    // kept alive nor called.
    const std::weak_ptr<LobbyLogic> weak = lobby;
    // The short delay moves the call out of onInitView, so that the rest of the set-up is done
    // before the screen opens.
    rootNode->scheduleOnce(
        [weak](double) {
            if (const auto logic = weak.lock()) {
                logic->showTuiSongZhanShi();
            }
        },
        kTuiSongDelay);
}

// Gives whole degrees with both ends included: for 65 and 80 the span is 16, the remainder runs
// from 0 to 15 and the result from 65 to 80. high must not be below low, or the span could reach 0
// and the remainder would divide by it.
double LobbyScene::randomAngle(double low, double high) {
    const int span = static_cast<int>(high - low) + 1;
    return low + std::rand() % span;
}

void LobbyScene::initLightBeams() {
    const auto background = member("sptBgUp");
    if (!background) {
        return;
    }
    const double y = background->position().y - background->contentSize().height + kBeamLift;
    // The two beams mirror each other through the sign. The left one first moves after its full
    // period of 6 s, the right one after 1 s and then every 7 s, so they do not swing in step.
    const Swing left{kLeftBeamPeriod, kLeftBeamPeriod, 1, 60, 80, 10, 38};
    const Swing right{kRightBeamPeriod, kRightBeamDelay, -1, 65, 80, 10, 45};
    for (const auto* swing : {&left, &right}) {
        auto beam = platform::Sprite::create(kBeamImage);
        const bool isLeft = swing->sign > 0;
        beam->setName(isLeft ? "sptLightBeamLeft" : "sptLightBeamRight");
        // The anchor is the pivot of the rotation: the left beam turns about its bottom left
        // corner, the right one about its bottom right corner.
        beam->setAnchorPoint({isLeft ? 0.0 : 1.0, 0.0});
        beam->setPosition(isLeft ? kLeftBeamX : kRightBeamX, y);
        beam->setRotation(swing->sign * randomAngle(swing->backLow, swing->backHigh));
        background->addChild(beam);
        int& key = isLeft ? randomKey1 : randomKey2;
        // swingBeam adds one before it seeds, so the first swing uses 2.
        key = 1;
        const std::weak_ptr<LobbyScene> weak = weakSelf<LobbyScene>();
        const std::weak_ptr<platform::Node> weakBeam = beam;
        // The timers fire after this function has returned, when left and right no longer exist,
        // so the lambdas need a copy and not the loop's pointer.
        const Swing copy = *swing;
        auto move = [weak, weakBeam, copy, isLeft](double) {
            const auto self = weak.lock();
            const auto node = weakBeam.lock();
            if (self && node) {
                self->swingBeam(node, copy, isLeft ? self->randomKey1 : self->randomKey2);
            }
        };
        // Two stages: a one-time task makes the first move and then starts the repeating one, so
        // that the first delay can differ from the period. The ids of both go into beamTimers_,
        // which lets unschedule stop a beam in either stage.
        beamTimers_.push_back(rootNode->scheduleOnce(
            [weak, move, copy](double elapsed) {
                if (const auto self = weak.lock()) {
                    move(elapsed);
                    self->beamTimers_.push_back(self->rootNode->schedule(move, copy.period));
                }
            },
            swing->firstMove));
    }
}

void LobbyScene::swingBeam(const std::shared_ptr<platform::Node>& beam, const Swing& swing,
                           int& key) {
    // Seeding with the growing key ties a swing's two angles to its number: the key differs from
    // one swing to the next, and so does the seed. Both draws must come after this line.
    std::srand(static_cast<unsigned>(++key));
    const double out = swing.sign * randomAngle(swing.outLow, swing.outHigh);
    const double back = swing.sign * randomAngle(swing.backLow, swing.backHigh);
    // Out and back run one after the other on the same node, 3 s each, and the beam rests at the
    // back angle until the next timer.
    beam->runAction(
        actions::sequence({actions::easeSineIn(actions::rotateTo(kBeamMoveTime, out)),
                           actions::easeSineIn(actions::rotateTo(kBeamMoveTime, back))}));
}

// A ring that turns by `speed` degrees per second, for ever.
void LobbyScene::turnRing(const char* name, double speed) {
    if (const auto ring = member(name)) {
        ring->runAction(actions::repeatForever(actions::rotateBy(1.0, speed)));
    }
}

void LobbyScene::initExchangeAni() {
    // The minus sign turns this ring and the task ring against the shop ring.
    turnRing("sptExchangeRotate", -kRingSpeed);
}

// The task ring, and the badge's frame animation looping for ever (none when its sheet is
// missing).
void LobbyScene::initTaskAni() {
    turnRing("sptTaskRotate", -kRingSpeed);
    const auto badge = member("ndTaskTip");
    const auto animation = qorFW::getAnimation("ani_task");
    // The check for frames protects front() below, which must not be called on an empty list.
    if (!badge || !animation || animation->frames().empty()) {
        return;
    }
    // The sprite starts with the animation's first frame, so there is a picture before the first
    // step is played.
    auto sprite = platform::Sprite::createWithSpriteFrame(animation->frames().front());
    sprite->setName("sptTaskAni");
    sprite->runAction(actions::repeatForever(actions::animate(animation)));
    badge->addChild(sprite);
}

// The shop ring, and the shop lights alternating between the odd and the even ones.
void LobbyScene::initShopAni() {
    turnRing("sptShopRotate", kRingSpeed);
    // The first pattern is shown at once, since the timer's first call comes only after a full
    // interval.
    lightsOdd_ = true;
    showLights(lightsOdd_);
    const std::weak_ptr<LobbyScene> weak = weakSelf<LobbyScene>();
    // The id is kept because unschedule has to stop this timer when the page goes.
    lightsTimer_ = rootNode->schedule(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->lightsOdd_ = !self->lightsOdd_;
                self->showLights(self->lightsOdd_);
            }
        },
        kLightInterval);
}

void LobbyScene::showLights(bool oddOn) {
    for (int i = 1; i <= kLightCount; ++i) {
        // A light is on when its being odd agrees with oddOn: for true lights 1, 3 and 5 show, for
        // false 2, 4 and 6.
        setVisible(member("sptLight_" + std::to_string(i)), (i % 2 == 1) == oddOn);
    }
}

// Brings the three nodes in line with inGamelist. A missing gBaseLogic counts as the main list.
void LobbyScene::showListLevel() {
    const bool mainList = !gBaseLogic || gBaseLogic->inGamelist == -1;
    setVisible(member("btnBackToMainLobby"), !mainList);
    setVisible(member("nodeSecondLobby"), !mainList);
    setVisible(member("nodeMainLobby"), mainList);
}

void LobbyScene::initTouchAreas() {
    // The bands swallow what the lobby's own controls leave: they share the controls' priority,
    // so a header button or a popup's mask, drawn above them, still takes its taps first.
    for (const auto name : {"sptUpTouchArea", "sptDownTouchArea"}) {
        if (const auto area = member(name)) {
            area->setTouchHandler([](platform::TouchPhase, const platform::Vec2&) { return true; },
                                  {platform::Control::kTouchPriority, true});
        }
    }
    // Matches the menu, which starts hidden. While this is false the large area declines touches
    // and the lobby's controls get them.
    touchAreaEnabled_ = false;
    if (const auto area = member("sptTouchArea")) {
        const std::weak_ptr<LobbyScene> weak = weakSelf<LobbyScene>();
        // Ahead of the lobby's controls, so that a touch outside the open menu only closes it;
        // a touch on the menu is left to its entries.
        area->setTouchHandler(
            [weak](platform::TouchPhase phase, const platform::Vec2& world) {
                const auto self = weak.lock();
                if (!self || !self->touchAreaEnabled_ || self->isOnSettingMenu(world)) {
                    return false;
                }
                // Closing waits for the end of the touch. Closing earlier would clear
                // touchAreaEnabled_, and the remaining phases of the same touch would be declined.
                if (phase == platform::TouchPhase::Ended && self->isSettingMenuOpen()) {
                    self->closeSettingMenu();
                }
                return true;
            },
            {-1, true});
    }
}

// ---- month card and free coins -----------------------------------------------------------

void LobbyScene::startMonthCardAni() {
    const auto icon = member("sptMonthCardIcon");
    const auto lobby = lobbyLogic();
    if (!icon || !lobby) {
        return;
    }
    // This method may run again on an icon that already pulses; without the stop a second endless
    // pulse would be added to the first.
    icon->stopAllActions();
    const auto button = member("btnMonthCard");
    const qor::Value status = lobby->monthCardStatus;
    if (!status["bVisible"].isTrue()) {
        setVisible(icon, false);
        setVisible(button, false);
        return;
    }
    const std::string player = lobby->userData["ply_guid_"].toText();
    // The purchase mark is stored per player, with the player's id in the key, so accounts on one
    // device do not share it.
    const bool bought = platform::Preferences::shared().getBoolean("bought" + player);
    // The promotion picture replaces the month card's while a promotion waits and this player has
    // no purchase mark. The button's three states get it too, so a press does not bring back the
    // old picture.
    if (!bought && !lobby->payItemPromotion.empty()) {
        if (const auto sprite = std::dynamic_pointer_cast<platform::Sprite>(icon)) {
            sprite->setTexture(kNewbieBoxIcon);
        }
        if (const auto control = std::dynamic_pointer_cast<platform::ControlButton>(button)) {
            for (const auto state :
                 {platform::ControlState::Normal, platform::ControlState::Pressed,
                  platform::ControlState::Disabled}) {
                control->setBackgroundForState(platform::Scale9Sprite::create(kNewbieBoxIcon),
                                               state);
            }
        }
    }
    setVisible(icon, true);
    setVisible(button, true);
    // The optional buttons line up to the icon's left.
    const auto parent = member("nodeMainLobby");
    const auto loginAward = parent ? parent->childByName(kLoginAwardName) : nullptr;
    if (loginAward) {
        loginAward->setPosition(icon->position().x - kSideButtonStep,
                                icon->position().y - kLoginAwardDrop);
    }
    // With the icon at x 600 the login-award button stands at 500 and the next place is 400;
    // without a login-award button that next place is 500. The y follows the left neighbour, so it
    // includes the drop of 3 when the award button is there.
    const platform::Vec2 besideAt =
        loginAward
            ? platform::Vec2{loginAward->position().x - kSideButtonStep, loginAward->position().y}
            : platform::Vec2{icon->position().x - kSideButtonStep, icon->position().y};
    // Both buttons are looked up by the name given at creation, so these strings must match it;
    // showJumpUrlBtn sets the first one.
    for (const char* name : {"btnJumpUrl", "monkeyActivityBtn"}) {
        if (const auto beside = parent ? parent->childByName(name) : nullptr) {
            beside->setPosition(besideAt);
        }
    }
    // The pulse is left out for status -3; the icon and its button stay visible.
    if (status["currentStatus"] != qor::Value(-3)) {
        icon->runAction(actions::repeatForever(actions::sequence(
            {actions::scaleTo(kPulseOut, kPulseScale), actions::scaleTo(kPulseBack, 1.0)})));
    }
}

void LobbyScene::stopMonthCardAni() {
    if (const auto icon = member("sptMonthCardIcon")) {
        icon->stopAllActions();
    }
}

// The partner's jump button: its pictures and addresses are distribution values.
void LobbyScene::showJumpUrlBtn() {
    const auto* table = flags();
    const auto parent = member("nodeMainLobby");
    const auto monthCardButton = member("btnMonthCard");
    // Without the month-card button there is nothing to line up with, so the jump button is not
    // made at all.
    if (table == nullptr || !table->isTrue("openJumpUrl") || !parent || !monthCardButton) {
        return;
    }
    // Can be dereferenced here because flags() returned a table, which takes both pointers to be
    // set.
    const auto& plugins = *gBaseLogic->KDPluginManager;
    const auto normal = plugins.getLogoFile("nativePic");
    const auto pressed = plugins.getLogoFile("nativePic_2");
    auto button = platform::ControlButton::create(
        platform::Scale9Sprite::create(normal.value_or(std::string())));
    for (const auto state : {platform::ControlState::Pressed, platform::ControlState::Disabled}) {
        button->setBackgroundForState(
            platform::Scale9Sprite::create(pressed.value_or(std::string())), state);
    }
    // startMonthCardAni finds the button by this name when it lines the side buttons up again.
    button->setName("btnJumpUrl");
    button->setAnchorPoint({0.5, 0.5});
    button->setPosition(sideButtonPosition(*parent, *monthCardButton));
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [](platform::Control&, platform::ControlEvents,
                          const std::optional<platform::Vec2>&) { onPressJumpUrl(); });
    parent->addChild(button);
}

// Left of the login-award button when it is there, else left of a shown month card, else in
// the month card's place.
platform::Vec2 LobbyScene::sideButtonPosition(const platform::Node& parent,
                                              const platform::Node& monthCardButton) {
    if (const auto loginAward = parent.childByName(kLoginAwardName)) {
        return {loginAward->position().x - kSideButtonStep, loginAward->position().y};
    }
    const auto lobby = lobbyLogic();
    const bool monthCard = lobby && lobby->monthCardStatus["bVisible"].isTrue();
    const auto at = monthCardButton.position();
    return {monthCard ? at.x - kSideButtonStep : at.x, at.y};
}

// The free-coin button takes the month card's place, so at most one of the two may show. It is
// made once, on first need, and afterwards just switched on or off, so repeated calls add no
// second button.
void LobbyScene::showFreeCoinBtn() {
    const auto lobby = lobbyLogic();
    const bool monthCard = lobby && lobby->monthCardStatus["bVisible"].isTrue();
    const auto existing = btnFreeCoin_.lock();
    if (monthCard || inReview()) {
        setVisible(existing, false);
        return;
    }
    if (existing) {
        existing->setVisible(true);
        return;
    }
    const auto parent = member("nodeMainLobby");
    const auto monthCardButton = member("btnMonthCard");
    if (!parent || !monthCardButton) {
        return;
    }
    auto button = platform::ControlButton::create(platform::Scale9Sprite::create(kFreeCoinIcon));
    button->setBackgroundForState(platform::Scale9Sprite::create(kFreeCoinIcon),
                                  platform::ControlState::Pressed);
    button->setPreferredSize({kFreeCoinWidth, kFreeCoinHeight});
    button->setAnchorPoint({0.5, 0.5});
    button->setName("btnFreeCoin");
    button->setPosition(monthCardButton->position().x, monthCardButton->position().y - 3);
    button->addHandler(
        platform::CCControlEventTouchUpInside,
        [](platform::Control&, platform::ControlEvents, const std::optional<platform::Vec2>&) {
            if (const auto logic = lobbyLogic()) {
                logic->showLobbyFreeCoinLayer();
            }
        });
    // Held weakly: the parent node owns the button, and the pointer becomes empty when the layout
    // goes.
    btnFreeCoin_ = button;
    parent->addChild(button);
}

// ---- header -------------------------------------------------------------------------------

void LobbyScene::initBaseInfo() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        // Without a lobby logic the header shows the logged-out state at level 0.
        showPlayer({}, 0);
        return;
    }
    showPlayer(lobby->userData, static_cast<int>(lobby->playerLevel));
}

void LobbyScene::showPlayer(const qor::Value& userData, int playerLevel) {
    const std::string nickname = userData["ply_nickname_"].toText();
    // isText is asked as well, because toText also yields a string for values that are not text. A
    // failed test means the logged-out header.
    const bool known =
        userData.isTable() && userData["ply_nickname_"].isText() && !nickname.empty();
    // Set before the test for a known player, so the level number and the photo frame are right in
    // both states.
    setText(member("lbl_levelNum"), std::to_string(playerLevel));
    showLevelFrame(playerLevel);
    if (!known) {
        setText(member("lblNickname"), kLoggedOutName);
        if (const auto photo = memberAs<platform::Sprite>("sptPhoto")) {
            photo->setTexture(kLoggedOutPhoto);
        }
        setText(member("lblMoneyNum"), "0");
        setText(member("lblTicketNum"), "0");
        return;
    }
    // Cut through the UTF8 helper, with positions counted from 1, because a cut by bytes could
    // split a Chinese character.
    setText(member("lblNickname"), qorFW::UTF8::sub(nickname, 1, kNicknameLength));
    if (const auto lobby = lobbyLogic()) {
        showPicture("sptPhoto", lobby->face.isText() ? lobby->face.asText() : std::string());
    }
    setText(member("lblMoneyNum"), shortMoney(userData["ply_lobby_data_"]["money_"]));
    const auto* table = flags();
    // Decides which item lblTicketNum counts: 67 while the monkey event is on, else 56. In review
    // mode the event counts as off.
    const bool monkey = !inReview() && table != nullptr && table->isTrue("openMonkeyActivity");
    const qor::Value items = userData["ply_items_"];
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const qor::Value item = items[i];
        if (item["index_"] == qor::Value(monkey ? kMonkeyItem : kVoucherItem)) {
            setText(member("lblTicketNum"), shortMoney(item["num_"]));
            if (monkey) {
                showPicture("spt_ticket", item["url_"].toText());
            }
            // The first match ends the search. If the player has no such item the loop runs out
            // and the label keeps its earlier text.
            break;
        }
    }
}

// The index from GetPhotoEdgeIndex completes the file name: index 2 gives
// images/Level/border_head_vip_2.png. Each index that function can return needs a picture of that
// name.
void LobbyScene::showLevelFrame(int playerLevel) {
    if (const auto frame = memberAs<platform::Sprite>("sptPhotoEdge")) {
        frame->setTexture(std::string(kPhotoEdgePrefix) +
                          std::to_string(LobbyLogic::GetPhotoEdgeIndex(playerLevel)) + ".png");
    }
}

// Takes either the name of a local file or something to download, and tries the file first. An
// empty name leaves the present picture in place, so callers need not test for one.
void LobbyScene::showPicture(const std::string& memberName, const std::string& picture) {
    if (picture.empty()) {
        return;
    }
    if (platform::Files::shared().fileExists(picture)) {
        if (const auto sprite = memberAs<platform::Sprite>(memberName)) {
            // KeepDisplayed holds the size on screen, whatever the size of the new picture, so
            // that it still fits its frame.
            sprite->setTexture(picture, platform::PictureSize::KeepDisplayed);
        }
        return;
    }
    if (!qor::resourceManager) {
        return;
    }
    const std::weak_ptr<LobbyScene> weak = weakSelf<LobbyScene>();
    qor::resourceManager->imgFileDown(
        picture, true,
        [weak, memberName](const std::string& path) {
            // The download may end after the scene is gone, so the scene is held weakly and the
            // sprite is looked up again by name at that moment.
            const auto self = weak.lock();
            const auto sprite = self ? self->memberAs<platform::Sprite>(memberName) : nullptr;
            if (sprite) {
                sprite->setTexture(path, platform::PictureSize::KeepDisplayed);
            }
        },
        nullptr);
}

// Codes 0 and 2 take over the new picture, 1 and 3 show a failure message, and other codes change
// nothing. The code is turned into a number first, so one sent as text compares equally.
void LobbyScene::updataHeadInfo(const qor::Value& result) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const qor::Value code = result["PlatformResultCode"].toNumber();
    if (code == qor::Value(0) || code == qor::Value(2)) {
        // Stored as well as shown, because showPlayer reads face whenever the header is filled
        // again.
        lobby->face = result["url"];
        showPicture("sptPhoto", result["url"].toText());
    } else if (code == qor::Value(1) || code == qor::Value(3)) {
        lobby->showLobbyCommonPopup(qor::Value::record({{"msg", "更新头像失败"}}));
    }
}

void LobbyScene::updateBindingStatus(const qor::Value& reply) {
    if (platform::Device::shared().isIos() && inReview()) {
        return;
    }
    const qor::Value ret = reply["ret"].toNumber();
    // A reply other than 0 or 1 says nothing about the binding, so both buttons stay as they are.
    if (ret != qor::Value(0) && ret != qor::Value(1)) {
        return;
    }
    const bool bound = ret == qor::Value(1);
    // The two buttons exclude each other: 1 hides the binding button and shows logout, 0 does the
    // reverse.
    setVisible(member("btnBinding"), !bound);
    setVisible(member("btnLogout"), bound);
}

// ---- entries ------------------------------------------------------------------------------

bool LobbyScene::isSettingMenuOpen() const {
    const auto menu = member("nodeSetting");
    return menu && menu->isVisible();
}

bool LobbyScene::isOnSettingMenu(const platform::Vec2& world) const {
    const auto menu = member("sptSettingBg");
    // Asks whether the menu is open first, because a hidden background still covers its place on
    // screen and would claim touches there.
    return isSettingMenuOpen() && menu && menu->containsWorldPoint(world);
}

// The menu's visibility and touchAreaEnabled_ change together, here and in onPressSetting. If the
// flag stayed true after closing, the area would go on swallowing touches outside a menu that is
// no longer there.
void LobbyScene::closeSettingMenu() {
    setVisible(member("nodeSetting"), false);
    touchAreaEnabled_ = false;
}

void LobbyScene::onPressSetting() {
    // In review mode the button opens the settings screen directly and the drop-down menu is never
    // opened from here.
    if (inReview()) {
        if (const auto lobby = lobbyLogic()) {
            lobby->showLobbySetting();
        }
        return;
    }
    if (isSettingMenuOpen()) {
        closeSettingMenu();
        return;
    }
    setVisible(member("nodeSetting"), true);
    touchAreaEnabled_ = true;
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "LobbySceneAction", qor::Value("设置按钮"));
    }
}

void LobbyScene::onPressBackToMainLobby() {
    if (!checkLogin()) {
        return;
    }
    // Must come before showGameList, since the table is rebuilt for the level that inGamelist
    // holds at that time.
    gBaseLogic->inGamelist = -1;
    setVisible(member("btnBackToMainLobby"), false);
    setVisible(member("nodeSecondLobby"), false);
    setVisible(member("nodeMainLobby"), true);
    showGameList();
}

void LobbyScene::onPressGameBack() {
    onPressBackToMainLobby();
}

void LobbyScene::onPressLogout() {
    closeSettingMenu();
    if (!checkLogin()) {
        return;
    }
    // The local pointer keeps the logic alive through the steps below, even if showing the login
    // scene removes this page. checkLogin has just made sure that it is not null.
    const auto lobby = lobbyLogic();
    lobby->achieveListData = qor::Value::table();
    lobby->reShowLoginScene();
    lobby->closeSocket();
    lobby->resetUserInfo();
    gBaseLogic->addLogEvent(2, "SetSceneAction", qor::Value("注销账号"));
}

// ---- removal ------------------------------------------------------------------------------

void LobbyScene::unschedule() {
    if (rootNode) {
        rootNode->unschedule(lightsTimer_);
        for (const auto id : beamTimers_) {
            rootNode->unschedule(id);
        }
        rootNode->unschedule(schedulerShowGameList);
        rootNode->unschedule(tableScrollTimer);
    }
    lightsTimer_ = 0;
    beamTimers_.clear();
    schedulerShowGameList = 0;
    tableScrollTimer = 0;
}

void LobbyScene::onRemovePage() {
    randomKey1 = 0;
    randomKey2 = 0;
    // Done while rootNode can still be used, and before the logic is told that the page is gone.
    unschedule();
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby

namespace moduleMarvessaLobby {

void LobbyScene::showGameList() {
    if (!gameTable_) {
        // Made on first use and kept for later rebuilds. The table gets the scene weakly; a strong
        // pointer would make the two keep each other alive.
        gameTable_ = std::make_shared<LobbyGameTable>(weakSelf<LobbyScene>());
    }
    gameTable_->showGameList();
}

void LobbyScene::reShowGameList() {
    // Before the first showGameList there is no table and nothing to refresh, so the call is
    // dropped.
    if (gameTable_) {
        gameTable_->reShowGameList();
    }
}

void LobbyScene::showLoadPLYListAni(bool start, bool lower) {
    if (gameTable_) {
        gameTable_->showLoadPLYListAni(start, lower);
    }
}

void LobbyScene::showLevelHeader() {
    // Comes first because it shows nodeSecondLobby for a room level; the icon test below may hide
    // that node again. In the other order a game without a picture would keep an empty header.
    showListLevel();
    const int level = gBaseLogic ? gBaseLogic->inGamelist : -1;
    if (level == -1) {
        return;
    }
    const qor::Value entry =
        qor::miniGameManager ? qor::miniGameManager->getMiniGame(level) : qor::Value();
    const std::string icon = entry["subIcon"].toText();
    // A game without a subIcon gets no second-level header, while the way back,
    // btnBackToMainLobby, stays visible.
    setVisible(member("nodeSecondLobby"), !icon.empty());
    if (!icon.empty()) {
        showPicture("sptGameIcon", icon);
    }
}

}  // namespace moduleMarvessaLobby
