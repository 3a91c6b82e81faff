#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {
class Node;
}

// The member keys of the push dialog's style record: a three-letter prefix that says what is
// set, and the value. Nothing in a value is ever run or evaluated.
namespace moduleMarvessaLobby::tuiSongStyle {

// The value a "diy" mode "1" text spells: a finite number, true, false or a text in double
// quotes; nothing for anything else.
std::optional<qor::Value> parseLiteral(std::string_view text);

// A font size of the style record: a finite number in the range fonts take; nothing otherwise,
// a number outside that range logged.
std::optional<double> fontSize(const qor::Value& value);

// Applies one member key's prefix ("cpx", "cpy", "csf", "ctx", "ccr", "ccg", "ccb", "diy") and
// value to the node. An unknown prefix, a value of the wrong kind, a number outside the member's
// range or not finite (logged) or a node without the needed operation changes nothing; returns
// whether the node changed.
bool apply(platform::Node& node, std::string_view prefix, const qor::Value& value);

}  // namespace moduleMarvessaLobby::tuiSongStyle
