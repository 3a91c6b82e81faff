/*
 * Reads just enough of a picture file to learn its pixel size, without decoding the picture.
 * readImageSize looks at the first byte, rewinds, and hands the stream to the PNG or the JPEG
 * parser, which checks the rest of the signature itself. Both parsers fetch bytes through
 * readBytes and give nothing as soon as the file is too short or malformed.
 */
#include "platform/scene/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace platform {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1a, '\n'};
// A JPEG whose frame header lies further in than this is not worth reading for its size.
constexpr int kMaxJpegSegments = 256;

// The first byte is the most significant: 0x02 0x80 gives 2, then 2 * 256 + 128 = 640. At most 4
// bytes fit the result.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | p[i];
    }
    return value;
}

// A short read counts as failure, though out may then be partly filled.
bool readBytes(std::ifstream& in, unsigned char* out, std::streamsize count) {
    in.read(reinterpret_cast<char*>(out), count);
    return in.gcount() == count;
}

// Signature, then the IHDR chunk: length, type, width, height.
std::optional<Size> pngSize(std::ifstream& in) {
    // Bytes 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 its type, 16 to 19 the
    // width and 20 to 23 the height.
    std::array<unsigned char, 24> header{};
    if (!readBytes(in, header.data(), header.size())) {
        return std::nullopt;
    }
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::string(header.begin() + 12, header.begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    return Size{static_cast<double>(bigEndian(&header[16], 4)),
                static_cast<double>(bigEndian(&header[20], 4))};
}

bool isFrameMarker(unsigned char marker) {
    // SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after SOI up to the first frame header.
std::optional<Size> jpegSize(std::ifstream& in) {
    std::array<unsigned char, 2> soi{};
    if (!readBytes(in, soi.data(), 2) || soi[0] != 0xFF || soi[1] != 0xD8) {
        return std::nullopt;
    }
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
        unsigned char marker = 0;
        // Any number of 0xFF fill bytes may stand before the marker code, so the loop takes the
        // first byte that differs.
        do {
            if (!readBytes(in, &marker, 1)) {
                return std::nullopt;
            }
        } while (marker == 0xFF);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        std::array<unsigned char, 2> lengthBytes{};
        if (!readBytes(in, lengthBytes.data(), 2)) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(lengthBytes.data(), 2);
        // The length counts its own two bytes. A smaller value would make the unsigned length - 2
        // below wrap round to a huge skip.
        if (length < 2) {
            return std::nullopt;
        }
        if (isFrameMarker(marker)) {
            std::array<unsigned char, 5> frame{};
            // Two length bytes plus the five read here: one of sample precision, two of height,
            // two of width. The height comes first, hence index 3 for the width.
            if (length < 7 || !readBytes(in, frame.data(), frame.size())) {
                return std::nullopt;
            }
            return Size{static_cast<double>(bigEndian(&frame[3], 2)),
                        static_cast<double>(bigEndian(&frame[1], 2))};
        }
        in.seekg(length - 2, std::ios::cur);
        // The next byte must start a marker.
        unsigned char next = 0;
        if (!readBytes(in, &next, 1) || next != 0xFF) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> readImageSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    unsigned char first = 0;
    if (!readBytes(in, &first, 1)) {
        return std::nullopt;
    }
    // Back to the start, since each parser reads its signature from the first byte.
    in.seekg(0);
    if (first == kPngSignature[0]) {
        return pngSize(in);
    }
    if (first == 0xFF) {
        return jpegSize(in);
    }
    return std::nullopt;
}

}  // namespace platform
