#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/time/Clock.h"

namespace moduleMarvessaLobby {
class LobbyLogic;
}

// The signed binding of a phone number to the logged-in account, sent to the login service.
namespace moduleMarvessaLobby::phoneBinding {

// What the player entered: the phone number, the password as typed and the SMS code.
struct Entries {
    std::string phone;
    std::string password;
    std::string code;
};

// Year, month, day, hour, minute and second joined without separators or leading zeros; the
// service's contract, ambiguous as it is.
std::string timeText(const platform::LocalTime& time);

// The request's address: every value percent-encoded, the signature over the raw values.
std::string requestAddress(const LobbyLogic& lobby, const Entries& entries);

// Notes the number as the binding under way and sends the request. The reply holds the lobby
// logic weakly and its own copy of the number: it shows the outcome in the common popup and,
// on success, announces the bound number with MSG_get_bind_status.
void send(const std::shared_ptr<LobbyLogic>& lobby, const Entries& entries);

// The common popup's record for a successful reply: the text by the distribution flag
// noWebsiteInfo and by whether a binding is still noted as under way.
qor::Value successPopup(const qor::Value& reply, bool numberHeld, const std::string& phone,
                        bool noWebsiteInfo);

}  // namespace moduleMarvessaLobby::phoneBinding
