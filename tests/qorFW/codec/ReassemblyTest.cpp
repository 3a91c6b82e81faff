// The receive side cut into every chunking: frames split anywhere, several frames in one chunk.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Bytes.h"
#include "TestSchema.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LogCapture.h"

using codec_test::fromHex;
using qor::Value;
using qorFW::PacketCodec;
using qorFW::PacketDefine;

namespace {

// The schema must be loaded before the stream is built, because frame() encodes with it; the fatal
// ASSERT in SetUp keeps the test body from running on a stream that was never built.
class Reassembly : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(schema.load(codec_test::kTestSchema));
        stream = buildStream();
    }

    // The bytes are copied into a string of their own, so the frame outlives the local encoder.
    // EXPECT is used since a fatal ASSERT cannot stand in a function that returns a value.
    std::string frame(const Value& record) {
        PacketCodec encoder(schema);
        EXPECT_TRUE(encoder.PackPacket(record));
        return std::string(encoder.sendPack().bytes());
    }

    // Eight frames: five messages, a frame of body length 0, a one-byte frame and an unknown
    // message number; the seventh has a wrong length check and body sum.
    std::string buildStream() {
        std::string s;
        s += frame(Value::record({{"opcode", "t_int"}, {"v_", 1}}));
        s += fromHex("00 00 6A 5C 00 00");
        s += frame(Value::record({{"opcode", "t_string"}, {"s_", "hello"}}));
        // The body begins at byte 6, after a two-byte length at the front: length 1, then the
        // single body byte 05, which is too short to hold a two-byte message number.
        s += fromHex("00 01 00 00 00 05 05");
        // Length 4 and a body starting 70 00, so the message number is 0x7000 = 28672, the number
        // that WholeStreamInOneChunk looks for in the log.
        s += fromHex("00 04 00 00 00 00 70 00 00 01");
        s += frame(Value::record(
            {{"opcode", "t_list"},
             {"list_", Value::array({Value::record({{"v_", 3}}), Value::record({{"v_", 4}})})}}));
        // Body 01 01 00 00 00 07 is message 257, t_int, with v_ = 7. It stands in the expected
        // list, so a wrong check or sum must not cost the record.
        s += fromHex("00 06 12 34 00 99 01 01 00 00 00 07");
        s += frame(Value::record({{"opcode", "t_guid"}, {"g_", -1}}));
        return s;
    }

    // Feeds the stream in the given chunks and gives the dumps of the records delivered.
    std::vector<std::string> receive(const std::vector<std::size_t>& sizes) {
        // A new codec for each call keeps leftover bytes of one chunking out of the next.
        PacketCodec codec(schema);
        std::vector<std::string> got;
        std::size_t at = 0;
        for (const std::size_t size : sizes) {
            // substr shortens a size that runs past the end, and a size of 0 passes an empty
            // chunk, which must also give Ok.
            const auto result = codec.onRecv_(std::string_view(stream).substr(at, size),
                                              [&](const Value& r) { got.push_back(dump(r)); });
            EXPECT_EQ(result, PacketCodec::Recv::Ok);
            at += size;
        }
        // The sizes have to add up to the whole stream; otherwise a missing record could come from
        // the test's own cutting.
        EXPECT_EQ(at, stream.size());
        EXPECT_FALSE(codec.reassembling());
        return got;
    }

    static std::string dump(const Value& record) { return PacketCodec::dump(record, 4); }

    // Five records from eight frames: the empty, one-byte and unknown frames deliver nothing. The
    // list elements are built without an opcode and still show 999 after decoding.
    const std::vector<std::string> expected = {
        R"({opcode = "t_int", v_ = 1})",
        R"({opcode = "t_string", s_ = "hello"})",
        R"({opcode = "t_list", list_ = {1 = {opcode = 999, v_ = 3}, 2 = {opcode = 999, v_ = 4}}})",
        R"({opcode = "t_int", v_ = 7})",
        R"({opcode = "t_guid", g_ = -1})",
    };

    testing_support::LogCapture log;
    PacketDefine schema;
    std::string stream;
};

TEST_F(Reassembly, WholeStreamInOneChunk) {
    EXPECT_EQ(receive({stream.size()}), expected);
    EXPECT_TRUE(log.contains("Unknown packet!28672"));
}

// The first and last cuts, 0 and stream.size(), leave one chunk empty.
TEST_F(Reassembly, EverySplitPoint) {
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        EXPECT_EQ(receive({cut, stream.size() - cut}), expected) << "cut at " << cut;
    }
}

TEST_F(Reassembly, OneByteAtATime) {
    EXPECT_EQ(receive(std::vector<std::size_t>(stream.size(), 1)), expected);
}

TEST_F(Reassembly, RandomChunkings) {
    // A fixed seed gives the same generator sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20260101);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::size_t> sizes;
        std::size_t left = stream.size();
        while (left > 0) {
            // Sizes run from 0 to 20, so a chunk may be empty or cover more than a 12-byte t_int
            // frame; min() keeps the total exact.
            const std::size_t size =
                std::min(left, std::uniform_int_distribution<std::size_t>(0, 20)(random));
            sizes.push_back(size);
            left -= size;
        }
        EXPECT_EQ(receive(sizes), expected) << "round " << round;
    }
}

// The t_int frame has 12 bytes, 6 of header and 6 of body. Three bytes cut the header, eight leave
// the body 4 short, and the rest completes it.
TEST_F(Reassembly, HeaderSplitAfterThreeBytesWaitsForTheRest) {
    PacketCodec codec(schema);
    const std::string one = frame(Value::record({{"opcode", "t_int"}, {"v_", 9}}));
    int delivered = 0;
    const auto count = [&](const Value&) { ++delivered; };
    codec.onRecv_(std::string_view(one).substr(0, 3), count);
    EXPECT_TRUE(codec.reassembling());
    EXPECT_TRUE(log.contains("NOT RECV FULL PACKAGE HEAD!"));
    codec.onRecv_(std::string_view(one).substr(3, 5), count);
    EXPECT_TRUE(log.contains("NOT RECV FULL PACKAGE------------"));
    EXPECT_EQ(delivered, 0);
    codec.onRecv_(std::string_view(one).substr(8), count);
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(codec.reassembling());
}

// If the 8 old bytes stayed, the first 4 bytes of the new frame would fill up the old body and
// deliver a wrong v_.
TEST_F(Reassembly, DroppedReassemblyNeverCompletesTheCutFrame) {
    PacketCodec codec(schema);
    const std::string one = frame(Value::record({{"opcode", "t_int"}, {"v_", 9}}));
    std::vector<std::string> got;
    const auto keep = [&](const Value& r) { got.push_back(dump(r)); };
    codec.onRecv_(std::string_view(one).substr(0, 8), keep);
    codec.dropReassembly();
    codec.onRecv_(one, keep);
    EXPECT_EQ(got, std::vector<std::string>{R"({opcode = "t_int", v_ = 9})"});
}

// All eight frames arrive in one chunk, so the four further records are at hand when the first
// callback drops them; a count of 1 shows that the loop notices.
TEST_F(Reassembly, DeliveryThatDropsTheReassemblyStopsTheLoop) {
    PacketCodec codec(schema);
    int delivered = 0;
    codec.onRecv_(stream, [&](const Value&) {
        ++delivered;
        codec.dropReassembly();
    });
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(codec.reassembling());
}

// The callback destroys the codec while its onRecv_ is still on the stack, so the loop must not
// touch a member once the callback has returned.
TEST_F(Reassembly, DeliveryThatDestroysTheCodecStopsTheLoop) {
    auto codec = std::make_unique<PacketCodec>(schema);
    int delivered = 0;
    codec->onRecv_(stream, [&](const Value&) {
        ++delivered;
        codec.reset();
    });
    EXPECT_EQ(delivered, 1);
}

}  // namespace
