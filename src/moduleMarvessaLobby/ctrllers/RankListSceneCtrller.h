#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

// The rank list's controller: asks the lobby server for a ranking, keeps the answer's rows in
// the lobby logic for the run and gathers the players' faces.
class RankListSceneCtrller : public qorFW::BaseCtrller {
  public:
    RankListSceneCtrller(const std::string& pageName, const std::string& moduleName,
                         const qor::Value& initParam)
        : BaseCtrller(pageName, moduleName, initParam) {}

    void run() override;
    void requestList(std::int64_t type);
    void onRankList(const qor::Value& message);

  private:
    void requestFaces(std::int64_t type, const qor::Value& rows);
    static bool keepFaces(std::int64_t type, const qor::Value& reply);
    void redrawFaces(std::int64_t type);
    bool stillShown() const;
};

}  // namespace moduleMarvessaLobby
