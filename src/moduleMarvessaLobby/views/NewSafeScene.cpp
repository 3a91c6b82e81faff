/*
 * Runs the safe popup: depositing and withdrawing coins by slider, changing the password and
 * listing past operations. Presses go through selectTab or an operation method, which sends a
 * request through the lobby logic; the answers arrive in the update methods, and fresh balances in
 * updateBaseView, which resets the visible slider. The controller's safeData is the shared source
 * for balances, binding state and history. Deposit, withdrawal and password change share one
 * pending slot: beginOperation takes it, and endOperation or the timeout frees it. Late answers
 * are counted per kind, so that one cannot end a newer operation.
 */
#include "moduleMarvessaLobby/views/NewSafeScene.h"

#include <cmath>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/NewSafeSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "moduleMarvessaLobby/views/SafeBindDialog.h"
#include "moduleMarvessaLobby/views/SafeGetPasswordDialog.h"
#include "moduleMarvessaLobby/views/SafeOperateProgress.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/TabView.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

// What tells the deposit and withdraw tabs apart.
struct NewSafeScene::SliderTab {
    // Position in units_, where the units offered by this tab are kept.
    int index;
    // slider() finds the bar again by this tag, so the two tabs need different ones.
    int tag;
    const char* pane;
    // A layout node that marks where the bar goes; the bar becomes its sibling, not its child.
    const char* barPos;
    const char* inputPos;
    const char* sub;
    const char* add;
    const char* label;
    // The button that starts the operation, enabled while at least one unit is chosen.
    const char* action;
    // The balance the tab moves: coins carried or coins in the safe.
    const char* balance;
};

namespace {

constexpr const char* kItemLayout = "interfaces/SafeItem.ccbi";
constexpr const char* kTrack = "images/Safe/safe_spt_progress_bar_bg.png";
constexpr const char* kFill = "images/Safe/safe_spt_progress_bar.png";
constexpr const char* kThumb = "images/Safe/safe_btn_slider.png";
constexpr const char* kEditBackground = "images/TongYong/safe_editbox_bg.png";
constexpr platform::Size kTrackSize{400, 24};
constexpr platform::Size kThumbSize{48, 48};
constexpr double kMarkerSeconds = 0.3;
constexpr double kRowHeight = 120;
constexpr platform::Color3B kTitlePlain{255, 255, 255};
constexpr platform::Color3B kTitleChosen{255, 220, 80};
constexpr const char* kInGame = "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。";
constexpr const char* kNoVip = "亲，只有VIP才能使用保险箱哦！充值任意金额即可成为VIP";

// This array and the three after it are read with tabIndex, so their order must match the values
// of Tab.
constexpr std::array<const char*, 4> kPanes{"inLayer", "outLayer", "modifyLayer", "recordLayer"};
constexpr std::array<const char*, 4> kTabButtons{"inItem", "outItem", "modifyItem", "recordItem"};
constexpr std::array<const char*, 4> kTabTitles{"lbl_in", "lbl_out", "lbl_modify", "lbl_record"};
// Log keys, not node names: the third one differs from the pane's name in kPanes.
constexpr std::array<const char*, 4> kTabLabels{"inLayer", "outLayer", "fixCodeLayer",
                                                "recordLayer"};
constexpr std::array<const char*, 3> kModifyPlaces{"nodeModifyEditbox1Pos", "nodeModifyEditbox2Pos",
                                                   "nodeModifyEditbox3Pos"};

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

void setLabel(const std::shared_ptr<platform::Label>& label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

// Takes plain nodes so that callers can pass member() results directly; a null or a node that is
// no control is ignored.
void enable(const std::shared_ptr<platform::Node>& node, bool enabled) {
    if (const auto control = std::dynamic_pointer_cast<platform::Control>(node)) {
        control->setEnabled(enabled);
    }
}

// Without a frame the sprite has no size of its own, so it gets the fallback to give the slider
// something to lay out.
std::shared_ptr<platform::Sprite> sliderPicture(const char* file, const platform::Size& fallback) {
    auto sprite = platform::Sprite::create(file);
    if (!sprite->spriteFrame()) {
        sprite->setContentSize(fallback);
    }
    return sprite;
}

int tabIndex(NewSafeScene::Tab tab) {
    return static_cast<int>(tab);
}

std::string moneyText(const Value& coins) {
    return LobbyLogic::GetMoneyShortString(coins).toText();
}

// A row of the records list: its texts, from one history entry.
std::shared_ptr<platform::Node> historyRow(const Value& entry) {
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    auto row = qorFW::loadLayoutFile(kItemLayout, owner);
    if (!row) {
        return nullptr;
    }
    // Type 0 is a deposit and anything else is shown as a withdrawal.
    const bool deposit = entry["type_"].toNumber() == Value(0);
    setLabel(owner->memberAs<platform::Label>("lbl_opTime"),
             "操作时间：" + safebox::recordTime(entry["op_time_"]));
    setLabel(owner->memberAs<platform::Label>("lbl_operate"),
             std::string("操作：") + (deposit ? "存入" : "取现"));
    // The amount is written out in full, while the balance below uses the short money form.
    setLabel(owner->memberAs<platform::Label>("lbl_money"), "金额：" + entry["amount_"].toText());
    setLabel(owner->memberAs<platform::Label>("lbl_safeMoney"),
             "保险箱余额：" + moneyText(entry["remaining_sum_"]));
    return row;
}

}  // namespace

// The specs are static, so the returned reference stays valid. Every tab other than Out gets the
// deposit spec, so callers should pass just In or Out.
const NewSafeScene::SliderTab& NewSafeScene::sliderTab(Tab tab) {
    static const SliderTab kIn{0,
                               cNodeInBarTag,
                               "inLayer",
                               "nodeInBarPos",
                               "nodeSaveInPos",
                               "btnSaveSub",
                               "btnSaveAdd",
                               "labelSaveMoney",
                               "btnSave",
                               "money_"};
    static const SliderTab kOut{
        1,           cNodeOutBarTag, "outLayer",         "nodeOutBarPos", "nodeRemoveOutPos",
        "btnOutSub", "btnOutAdd",    "labelRemoveMoney", "btnOut",        "amount_"};
    return tab == Tab::Out ? kOut : kIn;
}

NewSafeScene::NewSafeScene(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const std::pair<const char*, void (NewSafeScene::*)()> callbacks[] = {
        {"onPressIn", &NewSafeScene::onPressIn},
        {"onPressOut", &NewSafeScene::onPressOut},
        {"onPressFixCode", &NewSafeScene::onPressFixCode},
        {"onPressRecord", &NewSafeScene::onPressRecord},
        {"onPressSub", &NewSafeScene::onPressSub},
        {"onPressAdd", &NewSafeScene::onPressAdd},
        {"onPressSave", &NewSafeScene::onPressSave},
        {"onPressRemove", &NewSafeScene::onPressRemove},
        {"onPressModifyAffirm", &NewSafeScene::onPressModifyAffirm},
        {"onPressGetPassword", &NewSafeScene::onPressGetPassword},
        {"onPressClose", &NewSafeScene::onPressClose},
        {"onPressBack", &NewSafeScene::onPressBack}};
    for (const auto& [name, method] : callbacks) {
        bindPress(name, method);
    }
}

std::shared_ptr<NewSafeSceneCtrller> NewSafeScene::safeCtrller() const {
    return std::dynamic_pointer_cast<NewSafeSceneCtrller>(ctrller.lock());
}

// Without a controller the caller gets an empty table, so field reads find nothing and no null
// check is needed.
Value NewSafeScene::safeData() const {
    const auto owner = safeCtrller();
    return owner ? owner->safeData : Value::table();
}

bool NewSafeScene::safeBound() const {
    const Value data = safeData();
    // Just an explicit 0 means unbound. Before the data has arrived the field is missing and
    // counts as bound, so the binding dialog does not come up too early.
    return data["isBindMobile_"].toNumber() != Value(0);
}

void NewSafeScene::onAssignVars() {
    if (const auto lobby = lobbyLogic()) {
        const Value vip = lobby->vipData;
        // Decides later whether deposits are allowed and whether an unbound player is sent to the
        // binding dialog.
        vipLevel = vip["vipLevel"].toNumber().asInteger();
    }
}

// ---- opening and closing ----------------------------------------------------------------------

void NewSafeScene::onInitView() {
    const auto lobby = lobbyLogic();
    const Value player = lobby ? lobby->userData : Value::table();
    const Value nickname = player["ply_nickname_"];
    // Without a nickname the label shows 0 instead of the lobby's figure. updateBaseView replaces
    // either with the balance from the safe data.
    const bool named = nickname.isText() && !nickname.asText().empty();
    setLabel(memberAs<platform::Label>("labelCurrentMoney"),
             named ? moneyText(player["ply_lobby_data_"]["money_"]) : "0");
    // Must be set before the first selectTab, which hides the pane of tab_ when it switches.
    tab_ = Tab::In;
    for (const Tab tab : {Tab::In, Tab::Out}) {
        buildSlider(tab);
        buildAmountInput(tab);
    }
    // It needs no event handler, since onPressRemove reads the text at the moment of withdrawal.
    if (const auto place = member("nodeOutEditboxPos")) {
        qorFW::EditBoxOptions options;
        options.strHolder = "点击此处输入取款密码";
        options.inputMode = platform::EditBoxInputMode::Numeric;
        options.inputFlag = platform::EditBoxInputFlag::Password;
        options.maxLen = static_cast<int>(safebox::cPWDLength);
        options.tag = cNodeOutEditboxTag;
        qorFW::createEditBox(place, qorFW::createScaleSpt(kEditBackground), nullptr, options);
    }
    buildPasswordBoxes();
    // Shows the history already held, or the empty notice, before any request is made.
    resetRecordLayer();
    if (lobby) {
        lobby->onSocketSafeDataReq();
    }
    // If the deposit pane is visible from the layout, this just marks and logs the tab. The slider
    // then stays disabled, as built, until updateBaseView resets it.
    onPressIn();
}

void NewSafeScene::onPressClose() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void NewSafeScene::onPressBack() {
    onPressClose();
}

void NewSafeScene::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// ---- tabs -------------------------------------------------------------------------------------

void NewSafeScene::onPressIn() {
    selectTab(Tab::In);
}

void NewSafeScene::onPressOut() {
    selectTab(Tab::Out);
}

void NewSafeScene::onPressFixCode() {
    selectTab(Tab::Modify);
}

void NewSafeScene::onPressRecord() {
    selectTab(Tab::Record);
}

std::shared_ptr<platform::Node> NewSafeScene::pane(Tab tab) const {
    return member(kPanes[static_cast<std::size_t>(tabIndex(tab))]);
}

// Sound, markers and log come first and happen even for the pane already on screen; a missing or
// visible pane ends the call there. Otherwise the old pane is hidden and the new one is shown and
// reset.
void NewSafeScene::selectTab(Tab tab) {
    playMenuSound();
    markTab(tab);
    logTab(kTabLabels[static_cast<std::size_t>(tabIndex(tab))]);
    const auto chosen = pane(tab);
    if (!chosen || chosen->isVisible()) {
        return;
    }
    if (const auto shown = pane(tab_)) {
        shown->setVisible(false);
    }
    chosen->setVisible(true);
    // Has to change before resetTab, because resetInLayer and resetOutLayer do nothing unless tab_
    // names their tab.
    tab_ = tab;
    resetTab(tab);
    if (tab == Tab::Record) {
        // The box opens before the request goes out, so that updateRecordLayer finds it there to
        // close. Reading history takes no operation slot, so it does not block the other buttons.
        showOperateProgress("progress", "his");
        if (const auto lobby = lobbyLogic()) {
            lobby->onSocketSafeHistory();
        }
    }
}

// The target x is the chosen button's own, so the markers follow the layout if buttons move. Each
// marker keeps its height, and a slide still running is stopped first.
void NewSafeScene::markTab(Tab tab) {
    const std::size_t chosen = static_cast<std::size_t>(tabIndex(tab));
    if (const auto button = member(kTabButtons[chosen])) {
        for (const char* marker : {"spt_arrow", "spt_menu_btn_bg"}) {
            if (const auto node = member(marker)) {
                node->stopAllActions();
                node->runAction(platform::actions::easeBackOut(platform::actions::moveTo(
                    kMarkerSeconds, {button->position().x, node->position().y})));
            }
        }
    }
    for (std::size_t i = 0; i < kTabButtons.size(); ++i) {
        if (const auto title = memberAs<platform::Label>(kTabTitles[i])) {
            title->setColor(i == chosen ? kTitleChosen : kTitlePlain);
        }
        // The chosen tab's button is off and the others are on, whether or not the pane changes.
        enable(member(kTabButtons[i]), i != chosen);
    }
}

void NewSafeScene::logTab(std::string_view key) const {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId("SafeScene"),
                                qorFW::UMengLogEventDefine["SafeScene"][key]);
    }
}

void NewSafeScene::resetTab(Tab tab) {
    switch (tab) {
        case Tab::In:
            resetInLayer();
            break;
        case Tab::Out:
            resetOutLayer();
            break;
        case Tab::Modify:
            resetModifyLayer();
            break;
        case Tab::Record:
            resetRecordLayer();
            break;
    }
}

void NewSafeScene::resetInLayer() {
    // A hidden tab is left alone, as selectTab resets it when it opens.
    if (tab_ == Tab::In) {
        resetSlider(Tab::In);
    }
}

void NewSafeScene::resetOutLayer() {
    if (tab_ == Tab::Out) {
        resetSlider(Tab::Out);
    }
}

// ---- sliders and amounts ----------------------------------------------------------------------

void NewSafeScene::buildSlider(Tab tab) {
    const SliderTab& spec = sliderTab(tab);
    const auto place = member(spec.barPos);
    // The parent is needed as well, because the bar is added beside the placeholder.
    if (!place || !place->parent()) {
        return;
    }
    auto bar = platform::ControlSlider::create(sliderPicture(kTrack, kTrackSize),
                                               sliderPicture(kFill, kTrackSize),
                                               sliderPicture(kThumb, kThumbSize));
    bar->setTag(spec.tag);
    bar->setAnchorPoint(place->anchorPoint());
    bar->setPosition(place->position());
    bar->setMinimumValue(0);
    // A range from 0 to 1 holds the place until resetSlider knows the balance.
    bar->setMaximumValue(1);
    // The scene holds the bar through its node tree, so a strong reference in the handler would
    // close a circle and keep both alive.
    const std::weak_ptr<NewSafeScene> weak = weakSelf<NewSafeScene>();
    bar->addHandler(platform::CCControlEventValueChanged,
                    [weak, tab](platform::Control&, platform::ControlEvents,
                                const std::optional<platform::Vec2>&) {
                        if (const auto self = weak.lock()) {
                            self->onSliderChanged(tab);
                        }
                    });
    place->parent()->addChild(bar);
    // Disabled before the value is set, so a change event at this point counts as 0 units.
    bar->setEnabled(false);
    bar->setValue(0);
}

void NewSafeScene::buildAmountInput(Tab tab) {
    const auto place = member(sliderTab(tab).inputPos);
    if (!place) {
        return;
    }
    const std::weak_ptr<NewSafeScene> weak = weakSelf<NewSafeScene>();
    qorFW::EditBoxOptions options;
    options.inputMode = platform::EditBoxInputMode::Numeric;
    auto box = qorFW::createEditBox(
        place, platform::Scale9Sprite::createWithSpriteFrame(nullptr),
        [weak, tab](platform::EditBoxEvent event, platform::EditBox& typed) {
            const auto self = weak.lock();
            // The amount is taken when editing ends, not on each keystroke.
            if (self && event == platform::EditBoxEvent::Ended) {
                self->onAmountTyped(tab, typed);
            }
        },
        options);
    box->setName("amountInput");
}

// The bar is not kept in a member but looked up by tag next to its placeholder. Null means that it
// was never built or the layout lacks the place.
std::shared_ptr<platform::ControlSlider> NewSafeScene::slider(Tab tab) const {
    const auto place = member(sliderTab(tab).barPos);
    if (!place || !place->parent()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<platform::ControlSlider>(
        place->parent()->childByTag(sliderTab(tab).tag));
}

std::int64_t NewSafeScene::unitsOffered(Tab tab) const {
    return tab == Tab::Out ? units_[1] : units_[0];
}

// Brings a tab back to nothing chosen and to the range its balance allows. It runs when the tab
// opens and again when new balances arrive.
void NewSafeScene::resetSlider(Tab tab) {
    const SliderTab& spec = sliderTab(tab);
    setLabel(memberAs<platform::Label>(spec.label), "0");
    enable(member(spec.sub), false);
    if (tab == Tab::Out) {
        // The withdrawal password is wiped on each reset, so it has to be typed again after a
        // change of tab or a new balance.
        if (const auto box = editBox("nodeOutEditboxPos", cNodeOutEditboxTag)) {
            box->setText({});
        }
    }
    const Value data = safeData();
    // The slider counts whole units of the safe, not coins, so a remainder below one unit cannot
    // be moved.
    const std::int64_t offered = safebox::unitsOf(data[spec.balance]);
    // Stored before the bar is touched, because onSliderChanged compares the chosen units with
    // this number.
    units_[static_cast<std::size_t>(spec.index)] = offered;
    const auto bar = slider(tab);
    if (!bar) {
        return;
    }
    bar->setValue(0);
    // With nothing to offer, 0 would make the range empty, so the maximum becomes 1 and the bar is
    // disabled. An offer of 5 gives 0 to 5 and an enabled bar.
    bar->setMaximumValue(offered > 0 ? static_cast<double>(offered) : 1);
    bar->setEnabled(offered > 0);
    // Set once more after the range and the enabled state, so a change event sent here is judged
    // by the new values: with 5 on offer, minus is off and plus is on.
    bar->setValue(0);
}

std::int64_t NewSafeScene::chosenUnits(Tab tab) const {
    const auto bar = slider(tab);
    if (!bar || !bar->isEnabled()) {
        return 0;
    }
    // The bar moves without steps, so a value of 3.9 counts as 3 units.
    return static_cast<std::int64_t>(std::floor(bar->value()));
}

// The one place where label and buttons follow the bar, whether it was dragged, stepped or set
// from typed text. With 5 units on offer, 0 turns minus and the action off, and 5 turns plus off.
void NewSafeScene::onSliderChanged(Tab tab) {
    const SliderTab& spec = sliderTab(tab);
    const std::int64_t units = chosenUnits(tab);
    setLabel(memberAs<platform::Label>(spec.label), Value::numberText(units));
    enable(member(spec.sub), units > 0);
    enable(member(spec.action), units > 0);
    enable(member(spec.add), units < unitsOffered(tab));
}

// Just the sign of step matters. Steps start from whole units, so from 2.7 plus goes to 3 and
// minus to 1; at either end nothing happens.
void NewSafeScene::stepSlider(int step) {
    if (tab_ != Tab::In && tab_ != Tab::Out) {
        return;
    }
    const auto bar = slider(tab_);
    if (!bar || !bar->isEnabled()) {
        return;
    }
    const std::int64_t units = chosenUnits(tab_);
    if (step < 0 && units >= 1) {
        bar->setValue(static_cast<double>(units - 1));
    } else if (step > 0 && units < unitsOffered(tab_)) {
        bar->setValue(static_cast<double>(units + 1));
    }
}

void NewSafeScene::onPressSub() {
    playMenuSound();
    stepSlider(-1);
}

void NewSafeScene::onPressAdd() {
    playMenuSound();
    stepSlider(1);
}

void NewSafeScene::onAmountTyped(Tab tab, platform::EditBox& box) {
    const std::string text = box.text();
    // The box is merely a way in, and the chosen amount is shown by the label, so it is emptied
    // even when the text is refused.
    box.setText({});
    // The offered units go along for the check; no result leaves the slider where it was.
    const auto units = safebox::typedUnits(text, unitsOffered(tab));
    if (!units) {
        return;
    }
    if (const auto bar = slider(tab)) {
        // Setting the bar leads through the same change handler as dragging it.
        bar->setValue(static_cast<double>(*units));
    }
}

// ---- deposit and withdrawal -------------------------------------------------------------------

bool NewSafeScene::mayMoveCoins(bool deposit) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return false;
    }
    // Just deposits need a VIP level. At level 0 a withdrawal passes here and also skips the
    // binding check below, so coins in the safe can still be taken out.
    if (deposit && vipLevel == 0) {
        lobby->showRechargePopup(Value::record({{"btnConfirmText", "去充值"},
                                                {"msg", kNoVip},
                                                {"needMoney", 1000},
                                                {"popupType", 6}}));
        return false;
    }
    if (lobby->bForceExitGame) {
        qorFW::qorMessageBox(kInGame, "温馨提示");
        return false;
    }
    // An unbound player with a VIP level must bind first, for both directions.
    if (!safeBound() && vipLevel >= 1) {
        showBindDialog();
        return false;
    }
    return true;
}

void NewSafeScene::onPressSave() {
    playMenuSound();
    // The pending test comes first, so a press during a running operation opens no further popup.
    if (operationPending() || !mayMoveCoins(true)) {
        return;
    }
    // Turns units into coins: 3 chosen units send three times cSaveMoenyUnit.
    const std::int64_t amount = chosenUnits(Tab::In) * safebox::cSaveMoenyUnit;
    // The amount is tested before beginOperation, so a press with nothing chosen does not occupy
    // the slot.
    if (amount <= 0 || !beginOperation(kSave)) {
        return;
    }
    showOperateProgress("progress", kSave);
    if (const auto lobby = lobbyLogic()) {
        lobby->onSocketSafeSaveMoney(amount);
    }
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(3, "setInMoney", amount);
    }
}

void NewSafeScene::onPressRemove() {
    playMenuSound();
    if (operationPending() || !mayMoveCoins(false)) {
        return;
    }
    const std::int64_t amount = chosenUnits(Tab::Out) * safebox::cSaveMoenyUnit;
    if (amount <= 0 || !beginOperation(kRemove)) {
        return;
    }
    // Read before the progress box opens and sent as typed; without a box the text is empty.
    const auto box = editBox("nodeOutEditboxPos", cNodeOutEditboxTag);
    const std::string password = box ? box->text() : std::string();
    showOperateProgress("progress", kRemove);
    if (const auto lobby = lobbyLogic()) {
        lobby->onSocketSafeRemoveMoney(amount, password);
    }
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(3, "getOutMoney", amount);
    }
}

void NewSafeScene::updateInLayer(const Value& ret) {
    // Frees the slot, or uses up one late answer, before the result box is shown. The result
    // appears in either case.
    endOperation(kSave);
    showOperateProgress("updateInLayer", ret);
    // On success the balances are requested anew and not worked out here, so the display follows
    // the safe's own figures.
    if (ret.toNumber() == Value(0)) {
        if (const auto lobby = lobbyLogic()) {
            lobby->onSocketSafeDataReq();
        }
    }
}

void NewSafeScene::updateOutLayer(const Value& ret) {
    endOperation(kRemove);
    showOperateProgress("updateOutLayer", ret);
    if (ret.toNumber() == Value(0)) {
        if (const auto lobby = lobbyLogic()) {
            lobby->onSocketSafeDataReq();
        }
    }
}

void NewSafeScene::updateBaseView() {
    const Value data = safeData();
    setLabel(memberAs<platform::Label>("labelCurrentMoney"), moneyText(data["money_"]));
    setLabel(memberAs<platform::Label>("labelSafeMoney"), moneyText(data["amount_"]));
    const auto lobby = lobbyLogic();
    if (lobby) {
        const Value record = lobby->userData;
        Value player = record["ply_lobby_data_"];
        // Player data without lobby data gets an empty table, so that there is a place to write
        // the balance to.
        if (!player.isTable()) {
            player = Value::table();
            lobby->userData["ply_lobby_data_"] = player;
        }
        player["money_"] = data["money_"];
        // Sent after the balance is written, so listeners that read it get the new figure.
        lobby->dispatchLogicEvent("MSG_Socket_UserData");
    }
    // A new balance changes how much can be offered, so the slider on screen is reset. A hidden
    // tab catches up when it opens, and a half-filled password form is left alone.
    if (tab_ == Tab::In || tab_ == Tab::Out) {
        resetTab(tab_);
    }
}

// ---- change password --------------------------------------------------------------------------

std::shared_ptr<platform::EditBox> NewSafeScene::editBox(const char* place, int tag) const {
    const auto node = member(place);
    return node ? std::dynamic_pointer_cast<platform::EditBox>(node->childByTag(tag)) : nullptr;
}

void NewSafeScene::buildPasswordBoxes() {
    const std::weak_ptr<NewSafeScene> weak = weakSelf<NewSafeScene>();
    for (int i = 0; i < 3; ++i) {
        const auto place = member(kModifyPlaces[static_cast<std::size_t>(i)]);
        if (!place) {
            continue;
        }
        // The three tags must follow one another, because onModifyBoxEvent works the box number
        // back out of the tag.
        const int tag = cNodeModifyEditbox1Tag + i;
        qorFW::EditBoxOptions options;
        options.strHolder = i == 0 ? "点击此处输入原密码" : "点击此处输入新密码";
        options.inputMode =
            i == 0 ? platform::EditBoxInputMode::Numeric : platform::EditBoxInputMode::Any;
        options.inputFlag = platform::EditBoxInputFlag::Password;
        options.maxLen = i == 0 ? static_cast<int>(safebox::cPWDLength) : 12;
        options.tag = tag;
        auto box = qorFW::createEditBox(
            place, qorFW::createScaleSpt(kEditBackground),
            [weak, tag](platform::EditBoxEvent event, platform::EditBox&) {
                const auto self = weak.lock();
                // Other events, such as single keystrokes, do not touch the marks.
                if (self && (event == platform::EditBoxEvent::Began ||
                             event == platform::EditBoxEvent::Ended)) {
                    self->onModifyBoxEvent(tag, event == platform::EditBoxEvent::Began);
                }
            },
            options);
        // The boxes open one after another: just the old password can be typed at first, and a
        // valid entry unlocks the next box.
        box->setEnabled(i == 0);
    }
    resetModifyLayer();
}

// index runs from 1 to 3 and is part of the node's name in the layout, unlike positions in
// kModifyPlaces, which start at 0.
void NewSafeScene::showTick(int index, bool shown) {
    if (const auto tick = member("sptModifyTip" + std::to_string(index))) {
        tick->setVisible(shown);
    }
}

void NewSafeScene::showHint(int index, bool shown) {
    if (const auto hint = member("labelModifyTip" + std::to_string(index))) {
        hint->setVisible(shown);
    }
}

void NewSafeScene::onModifyBoxEvent(int tag, bool began) {
    // Gives 1 to 3: the second box has the first tag plus 1, so its index is 2.
    const int index = tag - cNodeModifyEditbox1Tag + 1;
    if (began) {
        // Editing the new password also clears the marks of the repeat, which was compared with
        // the old text. Index 2 clears 2 and 3, while 1 and 3 clear just themselves.
        for (int i = index; i <= (index == 2 ? 3 : index); ++i) {
            showTick(i, false);
            showHint(i, false);
        }
        return;
    }
    const auto box = editBox(kModifyPlaces[static_cast<std::size_t>(index - 1)], tag);
    const std::string text = box ? box->text() : std::string();
    if (index == 3) {
        const auto fresh = editBox(kModifyPlaces[1], cNodeModifyEditbox2Tag);
        // The repeat is judged just against a valid new password; otherwise box 3 gets neither
        // tick nor hint.
        if (fresh && safebox::isSafePassword(fresh->text())) {
            const bool same = fresh->text() == text;
            showTick(3, same);
            showHint(3, !same);
        }
        return;
    }
    const bool valid = safebox::isSafePassword(text);
    showTick(index, valid);
    showHint(index, !valid);
    if (valid) {
        // index counts from 1, so as a position it already names the following box: after box 1 it
        // reads kModifyPlaces[1]. Box 3 has returned above, so 2 is the highest position used.
        if (const auto next = editBox(kModifyPlaces[static_cast<std::size_t>(index)], tag + 1)) {
            next->setEnabled(true);
        }
    }
}

// Empties the form and locks the second and third boxes again, so the order of entry starts over.
void NewSafeScene::resetModifyLayer() {
    for (int i = 0; i < 3; ++i) {
        if (const auto box =
                editBox(kModifyPlaces[static_cast<std::size_t>(i)], cNodeModifyEditbox1Tag + i)) {
            box->setText({});
            box->setEnabled(i == 0);
        }
        showTick(i + 1, false);
        showHint(i + 1, false);
    }
}

void NewSafeScene::onPressModifyAffirm() {
    playMenuSound();
    if (operationPending()) {
        return;
    }
    if (!safeBound() && vipLevel >= 1) {
        showBindDialog();
        return;
    }
    const auto old = editBox(kModifyPlaces[0], cNodeModifyEditbox1Tag);
    const auto fresh = editBox(kModifyPlaces[1], cNodeModifyEditbox2Tag);
    const auto repeat = editBox(kModifyPlaces[2], cNodeModifyEditbox3Tag);
    if (!old || !fresh || !repeat) {
        return;
    }
    // Everything is tested again, because the marks can be out of date: changing box 2 after box 3
    // was filled does not compare the two anew. The first failure wins, so a valid old and new
    // password with a different repeat gives 3.
    const int failing = !safebox::isSafePassword(old->text())     ? 1
                        : !safebox::isSafePassword(fresh->text()) ? 2
                        : repeat->text() != fresh->text()         ? 3
                                                                  : 0;
    if (failing != 0) {
        showHint(failing, true);
        return;
    }
    // Taken after the checks, so a bad entry does not occupy the slot.
    if (!beginOperation(kModify)) {
        return;
    }
    // Brings all three marks into line with the checks just passed.
    for (int i = 1; i <= 3; ++i) {
        showHint(i, false);
        showTick(i, true);
    }
    showOperateProgress("progress", kModify);
    if (const auto lobby = lobbyLogic()) {
        lobby->onSocketSafeModifyPassword(old->text(), fresh->text());
    }
    logTab("modifyAffirm");
}

void NewSafeScene::updateModifyLayer(const Value& ret) {
    endOperation(kModify);
    showOperateProgress("updateModifyLayer", ret);
    const Value code = ret.toNumber();
    // Success empties the whole form. Code -2 clears just the old password and its tick, so the
    // new one need not be typed again; other codes leave the form as it is.
    if (code == Value(0)) {
        resetModifyLayer();
    } else if (code == Value(-2)) {
        if (const auto old = editBox(kModifyPlaces[0], cNodeModifyEditbox1Tag)) {
            old->setText({});
        }
        showTick(1, false);
    }
}

void NewSafeScene::onPressGetPassword() {
    playMenuSound();
    // The password can be asked for once the safe is bound; an unbound player at VIP level 0 also
    // gets that dialog.
    if (!safeBound() && vipLevel >= 1) {
        showBindDialog();
    } else {
        showGetPasswordDialog();
    }
}

// ---- records ----------------------------------------------------------------------------------

void NewSafeScene::resetRecordLayer() {
    const auto area = member("nodeRecordTablePos");
    if (!area) {
        return;
    }
    // The former table goes first, so repeated resets do not stack tables and an empty history
    // leaves none behind.
    area->removeAllChildren();
    const Value data = safeData();
    const Value rows = data["history_"];
    const bool empty = !rows.isTable() || rows.length() == 0;
    if (const auto none = member("record_noconet")) {
        none->setVisible(empty);
    }
    if (empty) {
        return;
    }
    const double width = area->contentSize().width;
    // The handlers are called after this method has returned, so they hold rows and width by
    // value.
    qorFW::TableViewHandlers handlers;
    handlers.numberOfCellsInTableView = [rows](platform::TableView&) {
        return static_cast<std::size_t>(rows.length());
    };
    handlers.cellSizeForTable = [width](platform::TableView&, std::size_t) {
        // Height comes first in the pair, then width.
        return std::pair<double, double>{kRowHeight, width};
    };
    handlers.tableCellAtIndex = [rows](platform::TableView& table, std::size_t index) {
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = platform::TableViewCell::create();
        }
        if (auto row = historyRow(rows[static_cast<std::int64_t>(index) + 1])) {
            cell->addChild(row);
        }
        return cell;
    };
    tableView = qorFW::createTabView(area, area->contentSize(), "history", rows, handlers);
}

void NewSafeScene::updateRecordLayer(const Value& ret) {
    const Value data = safeData();
    const Value rows = data["history_"];
    // Without any history the progress box gives way to a result box with code -1, whatever ret
    // says. With rows, the progress box is simply closed.
    if (!rows.isTable() || rows.length() == 0) {
        showOperateProgress("updateRecordLayer", -1);
    } else if (const auto box = std::dynamic_pointer_cast<SafeOperateProgress>(currentPopBox())) {
        // The timeout is cancelled before closing, so it cannot report a failure after the answer
        // has come.
        box->cancelTimeout();
        closePopBox();
    }
    if (ret.toNumber() == Value(0)) {
        resetRecordLayer();
    }
}

// ---- boxes ------------------------------------------------------------------------------------

bool NewSafeScene::beginOperation(std::string_view kind) {
    // One slot serves all three kinds, so a withdrawal cannot start while a deposit is waiting.
    // Callers must go no further on false.
    if (operationPending()) {
        return false;
    }
    operation_ = kind;
    // The timer is not cancelled when an answer arrives, so it carries the number of its
    // operation. If operation 1 is answered and 2 begins, the first timer still fires with 1, and
    // lapseOperation ignores it.
    const std::uint64_t serial = ++operationSerial_;
    const std::weak_ptr<NewSafeScene> weak = weakSelf<NewSafeScene>();
    platform::Scheduler::shared().scheduleOnce(
        [weak, serial](double) {
            if (const auto self = weak.lock()) {
                self->lapseOperation(serial);
            }
        },
        safebox::cOperateTimeout);
    return true;
}

// Without its answer in time the operation ends; its answer is still to come.
void NewSafeScene::lapseOperation(std::uint64_t serial) {
    if (!operationPending() || serial != operationSerial_) {
        return;
    }
    // Counted before the slot is cleared, since the kind is the key.
    ++lateAnswers_[operation_];
    operation_.clear();
}

// The answers of one kind come in the order of their requests: while operations of the kind
// have timed out, the next answer is the oldest one's.
void NewSafeScene::endOperation(std::string_view kind) {
    // Say deposit A has timed out and deposit B is running. A's answer lowers the count from 1 to
    // 0 and leaves B pending, and B's own answer then frees the slot. Without the count, A's
    // answer would end B too early.
    if (const auto late = lateAnswers_.find(kind); late != lateAnswers_.end() && late->second > 0) {
        --late->second;
        return;
    }
    // An answer of another kind leaves the running operation untouched.
    if (operation_ == kind) {
        operation_.clear();
    }
}

// Serves for waiting and for results: with "progress", ret names the operation, and with the other
// types it is the result code. A timeout is started just for the waiting box.
void NewSafeScene::showOperateProgress(std::string_view type, const Value& ret) {
    const bool progress = type == "progress";
    auto box = std::make_shared<SafeOperateProgress>(Value::record({{"type", type}, {"ret", ret}}),
                                                     weakSelf<qorFW::BaseView>());
    showPopBoxCCB(SafeOperateProgress::kLayout, box, !progress, 0, std::nullopt, rootNode);
    if (!progress) {
        return;
    }
    const std::weak_ptr<NewSafeScene> weak = weakSelf<NewSafeScene>();
    // The box keeps the callback, so a strong reference to itself in there would never let it go.
    const std::weak_ptr<qorFW::LayoutOwner> shown = box;
    // Uses the same time span as the timer in beginOperation, but acts just on the display; that
    // other timer frees the slot.
    box->startTimeout(safebox::cOperateTimeout, [weak, shown] {
        if (const auto self = weak.lock()) {
            self->onOperateTimeout(shown);
        }
    });
}

void NewSafeScene::onOperateTimeout(const std::weak_ptr<qorFW::LayoutOwner>& box) {
    // If a result or another dialog has taken this box's place, the timeout has nothing left to
    // report.
    if (currentPopBox() != box.lock()) {
        return;
    }
    showOperateProgress("timeout", safebox::cOperateResultErrorTimeout);
}

void NewSafeScene::showBindDialog() {
    showPopBoxCCB(SafeBindDialog::kLayout,
                  std::make_shared<SafeBindDialog>(Value::record({{"type", "bind"}}),
                                                   weakSelf<qorFW::BaseView>()),
                  true, 0, std::nullopt, rootNode);
}

void NewSafeScene::showGetPasswordDialog() {
    showPopBoxCCB(SafeGetPasswordDialog::kLayout,
                  std::make_shared<SafeGetPasswordDialog>(Value::record({{"type", "getpwd"}}),
                                                          weakSelf<qorFW::BaseView>()),
                  true, 0, std::nullopt, rootNode);
}

}  // namespace moduleMarvessaLobby
