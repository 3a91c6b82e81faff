#include "qorFW/PacketCodec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "app/config.h"
#include "platform/core/Log.h"
#include "qorFW/bit.h"

namespace qorFW {
namespace {

constexpr std::int64_t kMaxExactInteger = 9007199254740991;  // 2^53 - 1
constexpr double kTwo63 = 9223372036854775808.0;

// The number a field writes: a number, or a text that holds one; anything else is 0.
qor::Value numberOf(const qor::Value& value) {
    if (value.isNumber()) {
        return value;
    }
    if (value.isText()) {
        qor::Value n = value.toNumber();
        return n.isNil() ? qor::Value(0) : n;
    }
    return qor::Value(0);
}

// The whole number below or at a value, held to the 64-bit range; 0 for what is no number.
std::int64_t floorInteger(const qor::Value& value) {
    const qor::Value n = numberOf(value);
    if (n.isInteger()) {
        return n.asInteger();
    }
    const double d = std::floor(n.asNumber());
    if (!std::isfinite(d)) {
        return 0;
    }
    if (d >= kTwo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (d < -kTwo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(d);
}

// The low bits of a whole number, as a writer of that width takes them.
template <class T>
T lowBits(std::int64_t v) {
    return static_cast<T>(static_cast<std::uint64_t>(v));
}

std::string stringOf(const qor::Value& value) {
    if (value.isText()) {
        return value.asText();
    }
    if (value.isNumber()) {
        return value.toText();
    }
    return {};
}

std::string floatText(const qor::Value& value) {
    const double d = numberOf(value).asNumber();
    const int size = std::snprintf(nullptr, 0, "%f", d);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", d);
    return text;
}

// The number a float field's text gives, nil when it gives none. The "%f" form that senders write
// is read directly; any other text goes through the general number reading.
qor::Value floatOf(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    bool plain = i > digitsStart && i + 1 < text.size() && text[i] == '.';
    for (std::size_t j = i + 1; plain && j < text.size(); ++j) {
        plain = text[j] >= '0' && text[j] <= '9';
    }
    double d = 0;
    if (plain && std::from_chars(text.data(), text.data() + text.size(), d).ptr ==
                     text.data() + text.size()) {
        return qor::Value(d);
    }
    return qor::Value(std::string(text)).toNumber();
}

void dumpInto(std::string& out, const qor::Value& value, int depth) {
    if (value.isText()) {
        out.append("\"").append(value.asText()).append("\"");
        return;
    }
    if (!value.isTable()) {
        out.append(value.toText());
        return;
    }
    if (depth <= 0) {
        out.append("table");
        return;
    }
    out.append("{");
    bool first = true;
    for (const auto& [key, item] : value.entries()) {
        out.append(first ? "" : ", ").append(key.toText()).append(" = ");
        first = false;
        if (key.isText() && platform::Log::isSecretName(key.asText())) {
            out.append("\"***\"");
        } else {
            dumpInto(out, item, depth - 1);
        }
    }
    out.append("}");
}

}  // namespace

PacketCodec::PacketCodec(const PacketDefine& schema) : schema_(schema) {}

PacketCodec::~PacketCodec() {
    *alive_ = false;
}

std::string PacketCodec::dump(const qor::Value& record, int depth) {
    std::string out;
    dumpInto(out, record, depth);
    return out;
}

// ---- sending ---------------------------------------------------------------------------------

bool PacketCodec::encode(const qor::Value& record) {
    const qor::Value opcode = record["opcode"];
    const RecordDefine* fields = opcode.isText() ? schema_.record(opcode.asText()) : nullptr;
    if (fields == nullptr) {
        platform::Log::error("Unknown packet!encoding:" + opcode.toText());
        return false;
    }
    if (!encodeProtos(*fields, record, 1)) {
        return false;
    }
    if (sendByte_.length() > kMaxBody) {
        platform::Log::error("!!!!!!!PACKET ERROR:body too long: " + opcode.asText() + " needs " +
                             std::to_string(sendByte_.length()) + " bytes");
        return false;
    }
    return true;
}

bool PacketCodec::encodeProtos(const RecordDefine& fields, const qor::Value& record, int level) {
    if (level > PacketDefine::kMaxLevel) {
        platform::Log::error("!!!!!!!PACKET ERROR:records nested deeper than 32 levels");
        return false;
    }
    for (const auto& field : fields) {
        if (field.isOpcode) {
            if (!encodeOpcode(field, record, level)) {
                return false;
            }
            continue;
        }
        if (field.opt == FieldOption::Required) {
            if (!encodeValue(field, record.get(field.key), level)) {
                return false;
            }
        } else if (field.opt == FieldOption::Repeated) {
            const qor::Value list = record.get(field.key);
            const std::int64_t count = list.isTable() ? list.length() : 0;
            if (count > static_cast<std::int64_t>(kMaxBody)) {
                platform::Log::error("!!!!!!!PACKET ERROR:list too long: " + field.name);
                return false;
            }
            sendByte_.writeShort(static_cast<std::int16_t>(count));
            for (std::int64_t i = 1; i <= count; ++i) {
                if (!encodeValue(field, list[i], level)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool PacketCodec::encodeOpcode(const FieldDefine& field, const qor::Value& record, int level) {
    const qor::Value opcode = record["opcode"];
    const bool zero = opcode.isNumber() && opcode.asNumber() == 0;
    const int number = opcode.isText() ? schema_.number(opcode.asText()) : -1;
    if (!zero && number < 0) {
        if (level == 1) {
            platform::Log::error("!!!!!!!PACKET ERROR:no define opcode:" + dump(record, 2));
            return false;
        }
        return encodeScalar(field.kind, qor::Value(PacketDefine::kNestedOpcode));
    }
    return encodeScalar(field.kind, qor::Value(zero ? 0 : number));
}

bool PacketCodec::encodeValue(const FieldDefine& field, const qor::Value& value, int level) {
    if (field.kind == FieldType::Record) {
        return encodeProtos(*field.record, value, level + 1);
    }
    if (field.kind == FieldType::Unknown) {
        platform::Log::error("!!!!!!!PACKET ERROR:no define structure:" + field.type);
        return false;
    }
    return encodeScalar(field.kind, value);
}

bool PacketCodec::encodeScalar(FieldType kind, const qor::Value& value) {
    switch (kind) {
        case FieldType::Short:
        case FieldType::UShort:
            sendByte_.writeShort(lowBits<std::int16_t>(floorInteger(value)));
            return true;
        case FieldType::Int:
            sendByte_.writeInt(lowBits<std::int32_t>(floorInteger(value)));
            return true;
        case FieldType::UInt:
            sendByte_.writeUInt(lowBits<std::uint32_t>(floorInteger(value)));
            return true;
        case FieldType::Byte:
            sendByte_.writeByte(lowBits<std::uint8_t>(floorInteger(value)));
            return true;
        case FieldType::Char:
            sendByte_.writeChar(lowBits<std::int8_t>(floorInteger(value)));
            return true;
        case FieldType::Guid:
        case FieldType::Int64: {
            // High word signed, low word unsigned: the 64-bit two's complement, big-endian.
            const std::int64_t v = floorInteger(value);
            sendByte_.writeInt(lowBits<std::int32_t>(v >> 32));
            sendByte_.writeUInt(lowBits<std::uint32_t>(v));
            return true;
        }
        case FieldType::String:
        case FieldType::Float: {
            const std::string text = kind == FieldType::String ? stringOf(value) : floatText(value);
            if (text.size() > kMaxBody) {
                platform::Log::error(
                    "!!!!!!!PACKET ERROR:text too long: " + std::to_string(text.size()) + " bytes");
                return false;
            }
            sendByte_.writeShort(static_cast<std::int16_t>(text.size()));
            sendByte_.append(text);
            return true;
        }
        case FieldType::Record:
        case FieldType::Unknown:
            break;
    }
    return false;
}

bool PacketCodec::PackPacket(const qor::Value& record) {
    sendByte_.clear();
    if (!encode(record)) {
        return false;
    }
    const std::string_view body = sendByte_.bytes();
    unsigned sum = 0;
    for (const char c : body) {
        sum += static_cast<std::uint8_t>(c);
    }
    const std::uint32_t check =
        bit::_xor(static_cast<double>(body.size()), static_cast<double>(LENGTH_CHECK_MASK));
    sendPack_.clear();
    sendPack_.reserve(kHeaderSize + body.size());
    sendPack_.writeShort(static_cast<std::int16_t>(body.size()));
    sendPack_.writeUShort(static_cast<std::uint16_t>(check & 0xFFFFu));
    sendPack_.writeByte(0);
    sendPack_.writeByte(static_cast<std::uint8_t>(sum & 0xFFu));
    sendPack_.append(body);
    return true;
}

// ---- receiving -------------------------------------------------------------------------------

void PacketCodec::dropReassembly() noexcept {
    receiving_ = false;
    totalRecvPack_.clear();
    nInLen_ = 0;
    ++generation_;
}

void PacketCodec::finishChunk() {
    if (totalRecvPack_.available() == 0 && nInLen_ == 0) {
        receiving_ = false;
        totalRecvPack_.clear();
        nInLen_ = 0;
        return;
    }
    totalRecvPack_.discardRead();
}

PacketCodec::Recv PacketCodec::onRecv_(std::string_view chunk, const Deliver& deliver) {
    if (!receiving_) {
        totalRecvPack_.clear();
        nInLen_ = 0;
        receiving_ = true;
    }
    totalRecvPack_.append(chunk);
    if (app::SOCKET_DEBUG) {
        platform::Log::info("recv stream:\n" + totalRecvPack_.hexDump());
    }
    const std::shared_ptr<bool> alive = alive_;
    const std::uint64_t generation = generation_;
    while (totalRecvPack_.available() > 0) {
        if (nInLen_ == 0) {
            if (totalRecvPack_.available() < kHeaderSize) {
                platform::Log::info("--------------------NOT RECV FULL PACKAGE HEAD!------------" +
                                    std::to_string(totalRecvPack_.available()));
                break;
            }
            const std::int16_t bodyLength = *totalRecvPack_.readShort();
            totalRecvPack_.skip(4);  // lengthCheck, reserved and bodySum are not checked
            if (bodyLength < 0) {
                platform::Log::error("!!!!!!!PACKET ERROR:frame length " +
                                     std::to_string(bodyLength) + ", the stream is broken");
                dropReassembly();
                return Recv::Broken;
            }
            nInLen_ = bodyLength;
        }
        if (totalRecvPack_.available() < static_cast<std::size_t>(nInLen_)) {
            platform::Log::info("--------------------NOT RECV FULL PACKAGE------------" +
                                std::to_string(totalRecvPack_.available()));
            break;
        }
        body_.clear();
        body_.append(*totalRecvPack_.readBytes(static_cast<std::size_t>(nInLen_)));
        nInLen_ = 0;
        if (app::SOCKET_DEBUG) {
            platform::Log::info("recv body:\n" + body_.hexDump());
        }
        if (body_.length() < 2) {
            continue;
        }
        if (std::optional<qor::Value> record = unPackPacket(body_)) {
            deliverRecord(*record, deliver);
            if (!*alive || generation_ != generation) {
                return Recv::Ok;
            }
        }
    }
    finishChunk();
    return Recv::Ok;
}

void PacketCodec::deliverRecord(const qor::Value& record, const Deliver& deliver) {
    std::string error;
    try {
        deliver(record);
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    platform::Log::error("There are Error to handler socket msg: " + dump(record, 3) + " " + error);
}

std::optional<qor::Value> PacketCodec::unPackPacket(platform::ByteBuffer& body) const {
    body.rewind();
    const std::optional<std::int16_t> number = body.readShort();
    if (!number) {
        return std::nullopt;
    }
    const std::string* name = schema_.name(*number);
    if (name == nullptr) {
        platform::Log::info("Unknown packet!" + std::to_string(*number));
        return std::nullopt;
    }
    const RecordDefine* fields = schema_.record(*name);
    if (schema_.number(*name) < 0 || fields == nullptr) {
        platform::Log::info("Unknown packet!" + *name);
        return std::nullopt;
    }
    const bool verbose = app::DEBUG >= 3;
    if (verbose) {
        platform::Log::verbose("recv opcode " + std::to_string(*number) + " " + *name);
    }
    body.rewind();
    std::optional<qor::Value> record = decodeProtos(body, *fields, 1);
    if (!record) {
        platform::Log::error("!!!!!!!PACKET ERROR:" + std::string(decodeError_) + ", " + *name +
                             " of " + std::to_string(body.length()) + " bytes dropped");
        return std::nullopt;
    }
    if (verbose) {
        platform::Log::verbose("decoded " + *name + ": " + dump(*record, 4));
    }
    return record;
}

std::optional<qor::Value> PacketCodec::decodeProtos(platform::ByteBuffer& body,
                                                    const RecordDefine& fields, int level) const {
    if (level > PacketDefine::kMaxLevel) {
        decodeError_ = "records nested deeper than 32 levels";
        return std::nullopt;
    }
    qor::Value record = qor::Value::table();
    record.reserve(0, fields.size());
    for (const auto& field : fields) {
        std::optional<qor::Value> value;
        if (field.isOpcode || field.opt == FieldOption::Required) {
            value = decodeValue(body, field, level);
        } else if (field.opt == FieldOption::Repeated) {
            value = decodeArray(body, field, level);
        } else {
            continue;
        }
        if (!value) {
            return std::nullopt;
        }
        record.set(field.key, std::move(*value));
    }
    return record;
}

std::optional<qor::Value> PacketCodec::decodeValue(platform::ByteBuffer& body,
                                                   const FieldDefine& field, int level) const {
    decodeError_ = "body shorter than its fields";
    switch (field.kind) {
        case FieldType::Short: {
            const auto v = body.readShort();
            if (!v) {
                return std::nullopt;
            }
            if (field.isOpcode) {
                if (const std::string* name = schema_.name(*v)) {
                    return qor::Value(*name);
                }
            }
            return qor::Value(*v);
        }
        case FieldType::UShort:
            if (const auto v = body.readUShort()) {
                return qor::Value(*v);
            }
            return std::nullopt;
        case FieldType::Int:
            if (const auto v = body.readInt()) {
                return qor::Value(*v);
            }
            return std::nullopt;
        case FieldType::UInt:
            if (const auto v = body.readUInt()) {
                return qor::Value(*v);
            }
            return std::nullopt;
        case FieldType::Byte:
            if (const auto v = body.readByte()) {
                return qor::Value(*v);
            }
            return std::nullopt;
        case FieldType::Char:
            if (const auto v = body.readChar()) {
                return qor::Value(*v);
            }
            return std::nullopt;
        case FieldType::Guid:
        case FieldType::Int64: {
            const auto high = body.readInt();
            const auto low = body.readUInt();
            if (!high || !low) {
                return std::nullopt;
            }
            const std::int64_t v = static_cast<std::int64_t>(*high) * 4294967296LL + *low;
            if (field.kind == FieldType::Guid && v > kMaxExactInteger) {
                platform::Log::error("guid " + std::to_string(v) +
                                     ": integers beyond 9007199254740991 are not exact");
            }
            return qor::Value(v);
        }
        case FieldType::String:
        case FieldType::Float: {
            const auto size = body.readShort();
            if (!size || *size < 0) {
                decodeError_ = "text length outside the body";
                return std::nullopt;
            }
            const auto bytes = body.readBytes(static_cast<std::size_t>(*size));
            if (!bytes) {
                decodeError_ = "text length outside the body";
                return std::nullopt;
            }
            if (field.kind == FieldType::Float) {
                return floatOf(*bytes);
            }
            return qor::Value(std::string(*bytes));
        }
        case FieldType::Record:
            return decodeProtos(body, *field.record, level + 1);
        case FieldType::Unknown:
            break;
    }
    platform::Log::error("!!!!!!!PACKET ERROR:no define structure:" + field.type);
    return qor::Value();
}

std::optional<qor::Value> PacketCodec::decodeArray(platform::ByteBuffer& body,
                                                   const FieldDefine& field, int level) const {
    const auto count = body.readShort();
    if (!count) {
        decodeError_ = "body shorter than its fields";
        return std::nullopt;
    }
    qor::Value list = qor::Value::table();
    if (*count <= 0) {
        return list;
    }
    if (field.kind == FieldType::Unknown) {
        platform::Log::error("!!!!!!!PACKET ERROR:no define structure:" + field.type);
        return list;
    }
    // Every element takes at least one byte.
    if (static_cast<std::size_t>(*count) > body.available()) {
        decodeError_ = "list count outside the body";
        return std::nullopt;
    }
    list.reserve(static_cast<std::size_t>(*count), 0);
    for (int i = 0; i < *count; ++i) {
        std::optional<qor::Value> value = decodeValue(body, field, level);
        if (!value) {
            return std::nullopt;
        }
        list.push(std::move(*value));
    }
    return list;
}

}  // namespace qorFW
