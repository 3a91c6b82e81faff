#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class NewSafeScene;

// The safe box's controller: keeps the safe's data {amount_, money_, isBindMobile_, history_},
// hears the six safe answers while its page is up and asks the web service for a forgotten
// password.
class NewSafeSceneCtrller : public qorFW::BaseCtrller {
  public:
    NewSafeSceneCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    qor::Value safeData;

    void run() override;
    void onSetPwdAck(const qor::Value& event);
    // Sends the password of the safe to `phone` by SMS; the reply shows its result while the
    // page that asked is still the open safe box.
    void getbackPwd(const std::string& phone);

  private:
    std::shared_ptr<NewSafeScene> safeView() const;
    void onGetSafeDataAck(const qor::Value& event);
    void onStoreSafeAmountAck(const qor::Value& event);
    void onRemoveSafeAmountAck(const qor::Value& event);
    void onGetHistoryAck(const qor::Value& event);
    void onModifyPwdAck(const qor::Value& event);
    void onGetbackReply(const qor::Value& reply);
};

}  // namespace moduleMarvessaLobby
