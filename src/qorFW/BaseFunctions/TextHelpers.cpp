/*
 * Splits, trims, encodes and parses text, working on bytes except where a character is picked out
 * by index. The list parsers all go through listOf, which cuts the text into records with
 * StringSplit and, when keys are given, turns each record into numbers by key with anyKeyformkey.
 * The variants differ only in their separators and in whether keys are given.
 */
#include "qorFW/BaseFunctions/TextHelpers.h"

#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/UTF8.h"

namespace qorFW {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes an unsigned byte; those from 0x80 up match none of the ranges, so multi-byte characters
// are encoded byte by byte.
bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Lead bytes from 248 up are sized here as the old 5- and 6-byte forms; the rest are left to
// UTF8::chSize.
int leadSizeOf(unsigned char lead) {
    if (lead >= 252) {
        return 6;
    }
    if (lead >= 248) {
        return 5;
    }
    return UTF8::chSize(lead);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Steps past the inserted text, so a replacement that contains the searched text is not
        // replaced again. `from` must not be empty.
        pos += to.size();
    }
}

qor::Value listOf(const std::vector<std::string>* keys, std::string_view text,
                  std::string_view recordSeparator, std::string_view fieldSeparator) {
    qor::Value list = qor::Value::table();
    // The text "0" stands for an empty list, not for a record holding zero.
    if (text == "0") {
        return list;
    }
    for (const auto& piece : StringSplit(text, recordSeparator)) {
        list.push(keys == nullptr ? qor::Value(piece)
                                  : anyKeyformkey(*keys, piece, fieldSeparator));
    }
    return list;
}

}  // namespace

// Each character of `separators` cuts on its own and empty fields are dropped: "a,,b" at "," gives
// a and b.
std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) {
            fields.emplace_back(text.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return fields;
}

// The separator is matched whole and empty pieces are kept: "a||b" at "|" gives "a", "" and "b",
// and an empty text gives one empty piece.
std::vector<std::string> StringSplit(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // The unsigned form keeps the shift below within 0 to 15; a negative char would index
        // outside the digits. A space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string supplant(std::string_view templateText, const std::vector<std::string>& names,
                     const qor::Value& values) {
    std::string text(templateText);
    for (const auto& name : names) {
        const qor::Value value = values[std::string_view(name)];
        // A name without a value leaves its placeholder standing. Values are encoded first, so
        // braces inside them arrive as %7B and %7D and bring in no placeholder of their own.
        if (!value.isNil()) {
            replaceAll(text, "{" + name + "}", percentEncode(textForm(value)));
        }
    }
    return text;
}

// The number is the count of bytes up to the end of the last match: "a/b/c" with "/" gives 4 and
// "c". Without a match, or with an empty part, it is 0 and the whole text.
std::pair<std::int64_t, std::string> string_last_of(std::string_view text, std::string_view part) {
    const size_t at = part.empty() ? std::string_view::npos : text.rfind(part);
    if (at == std::string_view::npos) {
        return {0, std::string(text)};
    }
    const size_t end = at + part.size();
    return {static_cast<std::int64_t>(end), std::string(text.substr(end))};
}

std::optional<std::string> getCharFromStrByIndex(std::string_view text, std::int64_t n) {
    if (n < 1) {
        return std::nullopt;
    }
    size_t pos = 0;
    // Counts characters from 1 while `pos` moves in bytes, so each size must be at least 1 for the
    // loop to advance. An n beyond the last character gives nothing.
    for (std::int64_t i = 1; pos < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const size_t size = UTF8::characterSize(text, pos, leadSizeOf(lead));
        if (i == n) {
            return std::string(text.substr(pos, size));
        }
        pos += size;
    }
    return std::nullopt;
}

qor::Value anystr(std::string_view text) {
    return listOf(nullptr, text, "|", ",");
}

qor::Value anystr(const std::vector<std::string>& keys, std::string_view text) {
    return listOf(&keys, text, "|", ",");
}

// Records are cut at "," and fields at "-": with keys a and b, "1-2,3-4" gives {a: 1, b: 2} and
// {a: 3, b: 4}. A field therefore cannot carry a minus sign.
qor::Value anystr1(std::string_view text) {
    return listOf(nullptr, text, ",", "-");
}

qor::Value anystr1(const std::vector<std::string>& keys, std::string_view text) {
    return listOf(&keys, text, ",", "-");
}

qor::Value anyKey(const std::vector<std::string>& keys, std::string_view text) {
    return anyKeyformkey(keys, text, ",");
}

qor::Value anyKey1(const std::vector<std::string>& keys, std::string_view text) {
    return anyKeyformkey(keys, text, "-");
}

// Stops at whichever runs out first. With keys a, b, c the text "3,5" sets a and b and leaves c
// unset; with only a and b, the third field of "1,2,3" is ignored.
qor::Value anyKeyformkey(const std::vector<std::string>& keys, std::string_view text,
                         std::string_view separator) {
    qor::Value record = qor::Value::table();
    std::string_view rest = text;
    for (const auto& key : keys) {
        const size_t at = separator.empty() ? std::string_view::npos : rest.find(separator);
        const std::string_view field = at == std::string_view::npos ? rest : rest.substr(0, at);
        record.set(qor::Value(key), qor::Value(field).toNumber());
        if (at == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(at + separator.size());
    }
    return record;
}

qor::Value anystrface(std::string_view text) {
    qor::Value list = qor::Value::table();
    std::string_view rest = text;
    for (size_t at = rest.find('#'); at != std::string_view::npos; at = rest.find('#')) {
        // The marker is the two characters after "#", or fewer at the end of the text, which is
        // why its real size is removed below. "hi#12yo" gives {"hi", 12} and then {"yo", -1}.
        const std::string_view marker = rest.substr(at + 1, 2);
        list.push(qor::Value::record(
            {{"str", qor::Value(rest.substr(0, at))}, {"id", qor::Value(marker).toNumber()}}));
        rest.remove_prefix(at + 1 + marker.size());
    }
    // The remaining text is added even when empty, so the list has at least one record and its
    // last id is -1.
    list.push(qor::Value::record({{"str", qor::Value(rest)}, {"id", -1}}));
    printxTable(list);
    return list;
}

}  // namespace qorFW
