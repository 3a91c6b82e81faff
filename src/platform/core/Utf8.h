#pragma once

#include <string_view>

namespace platform {

// Decodes the code point at *pos and moves *pos past it. A byte that does not start a valid
// sequence decodes as U+FFFD and moves one byte, so it never swallows the next character;
// *valid (when given) tells which of the two happened.
char32_t decodeUtf8(std::string_view text, size_t* pos, bool* valid = nullptr);

bool isValidUtf8(std::string_view text);

}  // namespace platform
