#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The activity scene's controller: asks for the activity list and hands the reply to the view
// while the lobby logic still holds this page; stops the music while the scene runs.
class HuoDongSceneCtrller : public qorFW::BaseCtrller {
  public:
    HuoDongSceneCtrller(const std::string& pageName, const std::string& moduleName,
                        const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void run() override;
    void requestList();

  private:
    bool stillShown() const;
};

}  // namespace moduleMarvessaLobby
