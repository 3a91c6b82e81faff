#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BasePopup.h"

namespace platform {
class EditBox;
}

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// The safe box's set-password dialog (layout "interfaces/BaoXianXiangMiMa_extra.ccbi"): the six
// digits of the safe password, typed twice, and the eleven digits of the phone bound to the
// safe. Its boxes are made once the dialog has scaled in.
class SafeBindDialog : public qorFW::BasePopup {
  public:
    static constexpr const char* kLayout = "interfaces/BaoXianXiangMiMa_extra.ccbi";

    SafeBindDialog(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView);

    void onAssignVars() override;
    void onAddToScene() override;
    void onClosePopBox() override;
    void onPressBindAffirm();

  private:
    std::shared_ptr<platform::EditBox> box(int index) const;
    std::string entry(int index) const;
    void onBoxEvent(int index, bool began);
    void showTick(int index, bool shown);
    void showHint(int index, bool shown);
    void setHint(int index, const std::string& text);
};

}  // namespace moduleMarvessaLobby
