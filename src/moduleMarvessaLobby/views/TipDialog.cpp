/*
 * Dresses one shared layout as either of two dialogs, chosen by the type in its data, and reports
 * its end to the view that shows it. Both buttons ask that view to close the pop box; Confirm then
 * goes on to the promotion scene. The view is held weakly, so each step towards it is skipped once
 * it is gone.
 */
#include "moduleMarvessaLobby/views/TipDialog.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kPromoterText =
    "您等级已经升到8级，自动升级为推广员。邀请小伙伴来参与游戏将获得丰厚奖励哦！！";
constexpr std::string_view kResultTitle = "images/TongYong/tongyong_popup_title.png";

void setText(const std::shared_ptr<platform::Label>& label, std::string_view text) {
    if (label) {
        label->setString(std::string(text));
    }
}

void setVisible(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

}  // namespace

TipDialog::TipDialog(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView)
    : BasePopup("TipDialog", std::move(data), std::move(relateView)) {
    setCallback("onPressCancel",
                [this](platform::Node*, platform::ControlEvents) { onPressCancel(); });
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
}

int TipDialog::type() const {
    return static_cast<int>(data["type"].toNumber().asInteger());
}

void TipDialog::onAssignVars() {
    // This kind shows a fixed text and does not read msg. Both labels take the same string, so
    // they must be changed together.
    if (type() == kPromoter) {
        setText(memberAs<platform::Label>("labelTips"), kPromoterText);
        setText(memberAs<platform::Label>("labelTipsBg"), kPromoterText);
        if (const auto confirm = memberAs<platform::ControlButton>("btnConfirm")) {
            confirm->setVisible(true);
            confirm->setTitleForState("去邀请", platform::ControlState::Normal);
            confirm->setTitleForState("去邀请", platform::ControlState::Pressed);
        }
        setVisible(member("BtnCancel"), true);
    } else if (type() == kResult) {
        qorFW::setFrameTexture(memberAs<platform::Sprite>("spt_title"), kResultTitle, true);
        const qor::Value msg = data["msg"];
        setText(memberAs<platform::Label>("labelTips"), msg.isNil() ? "" : msg.toText());
        // With both buttons hidden, the mask is the only way left to close a result.
        setVisible(member("labelTipsBg"), false);
        setVisible(member("btnConfirm"), false);
        setVisible(member("BtnCancel"), false);
    }
}

void TipDialog::onPressCancel() {
    if (const auto view = relateView.lock()) {
        view->closePopBox();
    }
}

void TipDialog::onPressConfirm() {
    // The dialog goes while the page opens.
    const auto keep = shared_from_this();
    // The dialog closes before the promotion scene is asked for, and a missing view does not stop
    // the scene.
    if (const auto view = relateView.lock()) {
        view->closePopBox();
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showPromotionScene();
    }
}

void TipDialog::onClosePopBox() {
    const auto view = relateView.lock();
    // Only a view that also implements Host takes part; for another view the cast gives null and
    // just the base class's closing runs. The local shared pointer keeps the host alive while the
    // raw pointer is used.
    auto* const host = dynamic_cast<Host*>(view.get());
    // Only a result dialog triggers the binding check, and it does so before the host clears its
    // tipPop.
    if (host && type() == kResult) {
        host->ifBinding();
    }
    if (host) {
        host->clearTipPop();
    }
    BasePopup::onClosePopBox();
}

}  // namespace moduleMarvessaLobby
