#pragma once

#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The monkey event's disclaimer: a text and a confirm button; the button and the back key close
// it.
class MonkeyActivityDisclaimer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityDisclaimer";

    MonkeyActivityDisclaimer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onRemovePage() override;

  private:
    void close();

    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
