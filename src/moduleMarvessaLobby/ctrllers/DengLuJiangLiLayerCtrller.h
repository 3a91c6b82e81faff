#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class DengLuJiangLiLayer;

// The login reward's controller: the award record at opening and, when today's award has been
// claimed, the days request whose answer says how many cards are stamped.
class DengLuJiangLiLayerCtrller : public qorFW::BaseCtrller {
  public:
    DengLuJiangLiLayerCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // {ply_login_award2_, ply_vip_} of the player record when the page was built.
    qor::Value data;
    // The days answer's count; unset until it arrives.
    std::optional<int> has_already_login_days;

    void run() override;
    void pt_cl_get_user_already_login_days_req();
    void pt_lc_get_user_already_login_days_ack(const qor::Value& reply);

  private:
    std::shared_ptr<DengLuJiangLiLayer> rewardView() const;
    void buildCards();
};

}  // namespace moduleMarvessaLobby
