/*
 * Decodes UTF-8 one code point at a time from a position the caller carries, and checks whole
 * texts by running that decoder until its first rejection.
 */
#include "platform/core/Utf8.h"

namespace platform {

namespace {

char32_t invalidByte(size_t i, size_t* pos, bool* valid) {
    *pos = i + 1;
    if (valid != nullptr) {
        *valid = false;
    }
    return 0xFFFD;
}

}  // namespace

char32_t decodeUtf8(std::string_view s, size_t* pos, bool* valid) {
    // *pos must lie inside the text, since the byte there is read without a check.
    const size_t i = *pos;
    if (valid != nullptr) {
        *valid = true;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        *pos = i + 1;
        return c;
    }
    // C0 and C1 could only start overlong two-byte forms, so they are left out here.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return invalidByte(i, pos, valid);
    }
    if (i + extra >= s.size()) {
        return invalidByte(i, pos, valid);
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            return invalidByte(i, pos, valid);
        }
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return invalidByte(i, pos, valid);
    }
    *pos = i + extra + 1;
    return cp;
}

bool isValidUtf8(std::string_view text) {
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size() && valid) {
        decodeUtf8(text, &pos, &valid);
    }
    return valid;
}

}  // namespace platform
