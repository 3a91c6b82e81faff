#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class MonthCardLayer;

// The month card popup's controller: the status request, the binding check before a claim and
// the award answer's message.
class MonthCardLayerCtrller : public qorFW::BaseCtrller {
  public:
    static constexpr const char* kBindFailure = "对不起,未成功获取账号绑定状态,请稍候再试!";

    MonthCardLayerCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // Set by the first claim press: from then on bind-status answers are acted on.
    bool bSendBingReq = false;

    void run() override;
    // The claim: the wait mask, then the binding check.
    void askBindStatus();
    // The award answer's message by its ret_; empty for an unknown one.
    static std::string awardMessage(const qor::Value& reply);

  private:
    std::shared_ptr<MonthCardLayer> cardView() const;
    void onStatus();
    void onAward(const qor::Value& reply);
    void onBindStatus(const qor::Value& reply);
};

}  // namespace moduleMarvessaLobby
