/*
 * Runs the phone-binding form as a chain: leaving a box checks its text, and a valid entry enables
 * the next box and, after the password, the code button. Requesting a code hides that button and
 * starts a one-second timer that counts down the static getCodeTime. A failed reply, the end of
 * the count and closing the popup all go through stopCountdown, which restores both. Confirming
 * checks the three texts again, sends them and closes. The closing animation and the page's
 * removal are tracked apart, by closer_ and removed_, and a code reply arriving after either is
 * dropped.
 */
#include "moduleMarvessaLobby/views/BindingLayer.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PhoneBinding.h"
#include "moduleMarvessaLobby/logics/PhoneEntryRules.h"
#include "moduleMarvessaLobby/views/PhoneEntryBox.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kWrongPhone = "请输入正确的手机号码";
constexpr std::string_view kNoCode = "请输入有效的验证码!";

// Describes one entry box: the layout node that holds it, the tag that box() and onBoxEnded find
// it by, and its input settings.
struct BoxSpec {
    const char* holder;
    int tag;
    const char* placeholder;
    platform::EditBoxInputMode mode;
    platform::EditBoxInputFlag flag;
    int maxLen;
};

// The password is masked as it is typed, as in the phone login and the safe box.
constexpr BoxSpec kBoxes[] = {
    {"boxTelNum", BindingLayer::cNodeModifyEditbox1Tag, "请输入11位手机号码",
     platform::EditBoxInputMode::Numeric, platform::EditBoxInputFlag::Sensitive, 11},
    {"boxName", BindingLayer::cNodeModifyEditbox2Tag, "请输入6~12位密码",
     platform::EditBoxInputMode::SingleLine, platform::EditBoxInputFlag::Password, 12},
    {"boxCode", BindingLayer::cNodeModifyEditbox3Tag, "请输入验证码",
     platform::EditBoxInputMode::SingleLine, platform::EditBoxInputFlag::Sensitive, 6},
};

void popupText(std::string_view msg) {
    if (const auto lobby = lobbyLogic()) {
        lobby->showLobbyCommonPopup(Value::record({{"msg", msg}}));
    }
}

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

}  // namespace

int BindingLayer::getCodeTime = BindingLayer::kCountdownSeconds;

BindingLayer::BindingLayer(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindPress("onPressGetCode", &BindingLayer::onPressGetCode);
    bindPress("onPressConfirm", &BindingLayer::onPressConfirm);
    bindPress("onPressPhoneDelete", &BindingLayer::onPressPhoneDelete);
    bindPress("onPressPWDDelete", &BindingLayer::onPressPWDDelete);
    bindPress("onPressClose", &BindingLayer::onPressClose);
    bindPress("onPressBack", &BindingLayer::onPressBack);
}

void BindingLayer::onInitView() {
    makeBoxes();
    // The code button stays disabled until passwordEnded accepts a password.
    qorFW::enableButton(memberAs<platform::ControlButton>("btnGetCode"), false);
    const auto lobby = lobbyLogic();
    qorFW::setLabelText(memberAs<platform::Label>("lbkefuQQ"),
                        "客服QQ：" + (lobby ? lobby->helpDesk : ""));
    qorFW::setLabelText(
        memberAs<platform::Label>("lbkefuPhone"),
        "客服电话：" + (gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string()));
}

// The boxes lie over the layout's fields: their own backgrounds stay hidden.
void BindingLayer::makeBoxes() {
    for (const BoxSpec& spec : kBoxes) {
        const auto holder = member(spec.holder);
        // A layout without this holder simply gets no such box; box() then returns nullptr and
        // text() an empty string for its tag.
        if (!holder) {
            continue;
        }
        const PhoneEntryField field{spec.placeholder, spec.mode, spec.flag, spec.maxLen, spec.tag};
        const auto handler = [this](platform::EditBoxEvent event, platform::EditBox& edited) {
            if (event == platform::EditBoxEvent::Ended) {
                onBoxEnded(edited);
            }
        };
        const auto made = makePhoneEntryBox(holder, field, handler);
        // Only the phone box starts enabled; phoneEnded and passwordEnded open the other two.
        made->setEnabled(spec.tag == cNodeModifyEditbox1Tag);
    }
}

// Finds the box through its holder at each call instead of keeping a pointer. An unknown tag, a
// missing holder and a child of another type all give nullptr.
std::shared_ptr<platform::EditBox> BindingLayer::box(int tag) const {
    for (const BoxSpec& spec : kBoxes) {
        if (spec.tag == tag) {
            const auto holder = member(spec.holder);
            return holder ? std::dynamic_pointer_cast<platform::EditBox>(holder->childByTag(tag))
                          : nullptr;
        }
    }
    return nullptr;
}

std::string BindingLayer::text(int tag) const {
    const auto edit = box(tag);
    return edit ? edit->text() : std::string();
}

// The handler is shared by the three boxes, so the tag decides which check runs.
void BindingLayer::onBoxEnded(platform::EditBox& edited) {
    switch (edited.tag()) {
        case cNodeModifyEditbox1Tag:
            phoneEnded(edited.text());
            break;
        case cNodeModifyEditbox2Tag:
            passwordEnded(edited.text());
            break;
        case cNodeModifyEditbox3Tag:
            codeEnded(edited);
            break;
        default:
            break;
    }
}

// A box once enabled stays so when an earlier entry turns invalid again.
void BindingLayer::phoneEnded(const std::string& phone) {
    qorFW::showNode(member("btnPhoneDelete"), !phone.empty());
    if (!phoneRules::isValidPhone(phone)) {
        showPhoneHint();
        return;
    }
    if (const auto next = box(cNodeModifyEditbox2Tag)) {
        next->setEnabled(true);
    }
    qorFW::showNode(member("QPhoneNode"), false);
}

// The delete button follows whether there is text at all, even when that text is refused. An empty
// fault string means the password is accepted.
void BindingLayer::passwordEnded(const std::string& password) {
    qorFW::showNode(member("btnPWDDelete"), !password.empty());
    const std::string fault = phoneRules::bindingPasswordFault(password);
    if (!fault.empty()) {
        showPasswordHint(fault);
        return;
    }
    if (const auto next = box(cNodeModifyEditbox3Tag)) {
        next->setEnabled(true);
    }
    qorFW::enableButton(memberAs<platform::ControlButton>("btnGetCode"), true);
    qorFW::showNode(member("QPWDNode"), false);
}

void BindingLayer::codeEnded(platform::EditBox& edited) {
    if (edited.text().empty()) {
        popupText(kNoCode);
        edited.setText({});
    }
}

void BindingLayer::showPhoneHint() {
    qorFW::setLabelText(memberAs<platform::Label>("descriptPhone"), std::string(kWrongPhone));
    qorFW::showNode(member("QPhoneNode"), true);
}

void BindingLayer::showPasswordHint(const std::string& fault) {
    qorFW::setLabelText(memberAs<platform::Label>("descriptPwd"), fault);
    qorFW::showNode(member("QPWDNode"), true);
}

// A press that reaches a hidden button (two taps in one frame) starts no second countdown.
void BindingLayer::onPressGetCode() {
    const auto button = member("btnGetCode");
    // A set timer_ means a countdown is already running in this popup.
    if (timer_ || !button || !button->isVisible()) {
        return;
    }
    playMenuSound();
    button->setVisible(false);
    qorFW::showNode(member("time"), true);
    // The timer and the reply below hold the popup weakly, so either may fire after it is gone.
    timer_ = platform::Scheduler::shared().schedule(
        [weak = weakSelf<BindingLayer>()](double) {
            if (const auto self = weak.lock()) {
                self->tick();
            }
        },
        1.0);
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    lobby->getMoblieBindCode(text(cNodeModifyEditbox1Tag), "bind",
                             [weak = weakSelf<BindingLayer>()](const Value& reply) {
                                 if (const auto self = weak.lock()) {
                                     self->onCodeReply(reply);
                                 }
                             });
}

// From 60, the first 59 ticks bring the value down to 1, and the 60th finds it below 2 and stops.
// The button thus returns after about 60 seconds and the label never shows 0.
void BindingLayer::tick() {
    if (getCodeTime < 2) {
        stopCountdown();
        return;
    }
    --getCodeTime;
    qorFW::setLabelText(memberAs<platform::Label>("time"), std::to_string(getCodeTime));
}

void BindingLayer::stopCountdown() {
    // Makes repeated calls harmless: closing, unscheduling and removing the page can each call
    // this in turn. It also keeps a popup that runs no timer from resetting the shared
    // getCodeTime.
    if (!timer_) {
        return;
    }
    platform::Scheduler::shared().cancel(*timer_);
    timer_.reset();
    // The shared value is put back so that the next countdown, in this popup or a new one, starts
    // from 60.
    getCodeTime = kCountdownSeconds;
    qorFW::setLabelText(memberAs<platform::Label>("time"), std::to_string(kCountdownSeconds));
    const auto button = member("btnGetCode");
    if (button && !button->isVisible()) {
        button->setVisible(true);
        qorFW::showNode(member("time"), false);
    }
}

void BindingLayer::onCodeReply(const Value& reply) {
    // A ret of 0 is success: the countdown goes on and nothing is shown. Otherwise the message
    // pops up and the button comes back at once, without waiting out the 60 seconds.
    if (removed_ || closer_.closing() || reply["ret"].toNumber() == Value(0)) {
        return;
    }
    popupText(reply["msg"].isNil() ? std::string() : reply["msg"].toText());
    stopCountdown();
}

// Checks all the entries afresh, because a later box stays enabled after an earlier text has been
// changed to an invalid one. The first failing entry shows its hint and leaves the popup open.
void BindingLayer::onPressConfirm() {
    const std::string phone = text(cNodeModifyEditbox1Tag);
    if (!phoneRules::isValidPhone(phone)) {
        showPhoneHint();
        return;
    }
    const std::string password = text(cNodeModifyEditbox2Tag);
    if (const std::string fault = phoneRules::bindingPasswordFault(password); !fault.empty()) {
        showPasswordHint(fault);
        return;
    }
    const std::string code = text(cNodeModifyEditbox3Tag);
    if (code.empty()) {
        popupText(kNoCode);
        if (const auto edit = box(cNodeModifyEditbox3Tag)) {
            edit->setText({});
        }
        return;
    }
    // The texts are read and sent before the popup starts closing; the result is not awaited here.
    phoneBinding::send(lobbyLogic(), {phone, password, code});
    onPressBack();
}

// Clears the text and hides the button directly. The password box keeps its enabled state, and
// onPressConfirm will test the phone number again.
void BindingLayer::onPressPhoneDelete() {
    if (const auto edit = box(cNodeModifyEditbox1Tag)) {
        edit->setText({});
    }
    qorFW::showNode(member("btnPhoneDelete"), false);
}

void BindingLayer::onPressPWDDelete() {
    if (const auto edit = box(cNodeModifyEditbox2Tag)) {
        edit->setText({});
    }
    qorFW::showNode(member("btnPWDDelete"), false);
}

void BindingLayer::onPressClose() {
    onPressBack();
}

void BindingLayer::onPressBack() {
    // A second press during the closing animation plays no sound and starts no second close.
    if (closer_.closing()) {
        return;
    }
    playMenuSound();
    stopCountdown();
    closer_.close(rootNode);
}

void BindingLayer::unschedule() {
    stopCountdown();
}

void BindingLayer::onRemovePage() {
    // The flag is set before the lobby is told, so a repeated or nested call does not report the
    // removal twice.
    if (removed_) {
        return;
    }
    removed_ = true;
    stopCountdown();
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
