#include "moduleMarvessaLobby/views/DengLuShouJiLayer.h"

#include <cmath>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PhoneEntryRules.h"
#include "moduleMarvessaLobby/views/PhoneEntryBox.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseFunctions/HashedRecords.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Mode = platform::EditBoxInputMode;
using Flag = platform::EditBoxInputFlag;

constexpr std::string_view kLoginTitle = "images/LoginScene/ls_title_mobilelogin.png";
constexpr std::string_view kFindTitle = "images/LoginScene/ls_title_findpwd.png";
constexpr std::string_view kTitle = "温馨提示";
constexpr std::string_view kSessionPhone = "SessionPhone";
constexpr double kCodeScale = 2;

// A field of the popup: its holder member, its mark or error text, and how it takes input.
struct FieldSpec {
    const char* holder;
    const char* error;
    bool password;
    int maxLen;
    const char* placeholder;
    Mode mode;
    Flag flag;
};

constexpr FieldSpec kFields[] = {
    {"input1", "error1", false, 11, "请输入已绑定的手机号", Mode::PhoneNumber, Flag::Sensitive},
    {"input2", "error2", true, 12, "请输入6-12位密码", Mode::SingleLine, Flag::Password},
    {"input3", nullptr, false, 4, "请输入验证码", Mode::SingleLine, Flag::InitialCapsAllCharacters},
    {"input4", "error4", false, 11, "请输入已绑定的手机号", Mode::PhoneNumber, Flag::Sensitive},
    {"input5", "error5", true, 12, "请输入新密码(6-12位)", Mode::SingleLine, Flag::Password},
    {"input6", nullptr, false, 6, "请输入验证码", Mode::Numeric, Flag::Sensitive},
};

const FieldSpec* specOf(std::string_view holder) {
    for (const FieldSpec& spec : kFields) {
        if (holder == spec.holder) {
            return &spec;
        }
    }
    return nullptr;
}

void say(std::string_view msg) {
    qorFW::qorMessageBox(msg, kTitle);
}

qorFW::KDPluginManager* plugins() {
    return gBaseLogic ? gBaseLogic->KDPluginManager.get() : nullptr;
}

}  // namespace

DengLuShouJiLayer::DengLuShouJiLayer(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindPress("onPressConfirm", &DengLuShouJiLayer::onPressConfirm);
    bindPress("onPressFindPWD", &DengLuShouJiLayer::onPressFindPWD);
    bindPress("onPressOthers", &DengLuShouJiLayer::onPressOthers);
    bindPress("onPressCode", &DengLuShouJiLayer::onPressCode);
    bindPress("onPressGetNumCode", &DengLuShouJiLayer::onPressGetNumCode);
    bindPress("onPressMimaConfirm", &DengLuShouJiLayer::onPressMimaConfirm);
    bindPress("onPressClose", &DengLuShouJiLayer::onPressClose);
    bindPress("onPressBack", &DengLuShouJiLayer::onPressBack);
}

void DengLuShouJiLayer::onInitView() {
    if (gBaseLogic && gBaseLogic->needCode) {
        qorFW::showNode(member("nd_code"), true);
        qorFW::enableButton(memberAs<platform::ControlButton>("btn_code"), false);
        startRefreshLock();
        fetchImageCode();
    }
    showTab(kLoginTab);
    for (const char* error : {"error1", "error2", "error3", "error4", "error5"}) {
        qorFW::showNode(member(error), false);
    }
    makeFields();
    prefill();
}

void DengLuShouJiLayer::makeFields() {
    int tag = 0;
    for (const FieldSpec& spec : kFields) {
        ++tag;
        const auto holder = member(spec.holder);
        if (!holder) {
            continue;
        }
        const std::string name = spec.holder;
        const auto handler = [this, name](platform::EditBoxEvent, platform::EditBox& box) {
            check(name, box);
        };
        makePhoneEntryBox(holder, {spec.placeholder, spec.mode, spec.flag, spec.maxLen, tag},
                          handler);
    }
}

void DengLuShouJiLayer::prefill() {
    const auto phone = field("input1");
    const Value stored = qorFW::getSingleLocalData("bindphone");
    if (phone && stored.isText() && phoneRules::isElevenDigits(stored.asText())) {
        phone->setText(stored.asText());
    }
    fillContacts();
    if (!gBaseLogic) {
        return;
    }
    // The entries of the last attempt win over the stored number.
    if (gBaseLogic->phoneNumber && phone) {
        phone->setText(*gBaseLogic->phoneNumber);
    }
    if (const auto password = field("input2"); gBaseLogic->phonePassword && password) {
        password->setText(*gBaseLogic->phonePassword);
    }
}

void DengLuShouJiLayer::fillContacts() {
    const auto lobby = lobbyLogic();
    qorFW::setLabelText(memberAs<platform::Label>("lbkefuQQ"),
                        "客服QQ：" + (lobby ? lobby->helpDesk : ""));
    qorFW::setLabelText(
        memberAs<platform::Label>("lbkefuPhone"),
        "客服电话：" + (gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string()));
}

std::shared_ptr<platform::EditBox> DengLuShouJiLayer::field(std::string_view holder) const {
    const auto node = member(holder);
    if (!node) {
        return nullptr;
    }
    for (const auto& child : node->children()) {
        if (auto box = std::dynamic_pointer_cast<platform::EditBox>(child)) {
            return box;
        }
    }
    return nullptr;
}

std::string DengLuShouJiLayer::text(std::string_view holder) const {
    const auto box = field(holder);
    return box ? box->text() : std::string();
}

void DengLuShouJiLayer::check(std::string_view holder, const platform::EditBox& box) {
    const FieldSpec* spec = specOf(holder);
    if (spec == nullptr || spec->error == nullptr) {
        return;
    }
    if (spec->password) {
        checkPassword(spec->error, box.text());
    } else {
        checkPhone(spec->error, box.text());
    }
}

// The mark's own text comes from the layout.
void DengLuShouJiLayer::checkPhone(std::string_view mark, const std::string& phone) {
    qorFW::showNode(member(mark), !phoneRules::isValidPhone(phone));
}

void DengLuShouJiLayer::checkPassword(std::string_view errorText, const std::string& password) {
    const std::string fault = phoneRules::livePasswordFault(password);
    qorFW::setLabelText(memberAs<platform::Label>(errorText), fault);
    qorFW::showNode(member(errorText), !fault.empty());
}

void DengLuShouJiLayer::changeView(int tab) {
    const int shown = tab == kFindPasswordTab ? kFindPasswordTab : kLoginTab;
    if (shown != showtab_) {
        showTab(shown);
    }
}

void DengLuShouJiLayer::showTab(int shown) {
    showtab_ = shown;
    if (const auto title = memberAs<platform::Sprite>("sptitle")) {
        title->setTexture(shown == kLoginTab ? kLoginTitle : kFindTitle);
    }
    qorFW::showNode(member("node1"), shown == kLoginTab);
    qorFW::showNode(member("node2"), shown == kFindPasswordTab);
}

// ---- the login tab ----------------------------------------------------------------------------

void DengLuShouJiLayer::onPressConfirm() {
    const std::string phone = text("input1");
    const std::string password = text("input2");
    std::string fault = phoneRules::submitPhoneFault(phone);
    if (fault.empty()) {
        fault = phoneRules::submitPasswordFault(password);
    }
    const bool needCode = gBaseLogic && gBaseLogic->needCode;
    const std::string imageCode = text("input3");
    if (fault.empty() && needCode && imageCode.empty()) {
        fault = "请输入验证码！";
    }
    if (!fault.empty()) {
        say(fault);
        return;
    }
    if (!gBaseLogic) {
        return;
    }
    gBaseLogic->phoneNumber = phone;
    gBaseLogic->phonePassword = password;
    mobileSessionlogin(phone, "", password, "login",
                       needCode ? std::optional<std::string>(imageCode) : std::nullopt);
    close();
    gBaseLogic->blockUI();
}

void DengLuShouJiLayer::onPressFindPWD() {
    changeView(kFindPasswordTab);
    const std::string phone = text("input1");
    if (const auto target = field("input4"); target && phoneRules::isElevenDigits(phone)) {
        target->setText(phone);
    }
}

void DengLuShouJiLayer::onPressOthers() {
    close();
    if (const auto lobby = lobbyLogic()) {
        lobby->showLoginTypeLayer();
    }
}

void DengLuShouJiLayer::onPressCode() {
    if (!gBaseLogic || !gBaseLogic->needCode) {
        return;
    }
    qorFW::enableButton(memberAs<platform::ControlButton>("btn_code"), false);
    startRefreshLock();
    fetchImageCode();
}

void DengLuShouJiLayer::mobileSessionlogin(const std::string& phone, const std::string& code,
                                           const std::string& password, const std::string& flag,
                                           const std::optional<std::string>& imageCode) {
    Value items = Value::record({{"phonenumber", phone},
                                 {"code", code},
                                 {"password", password},
                                 {"flag", flag},
                                 {"showCode", imageCode ? "1" : "0"}});
    if (imageCode) {
        items["logincode"] = *imageCode;
    }
    items["sessionType"] = kSessionPhone;
    if (auto* manager = plugins()) {
        manager->userItemsLogin(items);
    }
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "loginType", Value(kSessionPhone));
    }
}

// ---- the image code and its refresh lock ------------------------------------------------------

void DengLuShouJiLayer::startRefreshLock() {
    if (countDownScheduler_) {
        return;
    }
    countDownScheduler_ = platform::Scheduler::shared().schedule(
        [weak = weakSelf<DengLuShouJiLayer>()](double) {
            if (const auto self = weak.lock()) {
                self->refreshTick();
            }
        },
        1.0);
}

void DengLuShouJiLayer::refreshTick() {
    --countDownUpdateCounter_;
    const auto label = memberAs<platform::Label>("lbl_countDown");
    if (countDownUpdateCounter_ > 0) {
        qorFW::setLabelText(label, "(" + std::to_string(countDownUpdateCounter_) + ")");
        qorFW::showNode(label, true);
        return;
    }
    qorFW::showNode(label, false);
    qorFW::enableButton(memberAs<platform::ControlButton>("btn_code"), true);
    stopRefreshLock();
}

void DengLuShouJiLayer::stopRefreshLock() {
    countDownUpdateCounter_ = kRefreshLockSeconds;
    if (countDownScheduler_) {
        platform::Scheduler::shared().cancel(*countDownScheduler_);
        countDownScheduler_.reset();
    }
}

// Every image has the same address: the fetch skips the stored file, and the texture of the
// former image is dropped before the new one is shown.
void DengLuShouJiLayer::fetchImageCode() {
    auto* manager = plugins();
    if (!qor::resourceManager || manager == nullptr) {
        return;
    }
    const std::string address = Value(app::URL)["PHONEVERIFY"].toText() +
                                "?imei=" + qorFW::percentEncode(manager->getMacAddress());
    qor::resourceManager->imgFileDown(
        address, false,
        [weak = weakSelf<DengLuShouJiLayer>()](const std::string& file) {
            if (const auto self = weak.lock()) {
                self->onImageCode(file);
            }
        },
        nullptr);
}

void DengLuShouJiLayer::onImageCode(const std::string& file) {
    const auto picture = memberAs<platform::Sprite>("spt_code");
    if (removed_ || !picture) {
        return;
    }
    platform::Director::shared().textureCache().removeTextureForKey(file);
    picture->setTexture(file);
    picture->setScale(kCodeScale);
}

// ---- the find-password tab --------------------------------------------------------------------

void DengLuShouJiLayer::onPressGetNumCode() {
    const std::string phone = text("input4");
    if (phone.empty()) {
        say("请输入11位手机号码！");
        return;
    }
    if (!phoneRules::isValidPhone(phone)) {
        say("手机号码格式有误！");
        return;
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->getMoblieBindCode(phone, "reset",
                                 [weak = weakSelf<DengLuShouJiLayer>()](const Value& reply) {
                                     if (const auto self = weak.lock()) {
                                         self->onSmsReply(reply);
                                     }
                                 });
    }
}

// A second code reply while the countdown runs starts no second timer.
void DengLuShouJiLayer::onSmsReply(const Value& reply) {
    if (removed_) {
        return;
    }
    if (reply["ret"].toNumber() != Value(0)) {
        const Value msg = reply["msg"];
        say(msg.isNil() ? std::string("获取验证码失败！") : msg.toText());
        return;
    }
    if (serTimeHandler_) {
        return;
    }
    const auto button = memberAs<platform::ControlButton>("btnGetCode");
    qorFW::enableButton(button, false);
    qorFW::showNode(button, false);
    const auto label = memberAs<platform::Label>("labelGetCode");
    qorFW::setLabelText(label, std::to_string(kSmsSeconds));
    qorFW::showNode(label, true);
    smsStartedAt_ = platform::Clock::current().wallSeconds();
    serTimeHandler_ = platform::Scheduler::shared().schedule(
        [weak = weakSelf<DengLuShouJiLayer>()](double) {
            if (const auto self = weak.lock()) {
                self->smsTick();
            }
        },
        1.0);
}

// The count follows the wall clock, so a client held up shows the right number.
void DengLuShouJiLayer::smsTick() {
    const double passed = platform::Clock::current().wallSeconds() - smsStartedAt_;
    const auto left = kSmsSeconds - static_cast<int>(std::floor(passed));
    if (left > 0) {
        qorFW::setLabelText(memberAs<platform::Label>("labelGetCode"), std::to_string(left));
        return;
    }
    stopSmsCountdown();
}

void DengLuShouJiLayer::stopSmsCountdown() {
    if (!serTimeHandler_) {
        return;
    }
    platform::Scheduler::shared().cancel(*serTimeHandler_);
    serTimeHandler_.reset();
    const auto button = memberAs<platform::ControlButton>("btnGetCode");
    qorFW::showNode(button, true);
    qorFW::enableButton(button, true);
    const auto label = memberAs<platform::Label>("labelGetCode");
    qorFW::setLabelText(label, {});
    qorFW::showNode(label, false);
}

void DengLuShouJiLayer::onPressMimaConfirm() {
    const std::string phone = text("input4");
    const std::string password = text("input5");
    std::string fault = phoneRules::submitPhoneFault(phone);
    if (fault.empty()) {
        fault = phoneRules::submitPasswordFault(password);
    }
    const std::string code = text("input6");
    if (fault.empty() && code.empty()) {
        fault = "请输入验证码！";
    }
    if (!fault.empty()) {
        say(fault);
        return;
    }
    mobileSessionlogin(phone, code, password, "reset", std::nullopt);
}

void DengLuShouJiLayer::clearPasswords() {
    for (const char* holder : {"input2", "input5"}) {
        if (const auto box = field(holder)) {
            box->setText({});
        }
    }
}

// ---- closing ----------------------------------------------------------------------------------

void DengLuShouJiLayer::onPressClose() {
    if (showtab_ == kFindPasswordTab) {
        changeView(kLoginTab);
        return;
    }
    close();
    if (const auto lobby = lobbyLogic()) {
        lobby->showLoginTypeLayer();
    }
}

void DengLuShouJiLayer::onPressBack() {
    close();
}

void DengLuShouJiLayer::close() {
    closer_.close(rootNode);
}

void DengLuShouJiLayer::unschedule() {
    stopSmsCountdown();
    stopRefreshLock();
}

void DengLuShouJiLayer::onRemovePage() {
    if (removed_) {
        return;
    }
    removed_ = true;
    stopSmsCountdown();
    stopRefreshLock();
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
