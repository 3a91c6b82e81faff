/*
 * Builds 33 bytes by hand: the PNG signature, then the header chunk's length, type and 13 bytes of
 * data, with four zero bytes in the checksum's place.
 */
#include "support/PngHeader.h"

namespace testing_support {

std::string pngHeader(unsigned width, unsigned height) {
    std::string bytes = {'\x89', 'P',  'N',  'G',    '\r', '\n', '\x1a', '\n',
                         '\0',   '\0', '\0', '\x0d', 'I',  'H',  'D',    'R'};
    // PNG stores numbers high byte first: a width of 258 becomes 00 00 01 02.
    for (const unsigned v : {width, height}) {
        bytes.push_back(static_cast<char>(v >> 24));
        bytes.push_back(static_cast<char>(v >> 16));
        bytes.push_back(static_cast<char>(v >> 8));
        bytes.push_back(static_cast<char>(v));
    }
    bytes.append({'\x08', '\x06', '\0', '\0', '\0', '\0', '\0', '\0', '\0'});
    return bytes;
}

}  // namespace testing_support
