#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Value.h"

namespace qorFW {

// The logic of the offline console game, a module of the host outside this client; the lobby
// keeps it only when the host provides one.
class ConsoleGameLogic {
  public:
    virtual ~ConsoleGameLogic() = default;

    // Takes a payment of that game: the order itself.
    virtual void onPayResult(const qor::Value& chest) = 0;
    // Opens that game's purchase of one of its offers ("pay10" and the like); a host game that
    // sells nothing this way says so.
    virtual void quickPay(std::string_view offer) {
        platform::Log::error("the console game offers no purchase of " + std::string(offer));
    }
};

}  // namespace qorFW
