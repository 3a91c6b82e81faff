#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

// qor.UTF8: counting and cutting UTF-8 texts by characters rather than bytes. A character's size
// comes from its lead byte (240 or more: 4 bytes, 224 to 239: 3, 192 to 223: 2, below 192: 1); a
// character takes only the continuation bytes that follow its lead byte, so a stray or cut-short
// sequence never swallows the characters after it; a sequence cut short by the end of the text is
// a character of the bytes that remain. Character positions count from 1.
namespace qorFW::UTF8 {

// The character size for a lead byte; chSize() without a byte is 0.
int chSize(int leadByte);
int chSize();

std::int64_t length(std::string_view text);
// 0 for anything that is not a text. Taken only for a Value itself, so that texts of every kind
// go to the overload above.
template <class V>
requires std::same_as<V, qor::Value> std::int64_t length(const V& text) {
    return text.isText() ? length(std::string_view(text.asText())) : 0;
}

// Up to `count` characters starting at character `first`.
std::string sub(std::string_view text, std::int64_t first = 1, std::int64_t count = 7);

// The character positions of the first and the last character of the first occurrence of
// `searched` (matched literally); nothing when it does not occur or is empty.
std::optional<std::pair<std::int64_t, std::int64_t>> find(std::string_view text,
                                                          std::string_view searched);

// The code points of the text followed by a 0 end mark. A stray byte, or a sequence cut short,
// gives U+FFFD. Nothing (with the error "invalid UTF-8 character sequence" logged) for a lead
// byte of 248 or more.
std::optional<std::vector<std::uint32_t>> Utf8to32(std::string_view text);

// The UTF-8 text of one code point from 1 to 65535; empty for 0 and for anything above.
std::string unicodeToChar(std::int64_t codePoint);

// False for nothing (an empty text) and for a character whose lead byte is 240 or more.
bool isInUTF8Chinese(std::string_view character);
// True when no character of the text has a lead byte of 240 or more.
bool isContentInUTF8Chinese(std::string_view text);
// The text without its 4-byte characters.
std::string removeOutofUTF8Chinese(std::string_view text);

// The size of the character that starts at byte `pos` of the text, with `leadSize` the size its
// lead byte announces: shorter when the text ends, or a byte that is not a continuation byte
// comes, before that size.
size_t characterSize(std::string_view text, size_t pos, int leadSize);

}  // namespace qorFW::UTF8
