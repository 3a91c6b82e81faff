#include "qorFW/ConfirmBox.h"

#include <string>

#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kUpdateNow = "现在更新";
constexpr double kTitleFontSize = 36;

void setText(const std::shared_ptr<platform::Label>& label, std::string text) {
    if (label) {
        label->setString(std::move(text));
    }
}

void setVisible(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

}  // namespace

ConfirmBox::ConfirmBox(ConfirmBoxOptions options, std::weak_ptr<BaseView> view,
                       bool monthCardLayout)
    : options_(std::move(options)), view_(std::move(view)), monthCardLayout_(monthCardLayout) {
    setCallback("onPressConfirm", [this](platform::Node*, int) { onPressConfirm(); });
    setCallback("onPressCancel", [this](platform::Node*, int) { onPressCancel(); });
    setCallback("onPressMonthCard", [this](platform::Node*, int) { onPressMonthCard(); });
}

void ConfirmBox::onAssignVars() {
    const auto tips = memberAs<platform::Label>("labelTips");
    const std::string stored = platform::Preferences::shared().getText("currGameInfo", "0");
    if (stored != "0") {
        setText(tips, stored);
    }
    fillButtons();
    if (options_.msg) {
        setText(tips, *options_.msg);
    }
    fillTitle();
    if (options_.buttonCount == 1) {
        setVisible(member("BtnCancel"), false);
        if (const auto confirm = member("btnConfirm"); confirm && confirm->parent()) {
            confirm->setPositionX(confirm->parent()->contentSize().width / 2);
        }
    }
    if (monthCardLayout_) {
        fillMonthCard();
    }
}

void ConfirmBox::fillButtons() {
    if (const auto confirm = memberAs<platform::ControlButton>("btnConfirm");
        confirm && options_.btnConfirm) {
        confirm->setTitleForState(*options_.btnConfirm, platform::ControlState::Normal);
    }
    if (const auto cancel = memberAs<platform::ControlButton>("BtnCancel");
        cancel && options_.btnCancel) {
        cancel->setTitleForState(*options_.btnCancel, platform::ControlState::Normal);
    }
}

void ConfirmBox::fillTitle() {
    const auto picture = memberAs<platform::Sprite>("spt_title");
    const auto title = memberAs<platform::Label>("labelTitle");
    if (options_.title) {
        setVisible(picture, false);
        if (title) {
            title->setVisible(true);
            title->setString(*options_.title);
            title->setColor({255, 255, 255});
            title->setFontSize(kTitleFontSize);
        }
    }
    if (!options_.sptTitleName) {
        return;
    }
    const std::string file = "images/TongYong/" + *options_.sptTitleName + ".png";
    if (!picture || !platform::Files::shared().fullPathFor(file)) {
        return;
    }
    picture->setTexture(file);
    picture->setVisible(true);
    setVisible(title, false);
}

void ConfirmBox::fillMonthCard() {
    const qor::Value status = gBaseLogic ? gBaseLogic->lobbyLogic->monthCardStatus : qor::Value();
    const qor::Value current = status["currentStatus"];
    const bool notBought = current == qor::Value(-1) || current == qor::Value(-2);
    setVisible(member("nodeNoMonthCard"), notBought);
    setVisible(member("nodeHasMonthCard"), !notBought);
    const auto tips = memberAs<platform::Label>("labelTips");
    const auto tips2 = memberAs<platform::Label>("labelTips2");
    if (!notBought) {
        setText(tips2, "亲，明天来最高可领取【23000】 游戏币哦~");
    }
    const auto* flags = gBaseLogic && gBaseLogic->KDPluginManager
                            ? &gBaseLogic->KDPluginManager->distributions
                            : nullptr;
    if (flags && flags->isTrue("openTurnTable")) {
        return;
    }
    if (flags && flags->isTrue("open7dayAward")) {
        setText(tips, "连续登陆，游戏币越拿越多");
        setText(tips2, "亲，明天来继续领取游戏币哦~");
        return;
    }
    setVisible(tips, false);
    setVisible(tips2, false);
}

bool ConfirmBox::keepsOpenAfterConfirm() const {
    if (options_.closeWhenClick == false || options_.closeWhenConfirm == false) {
        return true;
    }
    return platform::Device::shared().isIos() && options_.btnConfirm == std::string(kUpdateNow);
}

void ConfirmBox::onPressConfirm() {
    // The callback may replace this box with another one: keep it alive until the end.
    const auto self = shared_from_this();
    if (options_.callbackConfirm) {
        options_.callbackConfirm();
    }
    if (!keepsOpenAfterConfirm()) {
        closeAfterButton();
    }
}

void ConfirmBox::onPressCancel() {
    const auto self = shared_from_this();
    if (options_.callbackCancel) {
        options_.callbackCancel();
    }
    if (options_.closeWhenClick != false) {
        closeAfterButton();
    }
}

void ConfirmBox::onPressMonthCard() {
    const auto self = shared_from_this();
    if (const auto view = view_.lock(); view && view->currentPopBox() == self) {
        view->closePopBox();
    }
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->showMonthCardLayer(true);
    }
}

void ConfirmBox::closeAfterButton() {
    const auto view = view_.lock();
    if (!view || view->currentPopBox() != shared_from_this()) {
        return;
    }
    if (options_.isUnvisiblePhoneLoginLayer && gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->dispatchLogicEvent(
            qor::Value::record({{"name", "MSG_hide_phone_login_layer"}, {"message", ""}}));
    }
    view->closePopBox();
}

}  // namespace qorFW
