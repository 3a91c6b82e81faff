/*
 * Puts the tip dialog on a small host screen and follows it from opening to removal. The host
 * keeps the dialog in tipPop, and the dialog reaches back through the Host interface to have that
 * pointer cleared and, on some ways of closing, the phone binding checked. The type in the data
 * selects the kind: 1 is the promoter notice with two buttons, 2 a result text without any. show()
 * has to run before member(), which reads from the stored dialog.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/TipDialog.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::TipDialog;

// A screen that shows the tip dialog the way the promotion screen does.
class HostView : public qorFW::BaseView, public TipDialog::Host {
  public:
    HostView(const std::string& pageName, const std::string& moduleName, const Value& initParam)
        : BaseView(pageName, moduleName, initParam) {}
    void clearTipPop() override { tipPop.reset(); }
    // Only counts the calls, so a test can tell which ways of closing ask for the check.
    void ifBinding() override { ++bindingChecks; }

    std::shared_ptr<TipDialog> tipPop;
    int bindingChecks = 0;
};

class HostCtrller : public qorFW::BaseCtrller {
  public:
    using BaseCtrller::BaseCtrller;
};

class TipDialogTest : public LobbyTest {
  protected:
    TipDialogTest() {
        // The page classes must be registered first, because create() finds them by module and
        // page name.
        qorFW::PageRegistry::shared().registerPage<HostView, HostCtrller>("moduleTest", "Host");
        qorFW::PageOptions options;
        options.isCodeScene = true;
        host_ = qorFW::BasePage::create(lobby_, "Host", "moduleTest", options);
        host_->enterScene(false);
        frames(3);
        view_ = std::dynamic_pointer_cast<HostView>(host_->view);
    }

    void show(const Value& data) {
        // The same object goes to the host and to the box. The dialog refers back to the host only
        // weakly, so the two do not keep each other alive.
        view_->tipPop = std::make_shared<TipDialog>(data, view_);
        view_->showPopBoxCCB("interfaces/TanChu.ccbi", view_->tipPop, true, 0, std::nullopt,
                             view_->rootNode);
        frames(3);
    }
    template <class T>
    std::shared_ptr<T> member(const char* name) const {
        return view_->tipPop->memberAs<T>(name);
    }

    std::shared_ptr<qorFW::BasePage> host_;
    std::shared_ptr<HostView> view_;
};

TEST_F(TipDialogTest, AResultShowsItsTextWithoutButtonsAndItsCloseChecksTheBinding) {
    show(Value::record({{"type", 2}, {"msg", ""}}));
    // A pointer of its own keeps the dialog alive after the host drops it, so its cleared fields
    // can still be read below.
    const auto dialog = view_->tipPop;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->popupName, "TipDialog");
    // An empty message stays empty and is not replaced by the promoter text.
    EXPECT_EQ(member<platform::Label>("labelTips")->string(), "");
    EXPECT_FALSE(member<platform::Node>("labelTipsBg")->isVisible());
    EXPECT_FALSE(member<platform::Node>("btnConfirm")->isVisible());
    EXPECT_FALSE(member<platform::Node>("BtnCancel")->isVisible());

    view_->closePopBox();
    frames(3);
    EXPECT_EQ(view_->bindingChecks, 1);
    EXPECT_FALSE(view_->tipPop);
    EXPECT_TRUE(dialog->data.isNil());
    // view_ still holds the host, so the reference can only be empty because closing reset it.
    EXPECT_TRUE(dialog->relateView.expired());
    EXPECT_FALSE(view_->currentPopBox());
}

TEST_F(TipDialogTest, ThePromoterNoticeInvitesAndItsButtonsCheckNoBinding) {
    // No message is passed: the notice brings its own text and puts it into both labels.
    show(Value::record({{"type", 1}}));
    const std::string text =
        "您等级已经升到8级，自动升级为推广员。邀请小伙伴来参与游戏将获得丰厚奖励哦！！";
    EXPECT_EQ(member<platform::Label>("labelTips")->string(), text);
    EXPECT_EQ(member<platform::Label>("labelTipsBg")->string(), text);
    const auto confirm = member<platform::ControlButton>("btnConfirm");
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->titleForState(platform::ControlState::Normal), "去邀请");
    // The title is set for the pressed state too, so the wording stays the same while the button
    // is held.
    EXPECT_EQ(confirm->titleForState(platform::ControlState::Pressed), "去邀请");
    EXPECT_TRUE(member<platform::Node>("BtnCancel")->isVisible());

    // Leaving by a button skips the binding check that closePopBox caused for a result, and cancel
    // stays on the host page.
    view_->tipPop->call("onPressCancel");
    frames(3);
    EXPECT_FALSE(view_->tipPop);
    EXPECT_EQ(view_->bindingChecks, 0);
    EXPECT_EQ(gBaseLogic->sceneManager->currentPage, host_);

    // Cancel removed the first dialog, so confirm needs a new one.
    show(Value::record({{"type", 1}}));
    view_->tipPop->call("onPressConfirm");
    frames(3);
    EXPECT_EQ(view_->bindingChecks, 0);
    EXPECT_TRUE(lobby().promotionScene);
}

TEST_F(TipDialogTest, ASecondPopBoxRemovesTheDialogWithItsClosingSteps) {
    show(Value::record({{"type", 2}, {"msg", "绑定成功"}}));
    EXPECT_EQ(member<platform::Label>("labelTips")->string(), "绑定成功");
    // This dialog is never stored in tipPop, so an empty tipPop below shows that the first one's
    // closing steps ran and cleared it. The binding check counted once comes from the same steps.
    const auto other = std::make_shared<TipDialog>(Value::record({{"type", 1}}), view_);
    view_->showPopBoxCCB("interfaces/TanChu.ccbi", other, true);
    EXPECT_EQ(view_->bindingChecks, 1);
    EXPECT_FALSE(view_->tipPop);
}

}  // namespace
}  // namespace lobby_tests
