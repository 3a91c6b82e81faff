#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// Lower-case hexadecimal digests.
std::string md5Hex(std::string_view data);
std::string sha1Hex(std::string_view data);
// The raw 20 bytes of the SHA-1 digest.
std::string sha1(std::string_view data);
// MD5 of a file's bytes; nothing when the file cannot be read.
std::optional<std::string> md5FileHex(const std::string& path);

std::string base64Encode(std::string_view data);
// Standard alphabet with padding; white space is skipped. Nothing for malformed input.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform::crypto
