#include "qorFW/PacketCodec.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"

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

// The whole number below or at a value that is no integer, held to the 64-bit range; 0 for what
// is no number.
[[gnu::noinline]] std::int64_t floorOfOther(const qor::Value& value) {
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

// The whole number below or at a value, as floorOfOther, with integers on a short path.
std::int64_t floorInteger(const qor::Value& value) {
    return value.isInteger() ? value.asInteger() : floorOfOther(value);
}

// The low bits of a whole number, as a writer of that width takes them.
template <class T>
T lowBits(std::int64_t v) {
    return static_cast<T>(static_cast<std::uint64_t>(v));
}

// Room for the "%f" text of any double: 309 integer digits, a sign, a point and six decimals.
using FixedBuffer = std::array<char, 320>;

// The "%f" text of a number: six decimals, rounded half to even from its exact binary value.
// Numbers below 2^63 are scaled by 10^6 in 128-bit integers, exactly; the rest (huge, infinite,
// not a number) take the general fixed-point writer, which gives the same text.
std::string_view fixedText(double d, FixedBuffer& out) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const int exponent = biased - 1075;
    if (exponent > 10) {
        const auto end =
            std::to_chars(out.data(), out.data() + out.size(), d, std::chars_format::fixed, 6).ptr;
        return {out.data(), static_cast<std::size_t>(end - out.data())};
    }
    // d = mantissa * 2^exponent; subnormals are far below the last decimal and give zero.
    const std::uint64_t mantissa =
        biased == 0 ? 0 : (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    __extension__ typedef unsigned __int128 Wide;
    constexpr std::uint64_t kMillion = 1000000;
    Wide scaled = 0;
    if (exponent >= 0) {
        scaled = (Wide{mantissa} << exponent) * kMillion;
    } else if (exponent > -75) {
        // mantissa * 10^6 is below 2^73: shifted right by 75 or more it is below one half.
        const int shift = -exponent;
        const Wide exact = Wide{mantissa} * kMillion;
        const Wide rest = exact & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        scaled = exact >> shift;
        if (rest > half || (rest == half && (scaled & 1) != 0)) {
            ++scaled;
        }
    }
    char* p = out.data();
    if ((bits >> 63) != 0) {
        *p++ = '-';
    }
    // Dividing in 64 bits where the scaled number fits, as it does below 1.8e13, is much quicker.
    const bool narrow = (scaled >> 64) == 0;
    const auto small = static_cast<std::uint64_t>(scaled);
    const auto whole = narrow ? small / kMillion : static_cast<std::uint64_t>(scaled / kMillion);
    auto decimals = static_cast<std::uint32_t>(narrow ? small % kMillion : scaled % kMillion);
    p = std::to_chars(p, out.data() + out.size(), whole).ptr;
    *p++ = '.';
    for (int i = 5; i >= 0; --i, decimals /= 10) {
        p[i] = static_cast<char>('0' + decimals % 10);
    }
    p += 6;
    return {out.data(), static_cast<std::size_t>(p - out.data())};
}

// Powers of ten that a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits from p on, added to `digits`; gives where they stop.
const char* readDigits(const char* p, const char* end, std::uint64_t& digits) {
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
}

// The six decimals that end a text of at least eight bytes, added to `digits`; false when one is
// no digit. They are read as one word whose two bytes before them become leading zeros: eight
// digits checked and combined in a few word operations.
bool readSixDecimals(const char* end, std::uint64_t& digits) {
    std::uint64_t word = 0;
    std::memcpy(&word, end - 8, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    word = (word & ~std::uint64_t{0xFFFF}) | 0x3030;
    const std::uint64_t high = 0xF0F0F0F0F0F0F0F0;
    if (((word & high) | (((word + 0x0606060606060606) & high) >> 4)) != 0x3333333333333333) {
        return false;
    }
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);  // pairs of digits
    constexpr std::uint64_t kPairs = 0x000000FF000000FF;
    constexpr std::uint64_t kHighPairs = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t kLowPairs = 1 + (std::uint64_t{10000} << 32);
    const std::uint64_t six =
        ((word & kPairs) * kHighPairs + ((word >> 16) & kPairs) * kLowPairs) >> 32;
    digits = digits * 1000000 + six;
    return true;
}

// The number of a float text that the direct reading does not take.
[[gnu::cold]] qor::Value generalNumber(std::string_view text, bool plain) {
    double d = 0;
    if (plain && std::from_chars(text.data(), text.data() + text.size(), d).ptr ==
                     text.data() + text.size()) {
        return qor::Value(d);
    }
    return qor::Value(std::string(text)).toNumber();
}

// The number a float field's text gives, nil when it gives none. The "%f" form that senders write
// is read directly: when its digits make a whole number of at most 2^53, that number divided by an
// exact power of ten is the correctly rounded value, as from_chars gives it. Any other text goes
// through the general number reading.
qor::Value floatOf(std::string_view text) {
    const char* const end = text.data() + text.size();
    const bool negative = !text.empty() && text[0] == '-';
    const char* const digitsStart = text.data() + (negative ? 1 : 0);
    std::uint64_t digits = 0;
    const char* const point = readDigits(digitsStart, end, digits);
    const bool decimals =
        end - point == 7 && *point == '.' && text.size() >= 8
            ? readSixDecimals(end, digits)
            : end - point > 1 && *point == '.' && readDigits(point + 1, end, digits) == end;
    const bool plain = point != digitsStart && decimals;
    if (!plain) {
        return generalNumber(text, false);
    }
    const auto fraction = static_cast<std::size_t>(end - point - 1);
    const auto count = static_cast<std::size_t>(end - digitsStart - 1);
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    if (count <= 19 && digits <= kExactLimit && fraction < std::size(kExactTens)) {
        const double d = static_cast<double>(digits) / kExactTens[fraction];
        return qor::Value(negative ? -d : d);
    }
    return generalNumber(text, true);
}

// A field whose type the schema does not define reads as nil.
[[gnu::cold]] qor::Value undefinedType(const FieldDefine& field) {
    platform::Log::error("!!!!!!!PACKET ERROR:no define structure:" + field.type);
    return {};
}

[[gnu::cold]] void logInexactGuid(std::int64_t guid) {
    platform::Log::error("guid " + std::to_string(guid) +
                         ": integers beyond 9007199254740991 are not exact");
}

const qor::Value& nilValue() {
    static const qor::Value nil;
    return nil;
}

// A record's field read in place, nil when absent.
const qor::Value& fieldOf(const qor::Value& record, const qor::KeyName& key) {
    const qor::Value* value = record.find(key);
    return value != nullptr ? *value : nilValue();
}

// The same for fields read in order, looked for first where the last one found ends.
const qor::Value& fieldOf(const qor::Value& record, const qor::KeyName& key, std::size_t& next) {
    const qor::Value* value = record.find(key, next);
    return value != nullptr ? *value : nilValue();
}

const qor::KeyName& opcodeKey() {
    static const qor::KeyName* key = new qor::KeyName("opcode");  // outlives every static Value
    return *key;
}

// Records whose every field is private (the identity form's name and card number): their dumps
// show only the opcode.
bool dumpedWithoutFields(const qor::Value& record) {
    const qor::Value& opcode = fieldOf(record, opcodeKey());
    return opcode.isText() && opcode.asText() == "pt_cl_valid_identify_info_req";
}

void dumpInto(std::string& out, const qor::Value& value, int depth) {
    if (value.isTable() && dumpedWithoutFields(value)) {
        out.append("{opcode = \"pt_cl_valid_identify_info_req\", ***}");
        return;
    }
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

// Reads one body by the schema into records. Every read is checked against what is left of the
// body; the first that fails ends the decoding, with the reason in error(). The values of the
// fields and list items being read wait on the stack `values`, each record or list made from its
// own in one go once they are all read; the stack is left as it was found.
class BodyDecoder {
  public:
    BodyDecoder(const PacketDefine& schema, std::string_view body, std::vector<qor::Value>& values)
        : schema_(schema), body_(body), values_(values) {}

    qor::Value record(const RecordDefine& fields, const qor::RecordKeys& keys, int level);
    bool failed() const noexcept { return error_ != nullptr; }
    const char* error() const noexcept { return error_ != nullptr ? error_ : ""; }
    std::size_t consumed() const noexcept { return pos_; }

  private:
    // Each puts the value it reads on the stack: nil for a value that reads as none (an unknown
    // record type, a float that is no number), nothing once the reading failed. value is inlined
    // into the loop over a record's fields with the small integer fields, the most common; the
    // other kinds are handed on to functions of their own.
    [[gnu::always_inline]] inline void value(const FieldDefine& field, int level);
    void list(const FieldDefine& field, int level);
    void shortInteger(const FieldDefine& field);
    [[gnu::noinline]] void opcode(std::int16_t number);
    [[gnu::noinline]] void longInteger(const FieldDefine& field);
    [[gnu::noinline]] void text(const FieldDefine& field);
    [[gnu::noinline]] void nested(const FieldDefine& field, int level);
    [[gnu::noinline]] void undefined(const FieldDefine& field);

    void fail(const char* reason) { error_ = reason; }
    // The next big-endian integer of T's width, as T; false when the body is shorter.
    template <class T>
    bool read(T& out) {
        if (body_.size() - pos_ < sizeof(T)) {
            error_ = "body shorter than its fields";
            return false;
        }
        std::make_unsigned_t<T> v = 0;
        std::memcpy(&v, body_.data() + pos_, sizeof(T));
        if constexpr (std::endian::native == std::endian::little && sizeof(T) == 2) {
            v = __builtin_bswap16(v);
        } else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 4) {
            v = __builtin_bswap32(v);
        } else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 8) {
            v = __builtin_bswap64(v);
        }
        pos_ += sizeof(T);
        out = static_cast<T>(v);
        return true;
    }
    template <class T>
    void number() {
        T v{};
        if (read(v)) {
            values_.emplace_back(v);
        }
    }
    // The values put on the stack from `base` on, taken off.
    std::span<qor::Value> from(std::size_t base) { return std::span(values_).subspan(base); }

    const PacketDefine& schema_;
    std::string_view body_;
    std::vector<qor::Value>& values_;
    std::size_t pos_ = 0;
    const char* error_ = nullptr;
};

qor::Value BodyDecoder::record(const RecordDefine& fields, const qor::RecordKeys& keys, int level) {
    if (level > PacketDefine::kMaxLevel) {
        fail("records nested deeper than 32 levels");
        return {};
    }
    const std::size_t base = values_.size();
    for (const auto& field : fields) {
        if (!PacketDefine::isRead(field)) {
            continue;
        }
        if (field.isOpcode || field.opt == FieldOption::Required) {
            value(field, level);
        } else {
            list(field, level);
        }
        if (failed()) {
            values_.resize(base);
            return {};
        }
    }
    qor::Value out = qor::Value::record(keys, from(base));
    values_.resize(base);
    return out;
}

void BodyDecoder::value(const FieldDefine& field, int level) {
    switch (field.kind) {
        case FieldType::Short:
            return shortInteger(field);
        case FieldType::UShort:
            return number<std::uint16_t>();
        case FieldType::Int:
            return number<std::int32_t>();
        case FieldType::UInt:
            return number<std::uint32_t>();
        case FieldType::Byte:
            return number<std::uint8_t>();
        case FieldType::Char:
            return number<std::int8_t>();
        case FieldType::Guid:
        case FieldType::Int64:
            return longInteger(field);
        case FieldType::String:
        case FieldType::Float:
            return text(field);
        case FieldType::Record:
            return nested(field, level);
        case FieldType::Unknown:
            break;
    }
    return undefined(field);
}

void BodyDecoder::shortInteger(const FieldDefine& field) {
    std::int16_t v = 0;
    if (!read(v)) {
        return;
    }
    if (field.isOpcode) {
        return opcode(v);
    }
    values_.emplace_back(v);
}

void BodyDecoder::nested(const FieldDefine& field, int level) {
    values_.push_back(record(*field.record, *field.recordKeys, level + 1));
}

void BodyDecoder::undefined(const FieldDefine& field) {
    values_.push_back(undefinedType(field));
}

// The name of a message number, or the number itself; nested records carry the reserved number,
// which names no message.
void BodyDecoder::opcode(std::int16_t number) {
    if (number != PacketDefine::kNestedOpcode) {
        if (const PacketDefine::Message* message = schema_.message(number)) {
            values_.push_back(message->name);
            return;
        }
        if (const std::string* name = schema_.name(number)) {
            values_.emplace_back(*name);
            return;
        }
    }
    values_.emplace_back(number);
}

void BodyDecoder::longInteger(const FieldDefine& field) {
    // The high word signed and the low word unsigned make the 64-bit two's complement.
    std::int64_t v = 0;
    if (!read(v)) {
        return;
    }
    if (field.kind == FieldType::Guid && v > kMaxExactInteger) {
        logInexactGuid(v);
    }
    values_.emplace_back(v);
}

void BodyDecoder::text(const FieldDefine& field) {
    std::int16_t size = 0;
    if (!read(size) || size < 0 || static_cast<std::size_t>(size) > body_.size() - pos_) {
        fail("text length outside the body");
        return;
    }
    const std::string_view bytes = body_.substr(pos_, static_cast<std::size_t>(size));
    pos_ += bytes.size();
    if (field.kind == FieldType::Float) {
        values_.push_back(floatOf(bytes));
    } else {
        values_.emplace_back(bytes);
    }
}

void BodyDecoder::list(const FieldDefine& field, int level) {
    std::int16_t count = 0;
    if (!read(count)) {
        return;
    }
    if (count <= 0) {
        values_.push_back(qor::Value::table());
        return;
    }
    if (field.kind == FieldType::Unknown) {
        platform::Log::error("!!!!!!!PACKET ERROR:no define structure:" + field.type);
        values_.push_back(qor::Value::table());
        return;
    }
    // Every element takes at least one byte.
    if (static_cast<std::size_t>(count) > body_.size() - pos_) {
        fail("list count outside the body");
        return;
    }
    const std::size_t base = values_.size();
    for (int i = 0; i < count && !failed(); ++i) {
        value(field, level);
    }
    if (failed()) {
        return;
    }
    qor::Value items = qor::Value::listOf(from(base));
    values_.resize(base);
    values_.push_back(std::move(items));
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
    const qor::Value& opcode = fieldOf(record, opcodeKey());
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
    // Records are mostly filled in the order of their fields.
    std::size_t next = 0;
    for (const auto& field : fields) {
        if (!PacketDefine::isRead(field)) {
            continue;
        }
        const qor::Value& value = fieldOf(record, field.key, next);
        const bool written = field.isOpcode ? encodeOpcode(field, value, record, level)
                             : field.opt == FieldOption::Required ? encodeValue(field, value, level)
                                                                  : encodeList(field, value, level);
        if (!written) {
            return false;
        }
    }
    return true;
}

bool PacketCodec::encodeList(const FieldDefine& field, const qor::Value& list, int level) {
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
    return true;
}

bool PacketCodec::encodeOpcode(const FieldDefine& field, const qor::Value& opcode,
                               const qor::Value& record, int level) {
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
        case FieldType::Int64:
            return encodeLong(value);
        case FieldType::String:
            return encodeString(value);
        case FieldType::Float:
            return encodeFloat(value);
        case FieldType::Record:
        case FieldType::Unknown:
            break;
    }
    return false;
}

bool PacketCodec::encodeLong(const qor::Value& value) {
    // High word signed, low word unsigned: the 64-bit two's complement, big-endian.
    const std::int64_t v = floorInteger(value);
    sendByte_.writeInt(lowBits<std::int32_t>(v >> 32));
    sendByte_.writeUInt(lowBits<std::uint32_t>(v));
    return true;
}

bool PacketCodec::encodeString(const qor::Value& value) {
    if (value.isText()) {
        return writeText(value.asText());
    }
    return writeText(value.isNumber() ? value.toText() : std::string());
}

bool PacketCodec::encodeFloat(const qor::Value& value) {
    FixedBuffer buffer;
    return writeText(fixedText(numberOf(value).asNumber(), buffer));
}

bool PacketCodec::writeText(std::string_view text) {
    if (text.size() > kMaxBody) {
        platform::Log::error("!!!!!!!PACKET ERROR:text too long: " + std::to_string(text.size()) +
                             " bytes");
        return false;
    }
    sendByte_.writeShort(static_cast<std::int16_t>(text.size()));
    sendByte_.append(text);
    return true;
}

bool PacketCodec::PackPacket(const qor::Value& record) {
    sendByte_.clear();
    if (!encode(record)) {
        return false;
    }
    const std::string_view body = sendByte_.bytes();
    // Only the low byte of the sum is sent: summing in bytes lets the loop run in vector lanes.
    std::uint8_t sum = 0;
    for (const char c : body) {
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    }
    // bit::_xor of two numbers below 2^32 is their plain XOR, and a body is shorter than 2^15.
    const std::uint32_t check = static_cast<std::uint32_t>(body.size()) ^ LENGTH_CHECK_MASK;
    sendPack_.clear();
    sendPack_.reserve(kHeaderSize + body.size());
    sendPack_.writeShort(static_cast<std::int16_t>(body.size()));
    sendPack_.writeUShort(static_cast<std::uint16_t>(check & 0xFFFFu));
    sendPack_.writeByte(0);
    sendPack_.writeByte(sum);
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

void PacketCodec::logUnknown(std::int16_t number) const {
    const std::string* name = schema_.name(number);
    platform::Log::info("Unknown packet!" + (name != nullptr ? *name : std::to_string(number)));
}

std::optional<qor::Value> PacketCodec::unPackPacket(platform::ByteBuffer& body) const {
    body.rewind();
    const std::optional<std::int16_t> number = body.readShort();
    if (!number) {
        return std::nullopt;
    }
    const PacketDefine::Message* message = schema_.message(*number);
    if (message == nullptr) {
        logUnknown(*number);
        return std::nullopt;
    }
    const std::string& name = message->name.asText();
    const bool verbose = app::DEBUG >= 3;
    if (verbose) {
        platform::Log::verbose("recv opcode " + std::to_string(*number) + " " + name);
    }
    body.rewind();
    BodyDecoder decoder(schema_, body.bytes(), fieldValues_);
    qor::Value record = decoder.record(*message->fields, *message->keys, 1);
    body.skip(decoder.consumed());
    if (decoder.failed()) {
        platform::Log::error("!!!!!!!PACKET ERROR:" + std::string(decoder.error()) + ", " + name +
                             " of " + std::to_string(body.length()) + " bytes dropped");
        return std::nullopt;
    }
    if (verbose) {
        platform::Log::verbose("decoded " + name + ": " + dump(record, 4));
    }
    return record;
}

}  // namespace qorFW
