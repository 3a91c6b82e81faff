#pragma once

#include <optional>

#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseGameLogic.h"

namespace app {

// The desktop's stand-in for the Texas hold'em private-room module (game 54). It opens no game
// connection: a create request comes back to the private-room hub with the table report a game
// server would have given (a fixed invite code); a join request is logged and leads back to the
// hub. Either way its visit then ends: the client drops it as it drops a game that was left.
class TexasPokerStandIn : public qorFW::BaseGameLogic {
  public:
    static constexpr const char* kModuleName = "moduleTexasPoker";
    static constexpr const char* kSchemaFile = "schema/moduleTexasPoker.json";
    static constexpr const char* kInviteCode = "540054";

    TexasPokerStandIn();
    ~TexasPokerStandIn() override;

    // Reads the launch record's room_param.
    void startSocket(const qor::Value& socketConfig) override;
    void onSocketOpen() override {}

  private:
    void reportCreatedTable(const qor::Value& createParm);
    // The report waits until the hub's entrance has ended, so that the hub hears it.
    void deliverWhenHubShown();
    void leave();
    void backToHub() const;

    qor::Value pendingReport_;
    std::optional<platform::Scheduler::TimerId> watch_;
};

}  // namespace app
