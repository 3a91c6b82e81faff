#pragma once

#include <functional>
#include <memory>

#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BasePopup.h"

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// The safe box's progress or result box (layout "interfaces/BaoXianXiangTanKuang2_extra.ccbi"):
// its data is its own record {type, ret}; type "progress" shows the text of the operation kind
// ret, any other type the result text of code ret. A progress box may carry a time-out, which
// goes with the box.
class SafeOperateProgress : public qorFW::BasePopup {
  public:
    static constexpr const char* kLayout = "interfaces/BaoXianXiangTanKuang2_extra.ccbi";

    SafeOperateProgress(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView);
    ~SafeOperateProgress() override;

    bool isProgress() const;
    // Runs `expired` after `seconds` unless the box has been closed by then.
    void startTimeout(double seconds, std::function<void()> expired);
    void cancelTimeout();

    void onAssignVars() override;
    void onClosePopBox() override;

  private:
    platform::Scheduler::TimerId timeout_ = 0;
};

}  // namespace moduleMarvessaLobby
