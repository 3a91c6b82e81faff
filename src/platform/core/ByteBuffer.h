#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A growable byte string in big-endian order with a read position. Writes append at the end and
// leave the read position where it is; reads start at the position and move it. A read that
// asks for more bytes than remain gives nothing and leaves the position unchanged.
class ByteBuffer {
  public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes) : bytes_(bytes) {}

    // Bytes from the read position to the end.
    std::size_t available() const noexcept { return bytes_.size() - pos_; }
    std::size_t length() const noexcept { return bytes_.size(); }
    std::size_t position() const noexcept { return pos_; }
    // Moves the read position back to the first byte.
    void rewind() noexcept { pos_ = 0; }
    // The whole content, whatever the read position.
    std::string_view bytes() const noexcept { return bytes_; }
    // Drops everything; the position goes back to 0.
    void clear() noexcept;
    // Drops the bytes before the read position, which becomes 0.
    void discardRead();
    void reserve(std::size_t size) { bytes_.reserve(size); }

    void writeShort(std::int16_t v) { writeBig<2>(static_cast<std::uint16_t>(v)); }
    void writeUShort(std::uint16_t v) { writeBig<2>(v); }
    void writeInt(std::int32_t v) { writeBig<4>(static_cast<std::uint32_t>(v)); }
    void writeUInt(std::uint32_t v) { writeBig<4>(v); }
    void writeByte(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void writeChar(std::int8_t v) { bytes_.push_back(static_cast<char>(v)); }
    // Appends the bytes as they are, without a length.
    void append(std::string_view data) { bytes_.append(data); }

    std::optional<std::int16_t> readShort();
    std::optional<std::uint16_t> readUShort();
    std::optional<std::int32_t> readInt();
    std::optional<std::uint32_t> readUInt();
    std::optional<std::uint8_t> readByte();
    std::optional<std::int8_t> readChar();
    std::optional<std::uint8_t> readUByte() { return readByte(); }
    // A view of the next `count` bytes, valid until the buffer is next changed.
    std::optional<std::string_view> readBytes(std::size_t count);
    bool skip(std::size_t count);

    // Two hexadecimal digits per byte, 16 bytes a line, for the log.
    std::string hexDump() const;

  private:
    // Appends the low `Width` bytes of v, high byte first, in one step.
    template <int Width>
    void writeBig(std::uint32_t v) {
        char bytes[Width];
        for (int i = 0; i < Width; ++i) {
            bytes[i] = static_cast<char>(v >> (8 * (Width - 1 - i)));
        }
        bytes_.append(bytes, Width);
    }
    std::optional<std::uint32_t> readBig(int width);

    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace platform
