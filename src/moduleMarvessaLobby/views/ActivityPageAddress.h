#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

// The address of an activity's web page: the entry's page, "?" and the player's fields. The
// session ticket goes only to the hosts allowed to receive it.
namespace moduleMarvessaLobby::activityPage {

// The scheme, host and port of an absolute address, read strictly: nothing for an address
// without a scheme, with user information or a backslash, or with a bad port.
struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;

    bool operator==(const Origin&) const = default;
};
std::optional<Origin> originOf(std::string_view address);

// True when the page may receive the ticket: over https on one of `hosts` (the activity base's
// host when `hosts` is empty), or on the activity base's own scheme, host and port.
bool ticketAllowed(std::string_view page, std::string_view activityBase,
                   const std::vector<std::string>& hosts);

// What the address carries besides the entry.
struct Player {
    std::string accountId;
    std::string packageName;
    std::string platformName;
    std::string ticket;
    bool loggedIn = false;
};

// The entry's gtUrt, "?", and the eight fields in their order, each value percent-encoded.
std::string address(const qor::Value& entry, const Player& player, std::string_view activityBase,
                    const std::vector<std::string>& hosts);

}  // namespace moduleMarvessaLobby::activityPage
