#pragma once

#include <memory>
#include <string>

#include "qorFW/BasePopup.h"

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// The message-result box that game modules show over the current view as a pop box (layout
// "interfaces/MessageRstBox.ccbi"): the message and a confirm button; a touch of the mask or
// the button closes it.
class MessageRstBox : public qorFW::BasePopup {
  public:
    MessageRstBox(std::string message, std::weak_ptr<qorFW::BaseView> relateView);

    void onAssignVars() override;

  private:
    void onPressConfirm();
};

}  // namespace moduleMarvessaLobby
