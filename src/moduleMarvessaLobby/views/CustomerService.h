#pragma once

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The customer-service popup: the player's id, the service desk and phone, a call to the phone
// and the way to the user agreement. Its page parameter may name the two buttons' titles
// (btnConfirmText, btnCancleText); confirmCallBack and callback come beside it.
class CustomerService : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "CustomerService";
    // How far the confirm button moves left when the agreement button is hidden.
    static constexpr double kConfirmShift = 105;

    using Callbacks = LobbyLogic::CommonPopupCallbacks;

    CustomerService(std::string pageName, std::string moduleName, qor::Value initParam);

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    void onInitView() override;
    void onRemovePage() override;
    void onPressConfirm();
    void onPressCancle();
    void onPressPhone();
    void onPressProtocol();
    void onPressClose();
    void onPressBack();

  private:
    void setTitles(const char* button, const qor::Value& title);
    void showContacts();
    bool canCall() const;
    void remove();

    Callbacks callbacks_;
    bool removed_ = false;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
