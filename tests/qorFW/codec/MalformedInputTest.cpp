// Frames and records the codec must refuse, each with the exact reaction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Bytes.h"
#include "TestSchema.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LogCapture.h"

using codec_test::fromHex;
using codec_test::toHex;
using qor::Value;
using qorFW::PacketCodec;
using qorFW::PacketDefine;

namespace {

// Node and t_tree nest through a repeated field, so a message can be made as deep as a test wants.
// The type Missing is defined nowhere, which gives t_odd a field that cannot be resolved. The
// numbers 300 and 301 appear in the bodies below as 01 2C and 01 2D.
constexpr std::string_view kTreeSchema = R"({
  "packetDefine": {
    "Node": [{"name": "opcode", "option": "required", "type": "short"},
             {"name": "kids_", "option": "repeated", "type": "Node"}],
    "t_tree": [{"name": "opcode", "option": "required", "type": "short"},
               {"name": "kids_", "option": "repeated", "type": "Node"}],
    "t_odd": [{"name": "opcode", "option": "required", "type": "short"},
              {"name": "what_", "option": "required", "type": "Missing"},
              {"name": "v_", "option": "required", "type": "int"}]
  },
  "opcodeDefine": {"t_tree": 300, "t_odd": 301}
})";

// A header for a body of the given length; the checks are not read by the receiver.
std::string header(int length) {
    std::string h = fromHex("00 00 00 00 00 00");
    // The length takes the first two bytes, high byte first: a body of 300 bytes gives 01 2C.
    h[0] = static_cast<char>((length >> 8) & 0xFF);
    h[1] = static_cast<char>(length & 0xFF);
    return h;
}

// Puts a matching header before the body, so that only the body can be at fault.
std::string frameOf(std::string_view hexBody) {
    const std::string body = fromHex(hexBody);
    return header(static_cast<int>(body.size())) + body;
}

// A t_tree message whose records nest `levels` deep, the message itself being level 1.
std::string treeBody(int levels) {
    std::string hex = "01 2C";
    for (int level = 2; level <= levels; ++level) {
        // Each level adds a list count of 1 and the nested record's opcode, 03 E7 (999). The
        // closing 00 00 is the empty list of the deepest record, so treeBody(2) is 01 2C 00 01 03
        // E7 00 00.
        hex += " 00 01 03 E7";
    }
    return hex + " 00 00";
}

// Builds the same tree as treeBody from the inside out, for levels of 2 or more. With 3, the leaf
// is level 3, the loop wraps it once as level 2, and the message around it is level 1. The inner
// records carry no opcode of their own; the codec writes it.
Value treeRecord(int levels) {
    Value leaf = Value::record({{"kids_", Value::table()}});
    for (int level = levels - 1; level >= 2; --level) {
        leaf = Value::record({{"kids_", Value::array({leaf})}});
    }
    return Value::record({{"opcode", "t_tree"}, {"kids_", Value::array({leaf})}});
}

class MalformedInput : public ::testing::Test {
  protected:
    // The codec member is built before this fills the schema, so the codec has to work on this
    // schema object and not on an earlier copy.
    void SetUp() override {
        ASSERT_TRUE(schema.load(codec_test::kTestSchema));
        ASSERT_TRUE(schema.merge(kTreeSchema));
    }

    // Stores dumps instead of values, so a test can compare whole messages as text.
    PacketCodec::Recv receive(std::string_view bytes) {
        return codec.onRecv_(bytes,
                             [&](const Value& r) { got.push_back(PacketCodec::dump(r, 2)); });
    }

    testing_support::LogCapture log;
    PacketDefine schema;
    PacketCodec codec{schema};
    std::vector<std::string> got;
    // Opcode 01 01 is t_int, and 00 00 00 2A is 42. Placed after a bad frame, it shows whether the
    // receiver still finds the next frame's start.
    const std::string good = frameOf("01 01 00 00 00 2A");
    const std::string goodDump = R"({opcode = "t_int", v_ = 42})";
};

TEST_F(MalformedInput, NegativeBodyLengthBreaksTheStream) {
    // The length 80 00 is read as a signed 16-bit number, -32768. It gives no place where the next
    // frame could begin, so the good frame behind it is not delivered either.
    const std::string bytes = fromHex("80 00 00 00 00 00") + good;
    EXPECT_EQ(receive(bytes), PacketCodec::Recv::Broken);
    EXPECT_TRUE(got.empty());
    // No partial frame may be left over, or the next call would join new bytes to old ones.
    EXPECT_FALSE(codec.reassembling());
    EXPECT_TRUE(log.contains("frame length -32768"));
    // A new connection's stream starts afresh.
    EXPECT_EQ(receive(good), PacketCodec::Recv::Ok);
    EXPECT_EQ(got, std::vector<std::string>{goodDump});
}

struct DropCase {
    const char* what;
    const char* body;
    const char* error;
};

// The frame lengths are right in all these cases, so the receiver can skip the bad body, report Ok
// and deliver the good frame that follows.
TEST_F(MalformedInput, BadBodyDropsOnlyItsFrame) {
    // The error texts are fragments looked for in the log. In the second case the text claims 9
    // bytes and has 2; FF FF is a length of -1; the list count 01 00 is 256 with only six bytes
    // behind it. Floats travel as text with a length, so they fail the same way as strings.
    const DropCase cases[] = {
        {"body shorter than its fields", "01 01 00 00 00", "body shorter than its fields"},
        {"string length past the body", "01 02 00 09 61 62", "text length outside the body"},
        {"negative string length", "01 02 FF FF 61", "text length outside the body"},
        {"float length past the body", "01 03 00 08 32 2E", "text length outside the body"},
        {"list count past the body", "01 07 01 00 03 E7 00 00 00 01",
         "list count outside the body"},
        {"list element cut short", "01 07 00 02 03 E7 00 00 00 01 03 E7", "body shorter"},
        {"nested record cut short", "01 06 03 E7 00 00", "body shorter than its fields"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, so its messages and log lines cannot satisfy this
        // one.
        got.clear();
        log.clear();
        EXPECT_EQ(receive(frameOf(c.body) + good), PacketCodec::Recv::Ok) << c.what;
        EXPECT_EQ(got, std::vector<std::string>{goodDump}) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what;
        EXPECT_TRUE(log.contains("dropped")) << c.what;
    }
}

// Tests both sides of the limit; the message itself counts as level 1.
TEST_F(MalformedInput, ThirtyTwoLevelsDecodeAndThirtyThreeAreDropped) {
    EXPECT_EQ(receive(frameOf(treeBody(32))), PacketCodec::Recv::Ok);
    EXPECT_EQ(got.size(), 1u);
    got.clear();
    EXPECT_EQ(receive(frameOf(treeBody(33)) + good), PacketCodec::Recv::Ok);
    EXPECT_EQ(got, std::vector<std::string>{goodDump});
    EXPECT_TRUE(log.contains("nested deeper than 32 levels"));
}

TEST_F(MalformedInput, ThirtyThreeLevelsAreRefusedAtSending) {
    ASSERT_TRUE(codec.PackPacket(treeRecord(32)));
    // sendByte holds the body without the header. Passing the expected text through fromHex and
    // toHex gives both sides the same spelling.
    EXPECT_EQ(toHex(codec.sendByte().bytes()), toHex(fromHex(treeBody(32))));
    EXPECT_FALSE(codec.PackPacket(treeRecord(33)));
    EXPECT_TRUE(log.contains("nested deeper than 32 levels"));
}

TEST_F(MalformedInput, RecordThatHoldsItselfIsRefusedAtSending) {
    Value node = Value::record({{"kids_", Value::table()}});
    // The node is now an element of its own list, so following it never reaches an end and the
    // codec has to stop by itself.
    node["kids_"].value().push(node);
    EXPECT_FALSE(
        codec.PackPacket(Value::record({{"opcode", "t_tree"}, {"kids_", Value::array({node})}})));
    // Takes the node out of its own list again, ending the cycle before the values are destroyed.
    node["kids_"].value().clear();
}

// The unresolved field takes no bytes when read: after 01 2D the next four bytes already belong to
// v_, giving 5. Receiving goes on without what_, while sending such a message is refused.
TEST_F(MalformedInput, UnknownNestedTypeLeavesTheFieldEmpty) {
    EXPECT_EQ(receive(frameOf("01 2D 00 00 00 05")), PacketCodec::Recv::Ok);
    EXPECT_EQ(got, std::vector<std::string>{R"({opcode = "t_odd", v_ = 5})"});
    EXPECT_TRUE(log.contains("!!!!!!!PACKET ERROR:no define structure:Missing"));
    EXPECT_FALSE(codec.PackPacket(Value::record({{"opcode", "t_odd"}})));
}

TEST_F(MalformedInput, HandlerThatThrowsIsLoggedAndTheNextFrameDelivered) {
    int calls = 0;
    // The first call throws on v_ = 1. The exception must not leave onRecv_, or the good frame in
    // the same buffer would be lost.
    const auto result = codec.onRecv_(frameOf("01 01 00 00 00 01") + good, [&](const Value& r) {
        if (++calls == 1) {
            throw std::runtime_error("handler broke");
        }
        got.push_back(PacketCodec::dump(r, 2));
    });
    EXPECT_EQ(result, PacketCodec::Recv::Ok);
    EXPECT_EQ(got, std::vector<std::string>{goodDump});
    EXPECT_TRUE(log.contains("There are Error to handler socket msg"));
    EXPECT_TRUE(log.contains("handler broke"));
    EXPECT_TRUE(log.contains(R"(v_ = 1)"));
}

TEST_F(MalformedInput, RecordsThatCannotBeSentAreRefused) {
    struct Case {
        const char* what;
        Value record;
        const char* error;
    };
    // 32767 is the largest value of a signed 16-bit length, so 32768 characters or elements are
    // one too many. Inner is a known record, but has no number and so cannot be sent as a message.
    const Case cases[] = {
        {"no opcode", Value::record({{"v_", 1}}), "Unknown packet!encoding:nil"},
        {"unknown name", Value::record({{"opcode", "t_nothing"}}),
         "Unknown packet!encoding:t_nothing"},
        {"record without a number", Value::record({{"opcode", "Inner"}}),
         "!!!!!!!PACKET ERROR:no define opcode:"},
        {"text too long", Value::record({{"opcode", "t_string"}, {"s_", std::string(32768, 'x')}}),
         "text too long"},
        {"list too long",
         Value::record({{"opcode", "t_list"},
                        {"list_",
                         [] {
                             Value list = Value::table();
                             for (int i = 0; i < 32768; ++i) {
                                 list.push(Value::table());
                             }
                             return list;
                         }()}}),
         "list too long"},
        {"body too long",
         Value::record({{"opcode", "t_list"},
                        {"list_",
                         [] {
                             Value list = Value::table();
                             // The count of 6000 fits its field, but at six bytes an element the
                             // list needs 36000 bytes, more than a body may hold.
                             for (int i = 0; i < 6000; ++i) {
                                 list.push(Value::table());
                             }
                             return list;
                         }()}}),
         "body too long"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(codec.PackPacket(c.record)) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what << "\n" << log.text();
    }
    // The longest string that fits its length field still goes.
    EXPECT_TRUE(
        codec.PackPacket(Value::record({{"opcode", "t_string"}, {"s_", std::string(32763, 'x')}})));
    // Two bytes of opcode, two of text length and 32763 of text make a body of exactly 32767; the
    // header adds 6.
    EXPECT_EQ(codec.sendPack().length(), 6u + 32767u);
}

TEST_F(MalformedInput, DumpsMaskSecretFields) {
    const Value record = Value::record({{"opcode", "t_secret"},
                                        {"ply_ticket_", "TICKET123"},
                                        {"password_", "654321"},
                                        {"mobile_", "13800000000"},
                                        {"identify_card_", "110101199001011234"},
                                        {"ply_guid_", 77}});
    // The send is refused, and whatever the refusal logs must not contain the values of the masked
    // fields.
    EXPECT_FALSE(codec.PackPacket(record));
    const std::string text = log.text();
    for (const char* secret : {"TICKET123", "654321", "13800000000", "110101199001011234"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(PacketCodec::dump(record, 2),
              R"({opcode = "t_secret", ply_ticket_ = "***", password_ = "***", )"
              R"(mobile_ = "***", identify_card_ = "***", ply_guid_ = 77})");
}

// The key name_ is too common to be masked everywhere, so this message is recognised by its opcode
// and loses all its other fields in the dump. That also holds when it sits inside another table,
// as under sent here.
TEST_F(MalformedInput, TheIdentityRequestIsDumpedWithoutItsFieldsWhileOtherNamesStay) {
    const Value identity = Value::record({{"opcode", "pt_cl_valid_identify_info_req"},
                                          {"identify_card_", "110101199001011234"},
                                          {"name_", "张三"}});
    EXPECT_EQ(PacketCodec::dump(Value::record({{"sent", identity}}), 3),
              R"({sent = {opcode = "pt_cl_valid_identify_info_req", ***}})");
    const Value other = Value::record({{"opcode", "pt_lc_item_config_not"}, {"name_", "喇叭"}});
    EXPECT_EQ(PacketCodec::dump(other, 2), R"({opcode = "pt_lc_item_config_not", name_ = "喇叭"})");
}

}  // namespace
