/*
 * Drives a page that shows one of three nodes at a time and takes an invite code through a keypad
 * that slides in from below. Presses are bound by name in the constructor and mostly end in a call
 * on the lobby logic, while the setNode methods put the data they are given on the screen. The
 * code being typed is held nowhere but in the idCode label, which also carries the grey prompt, so
 * typing, deleting and joining all read it back from there. Key tags are set in onInitView and
 * must be in place before onPressInputNum can tell the keys apart. Delayed work holds the view
 * weakly, and the delete timers are stopped when the page goes.
 */
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"

#include <utility>

#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"
#include "moduleMarvessaLobby/logics/InviteCodeEntry.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/ui/Control.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr int kKeyCount = 12;
// Times in seconds: the slide of the keypad, the hold before delete starts to repeat, and the gap
// between repeats.
constexpr double kSlideSeconds = 0.3;
constexpr double kDeleteDelay = 0.5;
constexpr double kDeleteRepeat = 0.1;
constexpr platform::Color3B kPromptColour{150, 150, 150};
constexpr platform::Color3B kCodeColour{40, 40, 40};
constexpr const char* kNodes[] = {"node1", "node2", "node3"};

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

void setText(const std::shared_ptr<platform::Label>& label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

// A node that is absent or is no Control fails the cast and is left alone, so callers can pass the
// result of member() unchecked.
void enable(const std::shared_ptr<platform::Node>& node, bool enabled) {
    if (const auto control = std::dynamic_pointer_cast<platform::Control>(node)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

SiRenPaiJuScene::SiRenPaiJuScene(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const std::pair<const char*, void (SiRenPaiJuScene::*)()> callbacks[] = {
        {"onPressCreatePaiJu", &SiRenPaiJuScene::onPressCreatePaiJu},
        {"onPressJiaRuPaiJu", &SiRenPaiJuScene::onPressJiaRuPaiJu},
        {"onPressJoin", &SiRenPaiJuScene::onPressJoin},
        {"onPressGetReward", &SiRenPaiJuScene::onPressGetReward},
        {"onPressShareCode", &SiRenPaiJuScene::onPressShareCode},
        {"onPressScoreLog", &SiRenPaiJuScene::onPressScoreLog},
        {"onPressBack", &SiRenPaiJuScene::onPressBack},
        {"onPressInput", &SiRenPaiJuScene::onPressInput}};
    // These handlers take no arguments and can share one loop; the number keys are bound apart
    // because they need the sender's tag and the kind of event.
    for (const auto& [name, method] : callbacks) {
        bindPress(name, method);
    }
    setCallback("onPressInputNum", [this](platform::Node* sender, platform::ControlEvents event) {
        if (sender) {
            onPressInputNum(sender->tag(), event);
        }
    });
}

// Null when the controller is gone or is of another type, so callers have to test the result.
std::shared_ptr<SiRenPaiJuSceneCtrller> SiRenPaiJuScene::hubCtrller() const {
    return std::dynamic_pointer_cast<SiRenPaiJuSceneCtrller>(ctrller.lock());
}

void SiRenPaiJuScene::onInitView() {
    showPrompt();
    for (int key = 0; key < kKeyCount; ++key) {
        // The tag is what onPressInputNum receives as its key: button0 to button9 stand for their
        // digits, button10 for confirm and button11 for delete.
        if (const auto button = member("button" + std::to_string(key))) {
            button->setTag(key);
        }
    }
    if (const auto keyboard = member("keyboard")) {
        // Parks the keypad one full height below its layout position. slideKeyboard moves by that
        // same height in either direction, so this start position decides where the opened keypad
        // comes to rest.
        keyboard->setPositionY(keyboard->position().y - keyboard->contentSize().height);
        keyboard->setVisible(false);
    }
    if (const auto layer = memberAs<platform::Layer>("keyboardLayer")) {
        layer->setVisible(false);
        // Below the keys and over the hub's buttons: a tap beside the keypad closes it.
        layer->setTouchEnabled(true);
        layer->setTouchHandler(
            [weak = weakSelf<SiRenPaiJuScene>()](platform::TouchPhase phase,
                                                 const platform::Vec2& world) {
                const auto self = weak.lock();
                // With the view gone the touch is not claimed. While it lives the touch is claimed
                // from its first phase on, so that the Ended phase, the one that can close the
                // keypad, also arrives here.
                if (!self) {
                    return false;
                }
                self->onKeyboardLayerTouch(phase == platform::TouchPhase::Ended, world);
                return true;
            },
            {.priority = platform::Control::kTouchPriority, .swallow = true});
    }
}

void SiRenPaiJuScene::unschedule() {
    stopDeleteTimers();
}

void SiRenPaiJuScene::onRemovePage() {
    // Stopping is harmless when repeated, because stopDeleteTimers clears the ids it has handled;
    // unschedule and this method may therefore both run.
    stopDeleteTimers();
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void SiRenPaiJuScene::onPressKeyBack() {
    onPressBack();
}

// ---- nodes ------------------------------------------------------------------------------------

void SiRenPaiJuScene::showNode(int node) {
    for (int i = 0; i < 3; ++i) {
        if (const auto shown = member(kNodes[i])) {
            // Nodes are numbered from 1 but kNodes from 0: showNode(2) makes kNodes[1] visible and
            // hides the other two.
            shown->setVisible(i + 1 == node);
        }
    }
}

// Reads the answer from the visible flags instead of a stored number, so it follows showNode
// without a second state to keep in step.
int SiRenPaiJuScene::shownNode() const {
    for (int i = 0; i < 3; ++i) {
        const auto node = member(kNodes[i]);
        if (node && node->isVisible()) {
            return i + 1;
        }
    }
    return 0;
}

void SiRenPaiJuScene::setNode1() {
    showNode(1);
    // Enabled on each visit, so a button that was switched off elsewhere works again once this
    // node is shown.
    enable(member("btnCreateTable"), true);
}

void SiRenPaiJuScene::setNode2(const Value& rebate) {
    showNode(2);
    const auto amount = memberAs<platform::Label>("rewardCoinNum");
    const auto icon = member("coinIcon");
    if (!amount) {
        return;
    }
    amount->setString(rebate.toText());
    // The amount stands half an icon right of the centre, the icon at its left edge: both
    // together are centred.
    const double iconWidth = icon ? icon->contentSize().width : 0;
    // With an icon 40 wide and an amount 100 wide, the amount goes to x = 20 and the icon to 20 -
    // 50 = -30. If the amount is anchored at its middle and the icon at its right edge, the pair
    // spans -70 to 70. Without an icon the amount sits at 0.
    amount->setPositionX(iconWidth / 2);
    if (icon) {
        icon->setPositionX(amount->position().x - amount->contentSize().width / 2);
    }
}

void SiRenPaiJuScene::setNode3(const Value& room) {
    // Anything but a table, such as the default argument, falls back to roomData. The room passed
    // in is only displayed and is not written to roomData.
    const Value shown = room.isTable() ? room : roomData;
    showNode(3);
    setText(memberAs<platform::Label>("roomLevelName"), privateRooms::myTableLevelText(shown));
    const privateRooms::DurationText duration =
        privateRooms::durationText(privateRooms::myTableMinutes(shown));
    setText(memberAs<platform::Label>("roomDuration"), duration.value + duration.unit);
    // Kept in the member as well as in the label. onPressJoin does not use this copy; it reads the
    // code from roomData.
    inviteCode = shown["invite_code_"].toText();
    setText(memberAs<platform::Label>("shareCodeNum"), inviteCode);
}

void SiRenPaiJuScene::refreshRoomData() {
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_room_data_req();
    }
}

// ---- buttons ----------------------------------------------------------------------------------

void SiRenPaiJuScene::onPressCreatePaiJu() {
    if (const auto lobby = lobbyLogic()) {
        lobby->showCreatePaiJu(Value());
    }
}

void SiRenPaiJuScene::onPressJiaRuPaiJu() {
    const std::string text = idCodeText();
    // With nothing typed the label still holds the prompt, so it is the prompt that gets checked
    // here. A problem ends the press with a message and no request is sent.
    if (const auto problem = privateRooms::inviteCodeProblem(text)) {
        qorFW::qorMessageBox(*problem, "温馨提示");
        return;
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_invite_info_req(text);
    }
}

void SiRenPaiJuScene::onPressJoin() {
    // Raised before the request goes out, so the flag already stands when the answer is handled.
    onPressMyTable = true;
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_invite_info_req(roomData["invite_code_"]);
    }
}

void SiRenPaiJuScene::onPressGetReward() {
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_room_rebate_award_req(roomData["game_id_"],
                                                       roomData["invite_code_"], 1);
    }
}

void SiRenPaiJuScene::onPressShareCode() {}

void SiRenPaiJuScene::onPressScoreLog() {
    if (const auto lobby = lobbyLogic()) {
        lobby->showScoreLog();
    }
}

void SiRenPaiJuScene::onPressBack() {
    if (const auto lobby = lobbyLogic()) {
        lobby->goBackToMain();
    }
}

// ---- code field and keypad --------------------------------------------------------------------

std::string SiRenPaiJuScene::idCodeText() const {
    const auto field = memberAs<platform::Label>("idCode");
    return field ? field->string() : std::string();
}

void SiRenPaiJuScene::setIdCode(const std::string& text) {
    if (const auto field = memberAs<platform::Label>("idCode")) {
        field->setString(text);
        // Typed text has its own colour, and showPrompt sets the grey again; text and colour are
        // changed together so that the prompt never looks like a code.
        field->setColor(kCodeColour);
    }
}

void SiRenPaiJuScene::showPrompt() {
    if (const auto field = memberAs<platform::Label>("idCode")) {
        field->setString(std::string(privateRooms::kInvitePrompt));
        field->setColor(kPromptColour);
    }
}

// Switches only confirm and delete; the digit keys keep their state.
void SiRenPaiJuScene::setKeysTouchable(bool touchable) {
    enable(member("button10"), touchable);
    enable(member("button11"), touchable);
}

// Moves the keypad by its own height, up or down. The move is relative, so it has to begin with
// the keypad at rest at the opposite end; onPressInput and closeKeyboard ensure that no slide is
// running by testing isAnimate first.
void SiRenPaiJuScene::slideKeyboard(bool up) {
    const auto keyboard = member("keyboard");
    if (!keyboard) {
        return;
    }
    const double height = keyboard->contentSize().height;
    isAnimate = true;
    // Must be visible during both directions; on the way down it is hidden only after the move has
    // ended.
    keyboard->setVisible(true);
    // Runs as the last step of the sequence and may outlive the view, hence the weak pointer. It
    // clears isAnimate, without which no later slide would start.
    auto done = platform::actions::call([weak = weakSelf<SiRenPaiJuScene>(), up] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->isAnimate = false;
        if (const auto shown = self->member("keyboard"); shown && !up) {
            shown->setVisible(false);
        }
    });
    keyboard->runAction(platform::actions::sequence(
        {platform::actions::easeExponentialOut(
             platform::actions::moveBy(kSlideSeconds, {0, up ? height : -height})),
         done}));
}

void SiRenPaiJuScene::onPressInput() {
    if (isAnimate) {
        return;
    }
    setKeysTouchable(true);
    if (const auto layer = member("keyboardLayer")) {
        // The layer appears with the keypad so that taps beside it are caught; closeKeyboard hides
        // it again, or it would keep swallowing touches meant for the buttons below.
        layer->setVisible(true);
    }
    slideKeyboard(true);
}

void SiRenPaiJuScene::closeKeyboard() {
    setKeysTouchable(false);
    if (isAnimate) {
        return;
    }
    if (const auto layer = member("keyboardLayer")) {
        layer->setVisible(false);
    }
    slideKeyboard(false);
}

void SiRenPaiJuScene::onKeyboardLayerTouch(bool ended, const platform::Vec2& world) {
    const auto keyboard = member("keyboard");
    // Only the point of release counts, so a finger that goes down outside and lifts over the
    // keypad does not close it.
    if (!ended || !keyboard) {
        return;
    }
    const platform::Vec2 local = keyboard->convertToNodeSpace(world);
    const platform::Size size = keyboard->contentSize();
    // The edges belong to the keypad: with a size of 640 by 300, a release at local (320, 300) is
    // inside, and one at (320, 310) closes it.
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (!inside) {
        closeKeyboard();
    }
}

// Touch down gives the sound and arms the delete repeat; digits and confirm act only on a release
// inside the key. The delete key stops its timers on every other event that arrives, so a finger
// lifted outside ends the repeat too, without a further deletion.
void SiRenPaiJuScene::onPressInputNum(int key, platform::ControlEvents event) {
    if (event == platform::CCControlEventTouchDown) {
        playMenuSound();
        if (key == kDeleteKey) {
            startDeleteTimers();
        }
        return;
    }
    if (key == kDeleteKey) {
        stopDeleteTimers();
        if (event == platform::CCControlEventTouchUpInside) {
            // A short tap ends before the delay has run out, so this is its single deletion. After
            // a longer hold it comes on top of those made by the repeat.
            deleteOne();
        }
        return;
    }
    if (event != platform::CCControlEventTouchUpInside) {
        return;
    }
    if (key == kConfirmKey) {
        closeKeyboard();
        return;
    }
    // Confirm and delete have returned by now, which leaves tags 0 to 9: key 7 gives '0' + 7 =
    // '7'. A tag of 10 would give ':' instead of a digit.
    setIdCode(privateRooms::typedDigit(idCodeText(), static_cast<char>('0' + key)));
}

// Shared by the tap and the repeat timer. No result means there was nothing to delete, which also
// ends the repeat; an empty result means the last character went, which brings back the prompt and
// leaves the timers running.
void SiRenPaiJuScene::deleteOne() {
    const std::optional<std::string> left = privateRooms::deletedOne(idCodeText());
    if (!left) {
        showPrompt();
        stopDeleteTimers();
        return;
    }
    if (left->empty()) {
        showPrompt();
        return;
    }
    setIdCode(*left);
}

void SiRenPaiJuScene::startDeleteTimers() {
    // A second touch down would otherwise overwrite the stored ids, and the earlier timers could
    // no longer be cancelled.
    stopDeleteTimers();
    if (!rootNode) {
        return;
    }
    deleteDelay_ = rootNode->scheduleOnce(
        [weak = weakSelf<SiRenPaiJuScene>()](double) {
            const auto self = weak.lock();
            if (!self || !self->rootNode) {
                return;
            }
            // The one-shot has fired, so its id is dropped before the repeat starts;
            // stopDeleteTimers then has only the repeat to cancel.
            self->deleteDelay_.reset();
            self->deleteRepeat_ = self->rootNode->schedule(
                [weak](double) {
                    if (const auto hub = weak.lock()) {
                        hub->deleteOne();
                    }
                },
                kDeleteRepeat);
        },
        kDeleteDelay);
}

void SiRenPaiJuScene::stopDeleteTimers() {
    for (auto* timer : {&deleteDelay_, &deleteRepeat_}) {
        // Without a root node there is nothing to unschedule on; the ids are dropped all the same.
        if (*timer && rootNode) {
            rootNode->unschedule(**timer);
        }
        timer->reset();
    }
}

}  // namespace moduleMarvessaLobby
