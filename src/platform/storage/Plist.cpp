/*
 * Turns property list XML into a qor::Value. Plist::parse lets pugixml build the document, checks
 * the root and hands the first element inside it to a Reader, whose value() picks the conversion
 * by element name and calls itself through dict() and array() for nested ones. The first failure
 * ends the whole read: the reason is put in Reader::error, empty optionals carry the stop up to
 * parse, and no partial value is returned.
 */
#include "platform/storage/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <optional>

#include "platform/storage/Files.h"

namespace platform {
namespace {

// Nesting deeper than this is refused rather than followed down the stack.
constexpr int kMaxDepth = 256;

// Cuts blanks at both ends; the result is a view into the caller's text, so that text must outlive
// it. A text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The character data of an element, its pieces joined.
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// The whole text must be one decimal number that fits 64 bits: " +42 " gives 42, while "12abc",
// "4.0", an empty text and 9223372036854775808 give nothing.
std::optional<qor::Value> integerOf(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes a minus sign but no plus, so a plus is removed first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops without an error at the first character it cannot use, so the end is
    // compared too; without that, "12abc" would read as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return qor::Value(n);
}

// Works as integerOf does, for floating point: "1e3" gives 1000. from_chars ignores the locale, so
// the decimal mark is a point on every system.
std::optional<qor::Value> realOf(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double d = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return qor::Value(d);
}

// Holds the error of one read. An outer level that sees an empty result passes it on without
// calling fail() again, so the message from the innermost element survives.
class Reader {
  public:
    std::string error;

    // The top element has depth 1 and each dict or array adds 1 for what it holds, so an element
    // at depth 256 is still read and one at 257 is refused, whatever its type.
    std::optional<qor::Value> value(const pugi::xml_node& element, int depth) {
        if (depth > kMaxDepth) {
            return fail("nesting deeper than " + std::to_string(kMaxDepth));
        }
        const std::string_view name = element.name();
        if (name == "dict") {
            return dict(element, depth);
        }
        if (name == "array") {
            return array(element, depth);
        }
        if (name == "string") {
            return qor::Value(textOf(element));
        }
        if (name == "true" || name == "false") {
            return qor::Value(name == "true");
        }
        if (name == "integer" || name == "real") {
            const std::string text = textOf(element);
            auto number = name == "integer" ? integerOf(text) : realOf(text);
            return number ? number : fail("<" + std::string(name) + "> holds \"" + text + "\"");
        }
        return fail("unsupported element <" + std::string(name) + ">");
    }

  private:
    // Returns nullopt so that callers can record the reason and leave in one statement.
    std::nullopt_t fail(std::string why) {
        error = std::move(why);
        return std::nullopt;
    }

    // Expects keys and values in turn: <key>a</key><true/><key>b</key><integer>2</integer> gives a
    // = true and b = 2.
    std::optional<qor::Value> dict(const pugi::xml_node& element, int depth) {
        qor::Value table = qor::Value::table();
        pugi::xml_node child = element.first_child();
        // Steps over nodes that are not elements, such as stray text between the pairs. A null
        // node ends the search and comes back as it is.
        const auto nextElement = [](pugi::xml_node node) {
            while (node && node.type() != pugi::node_element) {
                node = node.next_sibling();
            }
            return node;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::string_view(child.name()) != "key") {
                return fail("<dict> holds <" + std::string(child.name()) + "> where a key belongs");
            }
            const std::string key = textOf(child);
            // Moves `child` from the key to its value; the loop's own step then goes on from the
            // value to the next key.
            child = nextElement(child.next_sibling());
            if (!child) {
                return fail("the key \"" + key + "\" has no value");
            }
            auto item = value(child, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            table.set(qor::Value(key), std::move(*item));
        }
        return table;
    }

    std::optional<qor::Value> array(const pugi::xml_node& element, int depth) {
        qor::Value table = qor::Value::table();
        for (const auto& child : element.children()) {
            // Stray text between the items is not an item and takes no place in the array.
            if (child.type() != pugi::node_element) {
                continue;
            }
            auto item = value(child, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            table.push(std::move(*item));
        }
        return table;
    }
};

}  // namespace

PlistRead Plist::parse(std::string_view xml) {
    PlistRead result;
    pugi::xml_document document;
    // Keeps the blanks of a string that holds nothing else.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const auto parsed = document.load_buffer(xml.data(), xml.size(), options);
    if (!parsed) {
        result.error = std::string("not well-formed XML: ") + parsed.description() + " at offset " +
                       std::to_string(parsed.offset);
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "plist") {
        result.error = "the root element is not <plist>";
        return result;
    }
    // Only the first element inside <plist> is read; later ones are ignored without an error.
    const pugi::xml_node top = root.find_child(
        [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    if (!top) {
        result.error = "the property list is empty";
        return result;
    }
    Reader reader;
    auto value = reader.value(top, 1);
    if (!value) {
        result.error = reader.error;
        return result;
    }
    // Set only once everything has been read, so `value` has meaning only when `ok` is true;
    // otherwise `error` tells why.
    result.ok = true;
    result.value = std::move(*value);
    return result;
}

PlistRead Plist::readFile(const std::string& path) {
    const auto bytes = Files::shared().readFile(path);
    if (!bytes) {
        PlistRead result;
        result.error = "cannot read " + path;
        return result;
    }
    return parse(*bytes);
}

}  // namespace platform
