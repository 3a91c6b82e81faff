/*
 * A customer-service popup fills its labels and buttons when its view is initialised, then answers
 * its presses. The two buttons' titles come from the page parameter, the player's id and service
 * desk from the lobby logic, and the phone number from the global base logic. Confirm, cancel,
 * phone and agreement presses end in remove(), after running their own action if they have one,
 * while close and back go through closer_. onRemovePage then runs the removal callback and tells
 * the lobby, once per page however often it is called.
 */
#include "moduleMarvessaLobby/views/CustomerService.h"

#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

qorFW::KDPluginManager* plugins() {
    return gBaseLogic ? gBaseLogic->KDPluginManager.get() : nullptr;
}

// Without a plugin manager a flag counts as not set, so the page keeps its agreement button and
// normal layout.
bool flagSet(std::string_view flag) {
    const auto* manager = plugins();
    return manager && manager->distributions.isSet(flag);
}

void setLine(const std::shared_ptr<platform::Label>& line, const std::string& text) {
    if (line) {
        line->setString(text);
    }
}

// A SIM that can place the call: China Mobile, Unicom or Telecom, given as number or text.
bool hasUsableSim() {
    auto* manager = plugins();
    // The conversion lets the text "2" pass like the number 2. A missing manager or a value that
    // is no number ends as nil, which means no usable SIM.
    const Value type = manager ? manager->getSimType().toNumber() : Value();
    if (type.isNil()) {
        return false;
    }
    const double kind = type.asNumber();
    return kind >= 1 && kind <= 3;
}

}  // namespace

CustomerService::CustomerService(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindPress("onPressConfirm", &CustomerService::onPressConfirm);
    bindPress("onPressCancle", &CustomerService::onPressCancle);
    bindPress("onPressPhone", &CustomerService::onPressPhone);
    bindPress("onPressProtocol", &CustomerService::onPressProtocol);
    bindPress("onPressClose", &CustomerService::onPressClose);
    bindPress("onPressBack", &CustomerService::onPressBack);
}

void CustomerService::onInitView() {
    setTitles("btnConfirm", initParam["btnConfirmText"]);
    setTitles("btnCancle", initParam["btnCancleText"]);
    showContacts();
    if (flagSet("closeUserAgreement")) {
        if (const auto protocol = member("btnProtocol")) {
            protocol->setVisible(false);
        }
        if (const auto confirm = member("btnConfirm")) {
            confirm->setPosition(confirm->position().x - kConfirmShift, confirm->position().y);
        }
    }
}

void CustomerService::setTitles(const char* button, const Value& title) {
    const auto target = memberAs<platform::ControlButton>(button);
    // A nil title leaves the button as the layout made it. Otherwise one text goes to all three
    // states below, so the title does not change on press or disable.
    if (!target || title.isNil()) {
        return;
    }
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        target->setTitleForState(title.toText(), state);
    }
}

void CustomerService::showContacts() {
    const auto lobby = lobbyLogic();
    const Value guid = lobby ? lobby->userData["ply_guid_"] : Value();
    setLine(memberAs<platform::Label>("lblDesc1"),
            "您的ID：" + (guid.isNil() ? std::string() : guid.toText()));
    setLine(memberAs<platform::Label>("lblDesc2"),
            "客服QQ：" + (lobby ? lobby->helpDesk : std::string()));
    const std::string phone = gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string();
    // An empty number leaves lblDesc4 untouched, unlike the id and desk lines above, which are
    // written with their prefix even when the value is missing.
    if (!phone.empty()) {
        setLine(memberAs<platform::Label>("lblDesc4"), "客服电话：" + phone);
    }
}

void CustomerService::onPressConfirm() {
    // The extra reference keeps the page alive through the callback, which may itself drop the
    // page, so that remove() still runs on a living object. The callback is copied to a local for
    // the same reason: it does not depend on callbacks_ while it runs.
    const auto keep = shared_from_this();
    if (const auto confirmed = callbacks_.confirmCallBack) {
        confirmed();
    }
    remove();
}

void CustomerService::onPressCancle() {
    remove();
}

// No call without a usable SIM off iOS, on an iOS device that is no iPhone, with checkapple or
// in review mode.
bool CustomerService::canCall() const {
    const bool ios = platform::Device::shared().isIos();
    if (!ios && !hasUsableSim()) {
        return false;
    }
    if (flagSet("checkapple") || lobbySupport::isReview()) {
        return false;
    }
    return !ios || (plugins() && plugins()->getDeviceType() == "iPhone");
}

void CustomerService::onPressPhone() {
    const auto keep = shared_from_this();
    if (canCall() && plugins()) {
        // gBaseLogic needs no check of its own here, because plugins() is null whenever gBaseLogic
        // is. An empty servicePhone falls back to the configured default number. The popup is
        // removed below even when no call could be made.
        const std::string phone = gBaseLogic->servicePhone;
        plugins()->callPhone(phone.empty() ? app::DEFAULT_SERVICEPHONE : phone);
    }
    remove();
}

void CustomerService::onPressProtocol() {
    const auto keep = shared_from_this();
    if (const auto lobby = lobbyLogic()) {
        lobby->showWebViewPortrait();
    }
    remove();
}

void CustomerService::onPressClose() {
    closer_.close(rootNode);
}

void CustomerService::onPressBack() {
    closer_.close(rootNode);
}

void CustomerService::remove() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void CustomerService::onRemovePage() {
    if (removed_) {
        return;
    }
    // Set before the callback runs, so a callback that leads back into this method finds the flag
    // and returns, and neither the callback nor the lobby is told twice.
    removed_ = true;
    if (const auto removedCallback = callbacks_.callback) {
        removedCallback();
    }
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
