/*
 * Converts between JSON text and Value trees by way of nlohmann's ordered nodes. Reading checks
 * the nesting, parses, then builds the Value from the nodes; writing builds the nodes first and
 * then dumps them. In own-file mode, texts that JSON could not carry as they are travel as Base64
 * behind a zero byte, which encodeOwnText() adds and decodeText() takes off. Failures come back in
 * the result's error text.
 */
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace qor {
namespace {

using json = nlohmann::ordered_json;

constexpr int kMaxDepth = 512;

// nlohmann's parser recurses once a level; refuse what would exhaust the stack.
bool nestingWithinLimit(std::string_view text) {
    // Counts the brackets open at each point. Those inside strings don't nest, so the scan has to
    // follow where strings begin and end.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// A text that starts with a zero byte is encoded even when it is valid UTF-8, or decodeText()
// would take it for an encoded one. The single byte FF becomes a zero byte followed by "/w==".
std::string encodeOwnText(const std::string& text) {
    if (!text.empty() && text[0] != '\0' && platform::isValidUtf8(text)) {
        return text;
    }
    if (text.empty()) {
        return text;
    }
    return std::string(1, '\0') + platform::crypto::base64Encode(text);
}

// A text behind a zero byte that is not valid Base64 is kept whole, zero byte included.
Value decodeText(const std::string& text, JsonMode mode) {
    if (mode == JsonMode::OwnFile && !text.empty() && text[0] == '\0') {
        if (auto bytes = platform::crypto::base64Decode(std::string_view(text).substr(1))) {
            return Value(std::move(*bytes));
        }
    }
    return Value(text);
}

// Calls itself once a level, so its depth is bounded by the nesting check made before parsing.
Value fromNode(const json& node, JsonMode mode) {
    switch (node.type()) {
        case json::value_t::boolean:
            return Value(node.get<bool>());
        case json::value_t::number_integer:
            return Value(node.get<std::int64_t>());
        // The parser gives whole numbers without a minus sign this type: 7 comes here, -7 goes to
        // the signed case.
        case json::value_t::number_unsigned: {
            const auto n = node.get<std::uint64_t>();
            return Value(n);
        }
        case json::value_t::number_float:
            return Value(node.get<double>());
        case json::value_t::string:
            return decodeText(node.get_ref<const std::string&>(), mode);
        case json::value_t::array: {
            Value t = Value::table();
            // Array items get keys from 1 up: ["a","b"] becomes 1 = "a", 2 = "b".
            std::int64_t i = 1;
            for (const auto& item : node) {
                t.set(Value(i++), fromNode(item, mode));
            }
            return t;
        }
        case json::value_t::object: {
            Value t = Value::table();
            for (const auto& [key, item] : node.items()) {
                t.set(decodeText(key, mode), fromNode(item, mode));
            }
            return t;
        }
        default:
            return {};
    }
}

// Builds the nodes for one toJson() call. The open set holds the ids of the tables between the
// root and the value being written, and error is set where the writing stops.
struct Writer {
    JsonMode mode;
    std::unordered_set<std::uintptr_t> open;
    std::string error;

    std::string text(const std::string& s) const {
        return mode == JsonMode::OwnFile ? encodeOwnText(s) : s;
    }

    bool toNode(const Value& value, json* out) {
        switch (value.kind()) {
            case Value::Kind::Nil:
                *out = nullptr;
                return true;
            case Value::Kind::Boolean:
                *out = value.isTrue();
                return true;
            case Value::Kind::Number:
                if (value.isInteger()) {
                    *out = value.asInteger();
                } else {
                    *out = value.asNumber();
                }
                return true;
            case Value::Kind::Text:
                *out = text(value.asText());
                return true;
            case Value::Kind::Table:
                return tableNode(value, out);
        }
        return false;
    }

    bool tableNode(const Value& value, json* out) {
        // A table met again while still open would recurse without end. The false result passes up
        // through each level and ends the whole write.
        if (!open.insert(value.tableId()).second) {
            error = "a table holds itself";
            return false;
        }
        // A table is an array only when its length accounts for all its entries: length 3 with 3
        // entries is one, length 3 with 4 entries is an object. An empty table is written as {}.
        const bool isArray =
            value.length() > 0 && value.size() == static_cast<size_t>(value.length());
        *out = isArray ? json::array() : json::object();
        for (const auto& [key, item] : value.entries()) {
            json child;
            if (!toNode(item, &child)) {
                return false;
            }
            // An array drops the keys and takes the order entries() gives. In an object a key that
            // is not text is turned into text, and so comes back from fromJson() as text.
            if (isArray) {
                out->push_back(std::move(child));
            } else {
                (*out)[key.isText() ? text(key.asText()) : key.toText()] = std::move(child);
            }
        }
        // Closing the table here lets it appear again elsewhere: one held by two parents is
        // written twice and is no error.
        open.erase(value.tableId());
        return true;
    }
};

}  // namespace

JsonRead fromJson(std::string_view text, JsonMode mode) {
    JsonRead result;
    // Must run before the parser, whose recursion could exhaust the stack, which the catch below
    // could not handle.
    if (!nestingWithinLimit(text)) {
        result.error = "nesting deeper than " + std::to_string(kMaxDepth);
        return result;
    }
    // The parser reports malformed text by throwing; its message becomes the error and ok stays
    // false.
    try {
        const json node = json::parse(text.begin(), text.end());
        result.value = fromNode(node, mode);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

JsonWrite toJson(const Value& value, JsonMode mode, bool pretty) {
    JsonWrite result;
    Writer writer{mode, {}, {}};
    json node;
    if (!writer.toNode(value, &node)) {
        result.error = writer.error;
        return result;
    }
    try {
        // An indent of -1 puts everything on one line, while 2 gives a line to each item.
        const int indent = pretty ? 2 : -1;
        // The strict handler throws on bytes that are not UTF-8. The second dump then puts
        // replacement characters in their place, so the caller still gets a text and ok is true,
        // with the loss told only in the log.
        result.text = node.dump(indent, ' ', false, json::error_handler_t::strict);
    } catch (const json::type_error&) {
        result.text = node.dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
        platform::Log::error("JSON text had bytes that are not UTF-8; they were replaced");
    }
    result.ok = true;
    return result;
}

}  // namespace qor
