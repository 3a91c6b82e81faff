#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "qorFW/BasePopup.h"

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// A small dialog that a screen shows over its own view as a pop box (layout
// "interfaces/TanChu.ccbi"): kind 1 the promoter notice with its invitation button, kind 2 a
// plain result text that closes through its mask. Its data is {type, msg}.
class TipDialog : public qorFW::BasePopup {
  public:
    static constexpr int kPromoter = 1;
    static constexpr int kResult = 2;

    // What the dialog needs of the view that shows it: the view keeps the dialog in its field
    // tipPop, and its controller checks the player's promotion binding.
    class Host {
      public:
        virtual ~Host() = default;
        virtual void clearTipPop() = 0;
        // The controller's binding check; nothing when the controller has none.
        virtual void ifBinding() = 0;
    };

    TipDialog(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView);

    void onAssignVars() override;
    void onClosePopBox() override;

  private:
    void onPressCancel();
    void onPressConfirm();
    int type() const;
};

}  // namespace moduleMarvessaLobby
