#pragma once

#include <string>
#include <string_view>

namespace codec_test {

// Bytes from hexadecimal pairs; spaces between pairs are ignored: "00 06 6A".
std::string fromHex(std::string_view hex);
// Upper-case hexadecimal pairs separated by single spaces.
std::string toHex(std::string_view bytes);

}  // namespace codec_test
