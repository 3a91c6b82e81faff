/*
 * Takes a phone number and has the safe scene's controller ask for the password back. The edit box
 * is made in onAddToScene and found again by tag through phoneBox, so the dialog keeps no pointer
 * to it. Confirm goes on only while the related NewSafeScene is alive and has no operation
 * pending; it then checks the number's length, begins the operation on the view, calls the
 * controller and shows the progress box, in that order.
 */
#include "moduleMarvessaLobby/views/SafeGetPasswordDialog.h"

#include <string>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/NewSafeSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "platform/scene/Label.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr const char* kBackground = "images/Safe/safe_spt_get_password_enter.png";

}  // namespace

SafeGetPasswordDialog::SafeGetPasswordDialog(qor::Value data,
                                             std::weak_ptr<qorFW::BaseView> relateView)
    : BasePopup("SafeGetPasswordDialog", std::move(data), std::move(relateView)) {
    setCallback("onPressGetPasswordAffirm",
                [this](platform::Node*, platform::ControlEvents) { onPressGetPasswordAffirm(); });
}

void SafeGetPasswordDialog::onAssignVars() {
    const auto lobby = lobbyLogic();
    const auto qq = memberAs<platform::Label>("kefuQQ");
    // While helpDesk is still "..." the label keeps the text of the layout; an empty phone number
    // below is treated the same way.
    if (qq && lobby && lobby->helpDesk != "...") {
        qq->setString("客服QQ：" + lobby->helpDesk);
    }
    const auto phone = memberAs<platform::Label>("kefuPhone");
    const std::string number = gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string();
    if (phone && !number.empty()) {
        phone->setString("客服电话：" + number);
    }
}

void SafeGetPasswordDialog::onAddToScene() {
    const auto place = member("nodeEditboxPos");
    // The last test keeps a repeated call from adding a second box under the same tag.
    if (relateView.expired() || !place || phoneBox()) {
        return;
    }
    qorFW::EditBoxOptions options;
    options.strHolder = "请输入手机号";
    options.inputMode = platform::EditBoxInputMode::Numeric;
    options.maxLen = static_cast<int>(safebox::cPhoneNumLength);
    options.tag = kPhoneTag;
    qorFW::createEditBox(place, qorFW::createScaleSpt(kBackground), nullptr, options);
}

std::shared_ptr<platform::EditBox> SafeGetPasswordDialog::phoneBox() const {
    const auto place = member("nodeEditboxPos");
    return place ? std::dynamic_pointer_cast<platform::EditBox>(place->childByTag(kPhoneTag))
                 : nullptr;
}

void SafeGetPasswordDialog::onPressGetPasswordAffirm() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    // Keeps the dialog alive to the end of the handler, even if a call below closes it.
    const auto keep = shared_from_this();
    const auto view = std::dynamic_pointer_cast<NewSafeScene>(relateView.lock());
    const auto box = phoneBox();
    if (!view || !box || view->operationPending()) {
        return;
    }
    const std::string phone = box->text();
    // The length is counted in characters, not bytes, and is the only thing tested here. A number
    // of ten digits is one short: the box is emptied and a message asks for it again.
    if (qorFW::UTF8::length(phone) != static_cast<std::int64_t>(safebox::cPhoneNumLength)) {
        box->setText({});
        qorFW::qorMessageBox("请输入正确的手机号", "手机号有误");
        return;
    }
    // The controller is looked up before beginOperation, so an operation isn't left pending with
    // nobody to carry it out.
    const auto owner = std::dynamic_pointer_cast<NewSafeSceneCtrller>(view->ctrller.lock());
    if (!owner || !view->beginOperation(NewSafeScene::kGetPassword)) {
        return;
    }
    owner->getbackPwd(phone);
    view->showOperateProgress("progress", NewSafeScene::kGetPassword);
}

}  // namespace moduleMarvessaLobby
