#include "moduleMarvessaLobby/views/TuiSongMemberStyle.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"

namespace moduleMarvessaLobby::tuiSongStyle {
namespace {

using qor::Value;

constexpr double kMaxColour = 255;

std::optional<double> number(const Value& value) {
    const Value n = value.isNumber() ? value : Value();
    if (n.isNil()) {
        return std::nullopt;
    }
    return n.asNumber();
}

bool setFontSize(platform::Node& node, double size) {
    if (auto* label = dynamic_cast<platform::Label*>(&node)) {
        label->setFontSize(size);
        return true;
    }
    if (auto* button = dynamic_cast<platform::ControlButton*>(&node)) {
        button->setTitleFont(button->titleLabel()->fontName(), size);
        return true;
    }
    return false;
}

bool setText(platform::Node& node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(&node)) {
        label->setString(text);
        return true;
    }
    if (auto* button = dynamic_cast<platform::ControlButton*>(&node)) {
        button->setTitleForState(text, platform::ControlState::Normal);
        return true;
    }
    return false;
}

bool setColourPart(platform::Node& node, std::size_t part, double value) {
    if (value < 0 || value > kMaxColour) {
        return false;
    }
    platform::Color3B colour = node.color();
    const auto byte = static_cast<std::uint8_t>(value);
    (part == 0 ? colour.r : part == 1 ? colour.g : colour.b) = byte;
    node.setColor(colour);
    return true;
}

// One call of a setter of the fixed set, with a value of the kind it takes.
bool callSetter(platform::Node& node, std::string_view setter, const Value& value) {
    if (setter == "setVisible") {
        if (!value.isBoolean()) {
            return false;
        }
        node.setVisible(value.isTrue());
        return true;
    }
    if (setter == "setString") {
        return value.isText() && setText(node, value.asText());
    }
    const std::optional<double> n = number(value);
    if (!n) {
        return false;
    }
    if (setter == "setScale") {
        node.setScale(*n);
    } else if (setter == "setZOrder") {
        node.setZOrder(static_cast<int>(*n));
    } else if (setter == "setPositionX") {
        node.setPositionX(*n);
    } else if (setter == "setPositionY") {
        node.setPositionY(*n);
    } else if (setter == "setFontSize") {
        return setFontSize(node, *n);
    } else {
        return false;
    }
    return true;
}

std::vector<std::string_view> splitBar(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = text.find('|', from);
        parts.push_back(text.substr(from, bar == std::string_view::npos ? bar : bar - from));
        if (bar == std::string_view::npos) {
            return parts;
        }
        from = bar + 1;
    }
}

bool applyDiy(platform::Node& node, const Value& value) {
    if (!value.isText()) {
        return false;
    }
    const std::vector<std::string_view> parts = splitBar(value.asText());
    if (parts.size() != 3) {
        return false;
    }
    if (parts[1] == "0") {
        return callSetter(node, parts[0], Value(parts[2]));
    }
    if (parts[1] != "1") {
        return false;
    }
    const std::optional<Value> literal = parseLiteral(parts[2]);
    return literal && callSetter(node, parts[0], *literal);
}

}  // namespace

std::optional<Value> parseLiteral(std::string_view text) {
    if (text == "true") {
        return Value(true);
    }
    if (text == "false") {
        return Value(false);
    }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        const std::string_view inner = text.substr(1, text.size() - 2);
        if (inner.find('"') != std::string_view::npos) {
            return std::nullopt;
        }
        return Value(inner);
    }
    double n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return Value(n);
}

bool apply(platform::Node& node, std::string_view prefix, const Value& value) {
    if (prefix == "diy") {
        return applyDiy(node, value);
    }
    if (prefix == "ctx") {
        return value.isText() && setText(node, value.asText());
    }
    const std::optional<double> n = number(value);
    if (!n) {
        return false;
    }
    if (prefix == "cpx") {
        node.setPositionX(*n);
        return true;
    }
    if (prefix == "cpy") {
        node.setPositionY(*n);
        return true;
    }
    if (prefix == "csf") {
        return setFontSize(node, *n);
    }
    constexpr std::array<std::string_view, 3> kParts{"ccr", "ccg", "ccb"};
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        if (prefix == kParts[part]) {
            return setColourPart(node, part, *n);
        }
    }
    return false;
}

}  // namespace moduleMarvessaLobby::tuiSongStyle
