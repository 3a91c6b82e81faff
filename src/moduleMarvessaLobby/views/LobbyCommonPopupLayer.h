#pragma once

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The one message box of the app: a text and one or two buttons whose actions follow the popup
// kind of its record (CommonPopupParam: msg, popupType, btnConfirmText, btnCancleText,
// isExchangeBtnPos, url, gameId, is_binding, is_modal).
class LobbyCommonPopupLayer : public qorFW::BaseView {
  public:
    static constexpr int POPUP_TYP_NOTICE = 1;
    static constexpr int POPUP_TYP_LOW_COINS = 2;
    static constexpr int POPUP_TYP_RETRY_CONFIG = 3;
    static constexpr int POPUP_TYP_LOGIN_FAILED = 4;
    static constexpr int POPUP_TYP_OPEN_URL = 5;
    static constexpr int POPUP_TYP_SAFE_VIP = 6;
    static constexpr int POPUP_TYP_SHOP = 7;
    static constexpr int POPUP_TYP_TOO_RICH = 8;
    static constexpr int POPUP_TYP_IDENTITY = 9;
    static constexpr int POPUP_TYP_PHONE_LOGIN = 10;
    // How far the confirm button moves left to make room for the cancel button.
    static constexpr double kButtonShift = 109;

    using Callbacks = LobbyLogic::CommonPopupCallbacks;

    LobbyCommonPopupLayer(const std::string& pageName, const std::string& moduleName,
                          const qor::Value& initParam);

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    int popupType() const;

    void onInitView() override;
    void onRemovePage() override;

  private:
    void showText();
    void setTitles(std::string_view member, const qor::Value& title);
    void arrangeButtons();
    void onPressConfirm();
    void onPressCancle();
    void onPressBack();
    void confirmAction();
    void close();
    std::shared_ptr<LobbyLogic> lobby() const;

    Callbacks callbacks_;
    bool removed_ = false;
};

}  // namespace moduleMarvessaLobby
