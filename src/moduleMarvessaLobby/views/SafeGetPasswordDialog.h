#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "qorFW/BasePopup.h"

namespace platform {
class EditBox;
}

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// The safe box's get-back-password dialog (layout "interfaces/BaoXianXiangTanKuang1_extra.ccbi"):
// the phone bound to the safe, to which the web service sends the password; with the customer
// service's QQ and phone. Its box is made once the dialog has scaled in.
class SafeGetPasswordDialog : public qorFW::BasePopup {
  public:
    static constexpr const char* kLayout = "interfaces/BaoXianXiangTanKuang1_extra.ccbi";
    static constexpr int kPhoneTag = 1;

    SafeGetPasswordDialog(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView);

    void onAssignVars() override;
    void onAddToScene() override;
    void onPressGetPasswordAffirm();

  private:
    std::shared_ptr<platform::EditBox> phoneBox() const;
};

}  // namespace moduleMarvessaLobby
