#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/FreeCoinRows.h"
#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class LobbyFreeCoinLayer;

// The free-coin popup's controller: builds the rows from the player's situation, asks the bind
// and month-card states and runs a row's action.
class LobbyFreeCoinLayerCtrller : public qorFW::BaseCtrller {
  public:
    LobbyFreeCoinLayerCtrller(const std::string& pageName, const std::string& moduleName,
                              const qor::Value& initParam);

    void run() override;
    const FreeCoinRow* getDataByTag(int tag) const;
    void getBindingStatus();
    // The action of the row with that tag; the popup goes afterwards.
    void onPressOperating(int tag);

    std::vector<FreeCoinRow> data;
    std::int64_t bindGetMoney = 0;

  private:
    void get_bind_status(const qor::Value& reply);
    void pt_lc_send_user_data_change_not_rec();
    void pt_lc_get_zzyk_status_ack();
    void runAction(int tag);
    std::shared_ptr<LobbyFreeCoinLayer> freeCoinView() const;
};

}  // namespace moduleMarvessaLobby
