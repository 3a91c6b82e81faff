// Every message of the lobby schema, with a value in every field, comes back as it went out.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ByteBuffer.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"

using qor::Value;
using qorFW::FieldDefine;
using qorFW::FieldType;
using qorFW::PacketCodec;
using qorFW::PacketDefine;

namespace {

// Values that use each type's range: negative and beyond 32 bits where the type allows.
class Filler {
  public:
    // Sets the keys in schema order, which sameValue later relies on. A repeated field gets two
    // elements with different counter values, so a lost or swapped element shows. A schema whose
    // repeated field leads back to its own record would make this recursion endless, since no list
    // is left empty.
    Value record(const qorFW::RecordDefine& fields, const Value& opcode, int level) {
        Value out = Value::table();
        for (const auto& field : fields) {
            if (field.isOpcode) {
                out.set(field.key, opcode);
            } else if (field.opt == qorFW::FieldOption::Repeated) {
                out.set(field.key, Value::array({one(field, level), one(field, level)}));
            } else {
                out.set(field.key, one(field, level));
            }
        }
        return out;
    }

  private:
    // Raises the counter before each value, so neighbouring fields of one type differ and a mix-up
    // between them is noticed.
    Value one(const FieldDefine& field, int level) {
        ++n_;
        switch (field.kind) {
            case FieldType::Short:
                return Value(-static_cast<int>(n_));
            case FieldType::UShort:
                // Above the signed 16-bit range; it fits 16 unsigned bits while n_ is at most
                // 5535. The counter is not reset between messages.
                return Value(60000 + n_);
            case FieldType::Int:
                return Value(-100000 - n_);
            case FieldType::UInt:
                return Value(4000000000LL + n_);
            case FieldType::Byte:
                // The remainder keeps this within 200 to 249, above what a signed byte holds.
                return Value(200 + n_ % 50);
            case FieldType::Char:
                return Value(-static_cast<int>(n_ % 100));
            case FieldType::Guid:
                return Value(1099511627776LL + n_);
            case FieldType::Int64:
                return Value(-8589934592LL - n_);
            case FieldType::String:
                // The non-ASCII characters make the byte length differ from the character count.
                return Value(field.name + "文本" + std::to_string(n_));
            case FieldType::Float:
                // A quarter is exact in binary, so the result can be compared without a tolerance.
                return Value(n_ + 0.25);
            case FieldType::Record:
                return record(*field.record, Value(PacketDefine::kNestedOpcode), level + 1);
            case FieldType::Unknown:
                break;
        }
        return Value();
    }

    long n_ = 0;
};

// Same kinds and values all the way down, keys in the same order.
bool sameValue(const Value& a, const Value& b) {
    // Anything but a pair of tables is compared by kind as well as by value, so a number that
    // returns as text does not pass.
    if (!a.isTable() || !b.isTable()) {
        return a.kind() == b.kind() && a == b;
    }
    const auto left = a.entries();
    const auto right = b.entries();
    // Equal sizes also keep right[i] within range below.
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (!(left[i].first == right[i].first) || !sameValue(left[i].second, right[i].second)) {
            return false;
        }
    }
    return true;
}

TEST(LobbyRoundTrip, EveryMessageWithEveryField) {
    PacketDefine schema;
    ASSERT_TRUE(schema.reload());
    PacketCodec codec(schema);
    Filler filler;
    // Without this, an empty schema would pass the loop with nothing tested.
    ASSERT_GT(schema.opcodeDefine().size(), 100u);
    for (const auto& [name, number] : schema.opcodeDefine()) {
        const Value sent = filler.record(*schema.record(name), Value(name), 1);
        ASSERT_TRUE(codec.PackPacket(sent)) << name;
        std::vector<Value> got;
        // The framed bytes go straight back into the same codec. Exactly one record per round also
        // shows that sendPack holds only the latest message.
        ASSERT_EQ(
            codec.onRecv_(codec.sendPack().bytes(), [&](const Value& r) { got.push_back(r); }),
            PacketCodec::Recv::Ok);
        ASSERT_EQ(got.size(), 1u) << name;
        EXPECT_TRUE(sameValue(got[0], sent)) << name << "\n"
                                             << PacketCodec::dump(got[0], 10) << "\n"
                                             << PacketCodec::dump(sent, 10);
    }
}

}  // namespace
