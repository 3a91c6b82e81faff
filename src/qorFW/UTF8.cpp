/*
 * Walks UTF-8 text character by character to count, cut, search and filter it, and converts it to
 * and from code points. The walks move on by sizeAt(), which joins the size announced by the lead
 * byte with the continuation bytes really present; it is at least 1, so the loops end on malformed
 * text too. Nothing is kept between calls.
 */
#include "qorFW/UTF8.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace qorFW::UTF8 {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte < 0xC0;
}

unsigned char byteAt(std::string_view text, size_t pos) {
    // Where char is signed, 0xE4 would read as -28 and pass for a one-byte character; the cast
    // keeps it 228.
    return static_cast<unsigned char>(text[pos]);
}

size_t sizeAt(std::string_view text, size_t pos) {
    return characterSize(text, pos, chSize(byteAt(text, pos)));
}

// The byte offset of character `index` (0-based), or the text's size when it has fewer.
size_t offsetOf(std::string_view text, std::int64_t index) {
    size_t pos = 0;
    for (std::int64_t i = 0; i < index && pos < text.size(); ++i) {
        pos += sizeAt(text, pos);
    }
    return pos;
}

// Character number (1-based) of the character holding byte `target`.
std::int64_t characterAt(std::string_view text, size_t target) {
    std::int64_t index = 0;
    for (size_t pos = 0; pos < text.size(); pos += sizeAt(text, pos)) {
        ++index;
        if (target < pos + sizeAt(text, pos)) {
            break;
        }
    }
    return index;
}

}  // namespace

int chSize(int leadByte) {
    if (leadByte >= 240) {
        return 4;
    }
    if (leadByte >= 224) {
        return 3;
    }
    if (leadByte >= 192) {
        return 2;
    }
    return 1;
}

int chSize() {
    return 0;
}

size_t characterSize(std::string_view text, size_t pos, int leadSize) {
    const size_t end = std::min(text.size(), pos + static_cast<size_t>(leadSize));
    // The first byte is counted untested, so the result is never 0. For E4 B8 41 with a leadSize
    // of 3, the scan stops at 41 and gives 2, leaving 41 to start the next character.
    size_t p = pos + 1;
    while (p < end && isContinuation(byteAt(text, p))) {
        ++p;
    }
    return p - pos;
}

std::int64_t length(std::string_view text) {
    std::int64_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += sizeAt(text, pos)) {
        ++count;
    }
    return count;
}

std::string sub(std::string_view text, std::int64_t first, std::int64_t count) {
    // A `first` of 1 or less starts at the beginning, and one past the end gives an empty text.
    // For "中文ab" with first 2 and count 2, the cut runs from byte 3 to byte 7: "文a".
    const size_t start = offsetOf(text, first - 1);
    size_t end = start;
    for (std::int64_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += sizeAt(text, end);
    }
    return std::string(text.substr(start, end - start));
}

std::optional<std::pair<std::int64_t, std::int64_t>> find(std::string_view text,
                                                          std::string_view searched) {
    // An empty search is turned away here, since the position of its last byte, taken below, would
    // lie before its first.
    const size_t at = searched.empty() ? std::string_view::npos : text.find(searched);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // In "a中b", a search for "中b" matches from byte 1 to byte 4, giving characters 2 and 3.
    return std::make_pair(characterAt(text, at), characterAt(text, at + searched.size() - 1));
}

std::optional<std::vector<std::uint32_t>> Utf8to32(std::string_view text) {
    std::vector<std::uint32_t> points;
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = byteAt(text, pos);
        if (lead >= 248) {
            platform::Log::error("invalid UTF-8 character sequence");
            return std::nullopt;
        }
        const int leadSize = lead < 128 ? 1 : lead < 224 ? 2 : lead < 240 ? 3 : 4;
        const size_t size = characterSize(text, pos, leadSize);
        // Tested ahead of the length check because the expression above gives bytes 128 to 191 a
        // size of 2; here a stray one takes one byte and yields one U+FFFD.
        if (isContinuation(lead)) {
            points.push_back(kReplacement);
            ++pos;
            continue;
        }
        if (size < static_cast<size_t>(leadSize)) {
            points.push_back(kReplacement);
            pos += size;
            continue;
        }
        static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        // For E4 B8 AD, the lead leaves 4, B8 makes it 0x138 and AD makes it 0x4E2D.
        std::uint32_t point = lead & kLeadBits[leadSize];
        for (size_t p = pos + 1; p < pos + size; ++p) {
            point = (point << 6) | (byteAt(text, p) & 0x3F);
        }
        points.push_back(point);
        pos += size;
    }
    points.push_back(0);
    return points;
}

std::string unicodeToChar(std::int64_t codePoint) {
    std::string out;
    if (codePoint <= 0 || codePoint > 65535) {
        return out;
    }
    const auto c = static_cast<std::uint32_t>(codePoint);
    if (c < 128) {
        out.push_back(static_cast<char>(c));
    } else if (c < 2048) {
        out.push_back(static_cast<char>(192 + (c >> 6)));
        out.push_back(static_cast<char>(128 + (c & 0x3F)));
    } else {
        // 0x4E2D gives 224 + 4, 128 + 56 and 128 + 45, the bytes E4 B8 AD.
        out.push_back(static_cast<char>(224 + (c >> 12)));
        out.push_back(static_cast<char>(128 + ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(128 + (c & 0x3F)));
    }
    return out;
}

bool isInUTF8Chinese(std::string_view character) {
    // Looks at the lead byte alone, so ASCII and other characters of up to three bytes pass as
    // well as Chinese ones.
    return !character.empty() && byteAt(character, 0) < 240;
}

bool isContentInUTF8Chinese(std::string_view text) {
    for (size_t pos = 0; pos < text.size(); pos += sizeAt(text, pos)) {
        if (!isInUTF8Chinese(text.substr(pos, sizeAt(text, pos)))) {
            return false;
        }
    }
    return true;
}

std::string removeOutofUTF8Chinese(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size(); pos += sizeAt(text, pos)) {
        const std::string_view character = text.substr(pos, sizeAt(text, pos));
        // A dropped character goes whole, with its continuation bytes; stray bytes below 240 stay.
        if (isInUTF8Chinese(character)) {
            out.append(character);
        }
    }
    return out;
}

}  // namespace qorFW::UTF8
