#pragma once

#include <memory>

#include "qorFW/BaseLogic.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {

class BaseView;

// The owner of the common confirm box (layouts "TanChu" and, for the exit box with the month
// card, "TanChu_1"): fills the layout from its options once bound and answers its buttons. The
// box never closes on a touch outside it.
class ConfirmBox final : public LayoutOwner {
  public:
    ConfirmBox(ConfirmBoxOptions options, std::weak_ptr<BaseView> view, bool monthCardLayout);

    void onAssignVars() override;

  private:
    void fillTitle();
    void fillButtons();
    void fillMonthCard();
    void onPressConfirm();
    void onPressCancel();
    void onPressMonthCard();
    // Raises the phone-login popup's close when asked, then closes the box.
    void closeAfterButton();
    bool keepsOpenAfterConfirm() const;

    ConfirmBoxOptions options_;
    std::weak_ptr<BaseView> view_;
    bool monthCardLayout_ = false;
};

}  // namespace qorFW
