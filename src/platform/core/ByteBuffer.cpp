/*
 * Reads numbers and byte runs from a string through one moving position. Each read compares its
 * width with available() before it touches pos_, which keeps the position within the content and
 * makes a failed read free of side effects. The multi-byte integer reads share readBig() and
 * differ only in the final cast.
 */
#include "platform/core/ByteBuffer.h"

namespace platform {

void ByteBuffer::clear() noexcept {
    bytes_.clear();
    pos_ = 0;
}

void ByteBuffer::discardRead() {
    // Views handed out by readBytes() point into this string and are no longer valid after the
    // erase.
    bytes_.erase(0, pos_);
    pos_ = 0;
}

std::optional<std::uint32_t> ByteBuffer::readBig(int width) {
    if (available() < static_cast<std::size_t>(width)) {
        return std::nullopt;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) {
        // The bytes 12 34 give 0x12, then 0x1234. The cast to unsigned keeps a byte of 0x80 or
        // more from extending its sign over the higher bits.
        v = (v << 8) | static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    return v;
}

std::optional<std::int16_t> ByteBuffer::readShort() {
    const auto v = readBig(2);
    if (!v) {
        return std::nullopt;
    }
    // The bytes FF FE are read as 65534 and become -2 in the signed type.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(*v));
}

std::optional<std::uint16_t> ByteBuffer::readUShort() {
    const auto v = readBig(2);
    if (!v) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*v);
}

std::optional<std::int32_t> ByteBuffer::readInt() {
    const auto v = readBig(4);
    if (!v) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*v);
}

std::optional<std::uint32_t> ByteBuffer::readUInt() {
    return readBig(4);
}

std::optional<std::uint8_t> ByteBuffer::readByte() {
    if (available() < 1) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::optional<std::int8_t> ByteBuffer::readChar() {
    if (available() < 1) {
        return std::nullopt;
    }
    return static_cast<std::int8_t>(bytes_[pos_++]);
}

std::optional<std::string_view> ByteBuffer::readBytes(std::size_t count) {
    if (available() < count) {
        return std::nullopt;
    }
    // The view is taken before the position moves and copies nothing.
    const std::string_view view = std::string_view(bytes_).substr(pos_, count);
    pos_ += count;
    return view;
}

bool ByteBuffer::skip(std::size_t count) {
    if (available() < count) {
        return false;
    }
    pos_ += count;
    return true;
}

std::string ByteBuffer::hexDump() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes_.size() * 3);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes_[i]);
        if (i > 0) {
            // The separator goes before a byte, not after it, so the text has none at its end:
            // byte 16 starts the second line.
            out.push_back(i % 16 == 0 ? '\n' : ' ');
        }
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

}  // namespace platform
