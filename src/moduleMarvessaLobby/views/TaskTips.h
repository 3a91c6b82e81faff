#pragma once

#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The bind hint of the task popup: its message and a button to the phone binding.
class TaskTips : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "TaskTips";

    TaskTips(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onPressBind();
    void onPressBack();

  private:
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
