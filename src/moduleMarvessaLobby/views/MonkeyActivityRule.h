#pragma once

#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The monkey event's rule popup: the rules, the stories of the three rare monkeys behind their
// buttons (one card at a time; a touch that ends on a touch area hides them) and a row of six
// lights that blink together.
class MonkeyActivityRule : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityRule";

    MonkeyActivityRule(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // Shows the story card of that name and hides the other two; empty hides all three.
    void showStory(const std::string& card);

  private:
    void blinkLights();
    void initTouchAreas();
    void close();

    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
