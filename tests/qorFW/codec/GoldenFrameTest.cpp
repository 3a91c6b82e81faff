// Frames written by hand from the wire tables, so that a fault shared by the encoder and the
// decoder cannot pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "TestSchema.h"
#include "platform/core/ByteBuffer.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LogCapture.h"

using codec_test::fromHex;
using codec_test::toHex;
using qor::Value;
using qorFW::PacketCodec;
using qorFW::PacketDefine;

namespace {

class GoldenFrame : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(schema.load(codec_test::kTestSchema)); }

    std::string body(const Value& record) {
        EXPECT_TRUE(codec.PackPacket(record));
        return toHex(codec.sendByte().bytes());
    }
    Value decode(std::string_view hex) {
        platform::ByteBuffer buffer(fromHex(hex));
        auto record = codec.unPackPacket(buffer);
        EXPECT_TRUE(record.has_value());
        return record.value_or(Value());
    }

    PacketDefine schema;
    PacketCodec codec{schema};
};

struct BodyCase {
    const char* what;
    Value record;
    const char* hex;
};

TEST_F(GoldenFrame, BodiesOfEachWireType) {
    const BodyCase cases[] = {
        {"absent int", Value::record({{"opcode", "t_int"}}), "01 01 00 00 00 00"},
        {"negative int", Value::record({{"opcode", "t_int"}, {"v_", -2}}), "01 01 FF FF FF FE"},
        {"absent string", Value::record({{"opcode", "t_string"}}), "01 02 00 00"},
        {"string", Value::record({{"opcode", "t_string"}, {"s_", "ab"}}), "01 02 00 02 61 62"},
        {"float 2", Value::record({{"opcode", "t_float"}, {"f_", 2}}),
         "01 03 00 08 32 2E 30 30 30 30 30 30"},
        {"float 1.5", Value::record({{"opcode", "t_float"}, {"f_", 1.5}}),
         "01 03 00 08 31 2E 35 30 30 30 30 30"},
        {"absent float", Value::record({{"opcode", "t_float"}}),
         "01 03 00 08 30 2E 30 30 30 30 30 30"},
        {"guid -1", Value::record({{"opcode", "t_guid"}, {"g_", -1}}),
         "01 04 FF FF FF FF FF FF FF FF"},
        {"int64 2^32", Value::record({{"opcode", "t_int64"}, {"x_", 4294967296LL}}),
         "01 05 00 00 00 01 00 00 00 00"},
        {"int64 2^32 - 1", Value::record({{"opcode", "t_int64"}, {"x_", 4294967295LL}}),
         "01 05 00 00 00 00 FF FF FF FF"},
        {"nested without opcode",
         Value::record({{"opcode", "t_nested"}, {"inner_", Value::record({{"v_", 7}})}}),
         "01 06 03 E7 00 00 00 07"},
        {"nested naming a message",
         Value::record(
             {{"opcode", "t_nested"}, {"inner_", Value::record({{"opcode", "t_int"}, {"v_", 7}})}}),
         "01 06 01 01 00 00 00 07"},
        {"absent nested", Value::record({{"opcode", "t_nested"}}), "01 06 03 E7 00 00 00 00"},
        {"empty list", Value::record({{"opcode", "t_list"}, {"list_", Value::table()}}),
         "01 07 00 00"},
        {"list of two",
         Value::record(
             {{"opcode", "t_list"},
              {"list_", Value::array({Value::record({{"v_", 1}}), Value::record({{"v_", 2}})})}}),
         "01 07 00 02 03 E7 00 00 00 01 03 E7 00 00 00 02"},
        {"small types",
         Value::record({{"opcode", "t_small"},
                        {"u_", 65535},
                        {"w_", 4294967295LL},
                        {"b_", 200},
                        {"c_", -3},
                        {"skip_", 9}}),
         "01 08 FF FF FF FF FF FF C8 FD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(body(c.record), c.hex) << c.what;
    }
}

TEST_F(GoldenFrame, HeaderOfAKnownBody) {
    ASSERT_TRUE(codec.PackPacket(Value::record({{"opcode", "t_int"}, {"v_", 5}})));
    // bodyLength 6, lengthCheck 6 XOR mask, reserved 0, bodySum 01 + 01 + 05.
    const int check = 6 ^ qorFW::LENGTH_CHECK_MASK;
    std::string header;
    header.push_back(0);
    header.push_back(6);
    header.push_back(static_cast<char>(check >> 8));
    header.push_back(static_cast<char>(check & 0xFF));
    header.push_back(0);
    header.push_back(7);
    EXPECT_EQ(toHex(codec.sendPack().bytes()), toHex(header) + " 01 01 00 00 00 05");
}

TEST_F(GoldenFrame, BodySumWrapsAt256) {
    ASSERT_TRUE(codec.PackPacket(Value::record({{"opcode", "t_int"}, {"v_", -1}})));
    // 01 + 01 + 4 x FF = 1022, which is 0xFE modulo 256.
    EXPECT_EQ(toHex(codec.sendPack().bytes().substr(5, 1)), "FE");
}

TEST_F(GoldenFrame, DecodesEachWireType) {
    EXPECT_EQ(decode("01 01 FF FF FF FE")["v_"].asInteger(), -2);
    EXPECT_EQ(decode("01 01 FF FF FF FE")["opcode"].asText(), "t_int");
    EXPECT_EQ(decode("01 02 00 02 61 62")["s_"].asText(), "ab");
    EXPECT_EQ(decode("01 03 00 08 32 2E 30 30 30 30 30 30")["f_"].asNumber(), 2.0);
    EXPECT_EQ(decode("01 04 FF FF FF FF FF FF FF FF")["g_"].asInteger(), -1);
    EXPECT_EQ(decode("01 05 00 00 00 01 00 00 00 00")["x_"].asInteger(), 4294967296LL);
    EXPECT_EQ(decode("01 05 00 00 00 00 FF FF FF FF")["x_"].asInteger(), 4294967295LL);

    const Value nested = decode("01 06 03 E7 00 00 00 07");
    EXPECT_EQ(nested["inner_"]["opcode"], Value(999));
    EXPECT_EQ(nested["inner_"]["v_"].asInteger(), 7);

    const Value list = decode("01 07 00 00");
    ASSERT_TRUE(list["list_"].isTable());
    EXPECT_TRUE(list["list_"].empty());

    const Value small = decode("01 08 FF FF FF FF FF FF C8 FD");
    EXPECT_EQ(small["u_"].asInteger(), 65535);
    EXPECT_EQ(small["w_"].asInteger(), 4294967295LL);
    EXPECT_EQ(small["b_"].asInteger(), 200);
    EXPECT_EQ(small["c_"].asInteger(), -3);
    EXPECT_FALSE(small.has("skip_"));
}

TEST_F(GoldenFrame, DecodedNestedRecordGoesOutAgainWith999) {
    const Value record = decode("01 06 03 E7 00 00 00 07");
    EXPECT_EQ(body(record), "01 06 03 E7 00 00 00 07");
}

TEST_F(GoldenFrame, FloatsAreWrittenAsPrintfFixedText) {
    // Exact halves of the sixth decimal, signs, the edges of 64-bit scaling, and numbers past it.
    const double numbers[] = {0.0,
                              -0.0,
                              1.0 / 3,
                              -2.5,
                              0x1p-21,
                              3 * 0x1p-21,
                              -0x1p-21,
                              -1e-9,
                              4.9e-324,
                              0.1234565,
                              1e6 / 7,
                              18446744073709.55,
                              18446744073709.56,
                              9007199254740993.0,
                              9223372036854775807.0,
                              1e19,
                              -1e300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double n : numbers) {
        char expected[400];
        const int size = std::snprintf(expected, sizeof expected, "%f", n);
        ASSERT_TRUE(codec.PackPacket(Value::record({{"opcode", "t_float"}, {"f_", n}})));
        const std::string_view body = codec.sendByte().bytes();
        EXPECT_EQ(body.substr(4), std::string_view(expected, static_cast<std::size_t>(size)))
            << expected;
        EXPECT_EQ(toHex(body.substr(2, 2)),
                  toHex(std::string{static_cast<char>(size >> 8), static_cast<char>(size & 0xFF)}));
    }
}

TEST_F(GoldenFrame, FloatTextsAreReadAsTheNumbersTheyHold) {
    // The fixed form with six decimals, the bytes just outside the digits in each of its places,
    // and the forms that take the general reading.
    const struct {
        const char* text;
        Value number;
    } cases[] = {
        {"2.000000", 2.0},
        {"-2.500000", -2.5},
        {"1000000.000000", 1e6},
        {"0.123457", 0.123457},
        {"142857.142857", 142857.142857},
        {"9007199254740993.000000", 9007199254740992.0},
        {"/.000000", Value()},
        {"1.00000/", Value()},
        {"1.:00000", Value()},
        {"1.0000:0", Value()},
        {"1.00000\xff", Value()},
        {"1,000000", Value()},
        {"0.1234565", 0.1234565},
        {"12.5", 12.5},
        {".500000", 0.5},
        {"-.500000", -0.5},
        {"1e3", 1000},
        {" 3.000000", 3.0},
        {"", Value()},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const std::string length{static_cast<char>(text.size() >> 8),
                                 static_cast<char>(text.size() & 0xFF)};
        const Value record = decode("01 03 " + toHex(length + text));
        EXPECT_EQ(record["f_"], c.number) << c.text;
    }
}

TEST_F(GoldenFrame, FloatThatIsNoNumberLeavesTheFieldEmpty) {
    const Value record = decode("01 03 00 03 61 62 63");
    EXPECT_EQ(record["opcode"].asText(), "t_float");
    EXPECT_FALSE(record.has("f_"));
}

TEST_F(GoldenFrame, AFieldNamedTwiceKeepsItsFirstPlaceAndItsLastValue) {
    ASSERT_TRUE(schema.merge(R"({
      "packetDefine": {
        "t_twice": [{"name": "opcode", "option": "required", "type": "short"},
                    {"name": "v_", "option": "required", "type": "int"},
                    {"name": "s_", "option": "required", "type": "string"},
                    {"name": "v_", "option": "required", "type": "int"}],
        "t_gone": [{"name": "opcode", "option": "required", "type": "short"},
                   {"name": "v_", "option": "required", "type": "int"},
                   {"name": "v_", "option": "required", "type": "Missing"}]
      },
      "opcodeDefine": {"t_twice": 265, "t_gone": 266}
    })"));
    const Value twice = decode("01 09 00 00 00 01 00 01 61 00 00 00 02");
    EXPECT_EQ(twice["v_"], Value(2));
    std::string keys;
    twice.forEach([&](const Value& k, const Value&) { keys += k.toText() + ","; });
    EXPECT_EQ(keys, "opcode,v_,s_,");
    // A type the schema lacks reads as nothing, which takes the earlier value away.
    EXPECT_FALSE(decode("01 0A 00 00 00 05").has("v_"));
}

TEST_F(GoldenFrame, GuidBeyondExactIntegersIsDecodedWithAnErrorLine) {
    testing_support::LogCapture log;
    // 2^53 = 9007199254740992.
    EXPECT_EQ(decode("01 04 00 20 00 00 00 00 00 00")["g_"].asInteger(), 9007199254740992LL);
    EXPECT_TRUE(log.contains("9007199254740992"));
    EXPECT_TRUE(log.contains("not exact"));
}

TEST_F(GoldenFrame, NumbersGivenAsTextAreWrittenAsNumbers) {
    EXPECT_EQ(body(Value::record({{"opcode", "t_int"}, {"v_", "258"}})), "01 01 00 00 01 02");
    EXPECT_EQ(body(Value::record({{"opcode", "t_string"}, {"s_", 12}})), "01 02 00 02 31 32");
}

}  // namespace
