#pragma once

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The logic of the offline console game, a module of the host outside this client; the lobby
// keeps it only when the host provides one.
class ConsoleGameLogic {
  public:
    virtual ~ConsoleGameLogic() = default;

    // Takes a payment of that game: the order itself.
    virtual void onPayResult(const qor::Value& chest) = 0;
};

}  // namespace moduleMarvessaLobby
