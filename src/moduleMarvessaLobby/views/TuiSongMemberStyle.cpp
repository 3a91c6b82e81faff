/*
 * Applies one styling instruction, a prefix with a value, to a node of the push dialog. apply
 * picks the setter from the prefix; diy carries its own setter name and value in one text, which
 * is split, parsed and sent through the same callSetter as the short prefixes. Only a fixed set of
 * setters can be reached, and numbers pass a range check first. A false result means that nothing
 * on the node was changed.
 */
#include "moduleMarvessaLobby/views/TuiSongMemberStyle.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace moduleMarvessaLobby::tuiSongStyle {
namespace {

using qor::Value;

// The numbers a member takes. A value outside its range, or not finite, changes nothing.
struct Range {
    // Both ends are allowed.
    double low;
    double high;
};
constexpr Range kCoordinates{-100000, 100000};
constexpr Range kScales{-100, 100};
constexpr Range kFontSizes{1, 500};
// The limits of int keep the later cast to int defined; 2147483648 is refused.
constexpr Range kZOrders{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range kColourParts{0, 255};

// The value as a number inside the range; a number outside it is refused with a log line.
std::optional<double> number(std::string_view what, const Value& value, Range range) {
    // A value of another kind, such as the text "12", is refused without a log line.
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const double n = value.asNumber();
    // The finite test is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(n) || n < range.low || n > range.high) {
        qorFW::echoError("push dialog: %s takes no %s", what, Value::numberText(n));
        return std::nullopt;
    }
    return n;
}

bool setFontSize(platform::Node& node, double size) {
    if (auto* label = dynamic_cast<platform::Label*>(&node)) {
        label->setFontSize(size);
        return true;
    }
    if (auto* button = dynamic_cast<platform::ControlButton*>(&node)) {
        // A button takes its font as a name and size together, so the current name is passed along
        // to keep it.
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
        // Only the title of the normal state changes.
        button->setTitleForState(text, platform::ControlState::Normal);
        return true;
    }
    return false;
}

// The setters of the fixed set that take a number, each with its range.
struct NumberSetter {
    std::string_view name;
    Range range;
    bool (*set)(platform::Node& node, double value);
};
constexpr NumberSetter kNumberSetters[] = {
    {"setScale", kScales,
     [](platform::Node& node, double scale) {
         node.setScale(scale);
         return true;
     }},
    {"setZOrder", kZOrders,
     [](platform::Node& node, double zOrder) {
         // A fraction is cut off towards zero, so 2.7 becomes 2.
         node.setZOrder(static_cast<int>(zOrder));
         return true;
     }},
    {"setPositionX", kCoordinates,
     [](platform::Node& node, double x) {
         node.setPositionX(x);
         return true;
     }},
    {"setPositionY", kCoordinates,
     [](platform::Node& node, double y) {
         node.setPositionY(y);
         return true;
     }},
    {"setFontSize", kFontSizes, setFontSize},
};

void setColourPart(platform::Node& node, std::size_t part, double value) {
    // The other two parts are read from the node and written back: green 200 on (10, 20, 30) gives
    // (10, 200, 30). The value must already lie within 0 to 255, or the cast to a byte would be
    // undefined.
    platform::Color3B colour = node.color();
    const auto byte = static_cast<std::uint8_t>(value);
    (part == 0 ? colour.r : part == 1 ? colour.g : colour.b) = byte;
    node.setColor(colour);
}

// One call of a setter of the fixed set, with a value of the kind and range it takes.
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
    // A name outside this table ends in false, so a new numeric setter needs only its own row with
    // a range.
    for (const NumberSetter& numeric : kNumberSetters) {
        if (setter == numeric.name) {
            const std::optional<double> n = number(setter, value, numeric.range);
            return n && numeric.set(node, *n);
        }
    }
    return false;
}

std::vector<std::string_view> splitBar(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = text.find('|', from);
        // Empty parts are kept: "a||b" gives three parts, and a text without a bar gives one. At
        // the last part npos serves as the length and takes the rest.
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
    // A bar inside the value makes a fourth part, and the whole instruction is refused.
    if (parts.size() != 3) {
        return false;
    }
    // With "0" the third part is passed on as plain text, so "setString|0|Hello" works while
    // "setScale|0|2" is refused for not being a number. With "1" it is parsed as a literal, and
    // "setPositionX|1|40" sets 40.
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

std::optional<double> fontSize(const Value& value) {
    return number("a font size", value, kFontSizes);
}

std::optional<Value> parseLiteral(std::string_view text) {
    if (text == "true") {
        return Value(true);
    }
    if (text == "false") {
        return Value(false);
    }
    // The length test stops a single quote from counting as both opening and closing. Quotes
    // inside are refused, as there is no escaping.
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
    // The whole text must be used up: "12px" stops at the p and is refused. from_chars also
    // accepts "inf" and "nan", hence the finite test.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(n)) {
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
    if (prefix == "cpx") {
        return callSetter(node, "setPositionX", value);
    }
    if (prefix == "cpy") {
        return callSetter(node, "setPositionY", value);
    }
    if (prefix == "csf") {
        return callSetter(node, "setFontSize", value);
    }
    constexpr std::array<std::string_view, 3> kParts{"ccr", "ccg", "ccb"};
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        if (prefix != kParts[part]) {
            continue;
        }
        // The prefix doubles as the name in the log line when the number is out of range; the
        // colour then stays as it was.
        const auto n = number(prefix, value, kColourParts);
        if (n) {
            setColourPart(node, part, *n);
        }
        return n.has_value();
    }
    return false;
}

}  // namespace moduleMarvessaLobby::tuiSongStyle
