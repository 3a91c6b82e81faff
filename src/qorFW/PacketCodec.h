#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/ByteBuffer.h"
#include "platform/core/Value.h"
#include "qorFW/PacketDefine.h"

// The 16-bit mask of every frame's length check, the same on both ends of the lobby protocol.
// A build setting: pass -DQOR_LENGTH_CHECK_MASK=0x.... to change it.
#ifndef QOR_LENGTH_CHECK_MASK
#define QOR_LENGTH_CHECK_MASK 0x6A5C
#endif

namespace qorFW {

inline constexpr std::uint16_t LENGTH_CHECK_MASK = QOR_LENGTH_CHECK_MASK;

// The lobby protocol's framing and schema codec. A record (a table whose `opcode` names a message)
// becomes a big-endian body by the schema, framed by the 6-byte header {bodyLength, lengthCheck,
// reserved, bodySum}; received bytes are cut back into frames, each body decoded and handed on.
// Nothing received is trusted: every length and count is checked against what is left of the
// body. Main thread only; the transport owns one per connection.
class PacketCodec {
  public:
    static constexpr std::size_t kHeaderSize = 6;
    static constexpr std::size_t kMaxBody = 32767;

    // How a chunk of received bytes ended.
    enum class Recv {
        // Every complete frame was handled; the rest waits for the next chunk.
        Ok,
        // A header gave a length no frame can have: the stream has no next frame to find, and
        // the connection must be treated as lost.
        Broken,
    };
    // Takes each decoded record; it may throw, which is caught and logged.
    using Deliver = std::function<void(const qor::Value& record)>;

    explicit PacketCodec(const PacketDefine& schema = PacketDefine::shared());
    ~PacketCodec();
    PacketCodec(const PacketCodec&) = delete;
    PacketCodec& operator=(const PacketCodec&) = delete;

    // Sending. Each gives false, with an error line, when the record cannot be written.
    // Writes the body of a record into sendByte.
    bool encode(const qor::Value& record);
    bool encodeProtos(const RecordDefine& fields, const qor::Value& record, int level);
    bool encodeValue(const FieldDefine& field, const qor::Value& value, int level);
    // Encodes a record into a fresh sendByte and frames it into sendPack.
    bool PackPacket(const qor::Value& record);
    const platform::ByteBuffer& sendByte() const noexcept { return sendByte_; }
    const platform::ByteBuffer& sendPack() const noexcept { return sendPack_; }

    // Receiving. Appends a chunk to the stream and delivers every complete frame, in order. A
    // frame that cannot be decoded is dropped and the stream goes on. The delivery may drop the
    // reassembly (the connection was closed) or destroy the codec; the loop then stops.
    Recv onRecv_(std::string_view chunk, const Deliver& deliver);
    // Decodes one body into a record; nothing for an unknown or malformed message.
    std::optional<qor::Value> unPackPacket(platform::ByteBuffer& body) const;
    // Hands one record to `deliver`, catching and logging what the handler throws.
    static void deliverRecord(const qor::Value& record, const Deliver& deliver);

    // Forgets any partly received frame.
    void dropReassembly() noexcept;
    bool reassembling() const noexcept { return receiving_; }

    // A record as one text for the log: nested records to `depth` levels, secret fields masked.
    static std::string dump(const qor::Value& record, int depth);

  private:
    // The opcode field's value; the record is for the log.
    bool encodeOpcode(const FieldDefine& field, const qor::Value& opcode, const qor::Value& record,
                      int level);
    bool encodeList(const FieldDefine& field, const qor::Value& list, int level);
    // Small integers are written here, inlined into encodeValue so that they share its frame; the
    // other kinds, in functions of their own.
    [[gnu::always_inline]] inline bool encodeScalar(FieldType kind, const qor::Value& value);
    [[gnu::noinline]] bool encodeLong(const qor::Value& value);
    [[gnu::noinline]] bool encodeString(const qor::Value& value);
    [[gnu::noinline]] bool encodeFloat(const qor::Value& value);
    // A length-prefixed text; false, with an error line, when no body can hold it.
    bool writeText(std::string_view text);
    void finishChunk();
    // Logs a body whose number names no message the schema can decode.
    [[gnu::cold]] void logUnknown(std::int16_t number) const;

    const PacketDefine& schema_;
    platform::ByteBuffer sendByte_;
    platform::ByteBuffer sendPack_;
    platform::ByteBuffer totalRecvPack_;
    bool receiving_ = false;
    int nInLen_ = 0;
    // The body being decoded, kept to reuse its storage.
    platform::ByteBuffer body_;
    // The field values of the records being decoded, kept to reuse its storage.
    mutable std::vector<qor::Value> fieldValues_;
    // Counts reassembly drops, so that a running receive loop sees one made by its delivery.
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qorFW
