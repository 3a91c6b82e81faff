#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The score log's controller: asks for the first ten games when the page runs and hands every
// answer that comes while it is up to the list.
class ScoreLogSceneCtrller : public qorFW::BaseCtrller {
  public:
    ScoreLogSceneCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    void run() override;
    void onGameLogAck(const qor::Value& event);
};

}  // namespace moduleMarvessaLobby
