#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class MonkeyActivity;

// The monkey main screen's controller: hears the player data, the synthesis answer, the bind
// status and the game module's errors while the page runs, starts the event's music and asks
// for the bind status.
class MonkeyActivityCtrller : public qorFW::BaseCtrller {
  public:
    MonkeyActivityCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    void run() override;

  private:
    std::shared_ptr<MonkeyActivity> screen() const;
    void onUserData(const qor::Value& event);
    void onUserDataChange(const qor::Value& event);
    void onSynthesisAck(const qor::Value& event);
    void onBindStatus(const qor::Value& event);
    void onGameError(const qor::Value& event);
    void startMusic();
};

}  // namespace moduleMarvessaLobby
