/*
 * Takes a new password twice and a phone number, and sends password and phone to the lobby once
 * they pass the checks. onAddToScene builds the three edit boxes from kBoxes, and the helpers
 * address box, tick and hint by the same index, 1 to 3. Box events reach onBoxEvent, which only
 * changes ticks and hints. onPressBindAffirm reads the boxes afresh instead of relying on those
 * marks, and sends the request only after the related NewSafeScene has accepted the operation.
 */
#include "moduleMarvessaLobby/views/SafeBindDialog.h"

#include <array>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "platform/scene/Label.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr const char* kBackground = "images/TongYong/safe_editbox_bg.png";

// One edit box: the layout node it hangs under, its placeholder, whether typing is masked, its
// maximum length, and the tag by which box() finds it again.
struct BoxSpec {
    const char* place;
    const char* holder;
    bool hidden;
    std::size_t length;
    int tag;
};

// The order matters: box number n is entry n - 1, and onBoxEvent and the confirm check rely on 1
// and 2 being the passwords and 3 the phone.
constexpr std::array<BoxSpec, 3> kBoxes{
    {{"nodeBindEditbox1Pos", "请输入新密码", true, safebox::cPWDLength,
      NewSafeScene::cNodeModifyEditbox1Tag},
     {"nodeBindEditbox2Pos", "请确认密码", true, safebox::cPWDLength,
      NewSafeScene::cNodeModifyEditbox2Tag},
     {"nodeBindEditbox3Pos", "请输入手机号", false, safebox::cPhoneNumLength,
      NewSafeScene::cNodeModifyEditbox3Tag}}};

}  // namespace

SafeBindDialog::SafeBindDialog(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView)
    : BasePopup("SafeBindDialog", std::move(data), std::move(relateView)) {
    setCallback("onPressBindAffirm",
                [this](platform::Node*, platform::ControlEvents) { onPressBindAffirm(); });
}

void SafeBindDialog::onAssignVars() {
    for (int i = 1; i <= 3; ++i) {
        showTick(i, false);
        showHint(i, false);
    }
}

void SafeBindDialog::onAddToScene() {
    if (relateView.expired()) {
        return;
    }
    const std::weak_ptr<SafeBindDialog> weak = weakSelf<SafeBindDialog>();
    for (int i = 0; i < 3; ++i) {
        const BoxSpec& spec = kBoxes[static_cast<std::size_t>(i)];
        const auto place = member(spec.place);
        // A box that already exists is skipped, so a repeated call doesn't stack a second one on
        // the same node.
        if (!place || box(i + 1)) {
            continue;
        }
        qorFW::EditBoxOptions options;
        options.strHolder = spec.holder;
        options.inputMode = platform::EditBoxInputMode::Numeric;
        options.inputFlag = spec.hidden ? platform::EditBoxInputFlag::Password
                                        : platform::EditBoxInputFlag::Sensitive;
        options.maxLen = static_cast<int>(spec.length);
        options.tag = spec.tag;
        const int index = i + 1;
        qorFW::createEditBox(
            place, qorFW::createScaleSpt(kBackground),
            [weak, index](platform::EditBoxEvent event, platform::EditBox&) {
                const auto self = weak.lock();
                // Only the start and the end of an edit matter here; other events, such as text
                // changes, are dropped.
                if (self && (event == platform::EditBoxEvent::Began ||
                             event == platform::EditBoxEvent::Return)) {
                    self->onBoxEvent(index, event == platform::EditBoxEvent::Began);
                }
            },
            options);
    }
}

// The index must be 1 to 3, as it selects the entry directly. The result is null if the node is
// missing or has no edit box under the tag.
std::shared_ptr<platform::EditBox> SafeBindDialog::box(int index) const {
    const BoxSpec& spec = kBoxes[static_cast<std::size_t>(index - 1)];
    const auto place = member(spec.place);
    return place ? std::dynamic_pointer_cast<platform::EditBox>(place->childByTag(spec.tag))
                 : nullptr;
}

// A missing box reads as an empty string, the same as one left blank.
std::string SafeBindDialog::entry(int index) const {
    const auto typed = box(index);
    return typed ? typed->text() : std::string();
}

void SafeBindDialog::showTick(int index, bool shown) {
    if (const auto tick = member("sptBindTip" + std::to_string(index))) {
        tick->setVisible(shown);
    }
}

void SafeBindDialog::showHint(int index, bool shown) {
    if (const auto hint = member("labelBindTip" + std::to_string(index))) {
        hint->setVisible(shown);
    }
}

// Used for box 2, which can fail in two ways and so needs its text chosen; the other hints are
// shown with the text they already have.
void SafeBindDialog::setHint(int index, const std::string& text) {
    if (const auto hint = memberAs<platform::Label>("labelBindTip" + std::to_string(index))) {
        hint->setString(text);
    }
    showHint(index, true);
}

void SafeBindDialog::onBoxEvent(int index, bool began) {
    if (began) {
        // Starting an edit clears the marks of that box, and for box 2 those of box 3 as well:
        // index 2 runs over 2 and 3, index 1 over 1 alone.
        for (int i = index; i <= (index == 2 ? 3 : index); ++i) {
            showTick(i, false);
            showHint(i, false);
        }
        return;
    }
    const std::string text = entry(index);
    if (index == 2) {
        // The format is tested before the match, so "12" gets the format hint, while "123457"
        // against "123456" in box 1 gets the mismatch hint. Nothing is hidden here: the marks were
        // cleared when the edit began.
        if (!safebox::isSafePassword(text)) {
            setHint(2, "请输入6位数字密码");
        } else if (text != entry(1)) {
            setHint(2, "两次密码输入不一致");
        } else {
            showTick(2, true);
        }
        return;
    }
    const bool valid = index == 1 ? safebox::isSafePassword(text) : safebox::isPhoneNumber(text);
    showTick(index, valid);
    showHint(index, !valid);
}

void SafeBindDialog::onPressBindAffirm() {
    const auto keep = shared_from_this();
    const auto view = std::dynamic_pointer_cast<NewSafeScene>(relateView.lock());
    if (!view || view->operationPending()) {
        return;
    }
    const std::string password = entry(1);
    const std::string phone = entry(3);
    // Finds the first failing box in the order 1, 2, 3, so one hint is raised per press: a bad
    // password and a bad phone together give 1.
    const int failing = !safebox::isSafePassword(password) ? 1
                        : entry(2) != password             ? 2
                        : !safebox::isPhoneNumber(phone)   ? 3
                                                           : 0;
    if (failing != 0) {
        showHint(failing, true);
        return;
    }
    const auto lobby = lobbyLogic();
    // The lobby is tested first, so that no operation is begun on the view without a lobby to send
    // its request.
    if (!lobby || !view->beginOperation(NewSafeScene::kBind)) {
        return;
    }
    lobby->reqSocketSafeSetPassWord(password, phone);
    view->showOperateProgress("progress", NewSafeScene::kBind);
}

void SafeBindDialog::onClosePopBox() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    BasePopup::onClosePopBox();
}

}  // namespace moduleMarvessaLobby
