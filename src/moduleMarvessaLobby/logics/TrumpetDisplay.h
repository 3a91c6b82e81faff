#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"

// How the screens show a trumpet record: its colour and the parts of its text.
namespace moduleMarvessaLobby::trumpetDisplay {

inline constexpr platform::Color3B kOfficialColor{255, 200, 20};

// The record's colour {r, g, b}; `fallback` for a record without one.
platform::Color3B colorOf(const qor::Value& record, platform::Color3B fallback = {255, 255, 255});
// The text up to and including the first "】：", and the text after it; without one the prefix
// is empty and the body the whole text.
struct SplitText {
    std::string prefix;
    std::string body;
};
SplitText splitPrefix(const std::string& message);
// The first `count` characters followed by "..." when the text is longer.
std::string cutWithDots(const std::string& text, std::int64_t count);

}  // namespace moduleMarvessaLobby::trumpetDisplay
