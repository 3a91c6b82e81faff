#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Value.h"

// The room parameters a room server carries in its extension text `ext_param_`.
namespace moduleMarvessaLobby::roomServers {

// The maximal runs of characters other than the separator: empty pieces are dropped.
std::vector<std::string_view> runs(std::string_view text, char separator);

// The item separator of a game's extension text: "," for game 16, else "|".
char separatorOf(const qor::Value& gameId);

// Sets every parsed field of the server record to its default (the rule switches isMing,
// isHuDouble, isBao and isTask only with `withSwitches`), then applies the items of its
// `ext_param_`. A number whose digits do not fit 64 bits leaves its field absent, logged.
void parseExtParam(qor::Value& server, bool withSwitches);

// The whole number of the decimal digits of a text, every other character dropped; nil when it
// holds no digit or too many for 64 bits.
qor::Value digitsOf(std::string_view text);

// The connection record of a room server: {socketIp, socketPort}.
qor::Value socketOf(const qor::Value& server);
// The launch parameters of a room server: {min_money_, base_bet_}.
qor::Value initparamOf(const qor::Value& server);

}  // namespace moduleMarvessaLobby::roomServers
