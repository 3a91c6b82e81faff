#include "moduleMarvessaLobby/logics/TrumpetDisplay.h"

#include <algorithm>
#include <string_view>

#include "qorFW/UTF8.h"

namespace moduleMarvessaLobby::trumpetDisplay {
namespace {

std::uint8_t channel(const qor::Value& value) {
    return static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(value.toNumber().asInteger(), 0, 255));
}

}  // namespace

platform::Color3B colorOf(const qor::Value& record, platform::Color3B fallback) {
    const qor::Value color = record["color"];
    if (!color.isTable() || color.length() < 3) {
        return fallback;
    }
    return {channel(color[1]), channel(color[2]), channel(color[3])};
}

SplitText splitPrefix(const std::string& message) {
    constexpr std::string_view kMark = "】：";
    const std::size_t at = message.find(kMark);
    if (at == std::string::npos) {
        return {std::string(), message};
    }
    return {message.substr(0, at + kMark.size()), message.substr(at + kMark.size())};
}

std::string cutWithDots(const std::string& text, std::int64_t count) {
    if (qorFW::UTF8::length(text) <= count) {
        return text;
    }
    return qorFW::UTF8::sub(text, 1, count) + "...";
}

}  // namespace moduleMarvessaLobby::trumpetDisplay
