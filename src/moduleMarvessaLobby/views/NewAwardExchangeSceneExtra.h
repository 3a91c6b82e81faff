#pragma once

#include <array>
#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/TipDialog.h"
#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class EditBox;
}

namespace moduleMarvessaLobby {

class NewAwardExchangeSceneExtraController;

// The codes popup: redeeming an activation code, binding the promotion code of a promoter, and
// the promoter's own page with his code, his partners and his award records.
class NewAwardExchangeSceneExtra : public qorFW::BaseView, public TipDialog::Host {
  public:
    static constexpr const char* kPageName = "NewAwardExchangeSceneExtra";
    static constexpr const char* kBadPromotionCode = "推广码有误，请重新输入";
    static constexpr double kRowHeight = 117;
    enum class Tab { Code = 1, Promotion = 2, Promoter = 3 };
    enum class SubPage { OwnCode = 0, Partners = 1, Records = 2 };

    NewAwardExchangeSceneExtra(std::string pageName, std::string moduleName, qor::Value initParam);

    void onDidLoadFromCCB() override;
    void onInitView() override;
    void onRemovePage() override;

    void selectTab(Tab tab);
    void selectSubPage(SubPage page);

    // ---- what the controller's replies show
    void onBindingChecked(const qor::Value& reply);
    void onBindingAnswer(const qor::Value& reply);
    void showOwnCode(const qor::Value& reply);
    void refreshPartner(const qor::Value& status, const qor::Value& lwMoney);
    void refreshRecord();
    void onAwardClaimed();

    // ---- TipDialog::Host
    void clearTipPop() override { tipPop.reset(); }
    void ifBinding() override;

    // The visible tab's page, the two entries (made once) and the open notice.
    std::shared_ptr<platform::Node> curLayer;
    std::shared_ptr<platform::EditBox> codeExchangeEditBox;
    std::shared_ptr<platform::EditBox> promotionEditBox;
    std::shared_ptr<TipDialog> tipPop;

  private:
    void bindCallbacks();
    void moveTabMarkers(Tab tab);
    void onPressExchangeButton();
    void onPressCdkGet();
    void onPressGotoAward();
    void close();
    std::shared_ptr<platform::EditBox> makeEntry(const char* frame, const char* placeholder,
                                                 int maxLength);
    void fillList(const char* container, const qor::Value& rows, bool partners);
    std::shared_ptr<NewAwardExchangeSceneExtraController> owner() const;
};

}  // namespace moduleMarvessaLobby
