#include "platform/core/ByteBuffer.h"

#include <gtest/gtest.h>

#include "Bytes.h"

using codec_test::fromHex;
using codec_test::toHex;
using platform::ByteBuffer;

TEST(ByteBuffer, WritesBigEndian) {
    ByteBuffer b;
    b.writeShort(-2);
    b.writeUShort(0xABCD);
    b.writeInt(-16909061);
    b.writeUInt(0x01020304u);
    b.writeByte(0xFE);
    b.writeChar(-1);
    b.append("hi");
    EXPECT_EQ(toHex(b.bytes()), "FF FE AB CD FE FD FC FB 01 02 03 04 FE FF 68 69");
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.available(), 16u);
}

TEST(ByteBuffer, ReadsMoveThePositionAndStopAtTheEnd) {
    ByteBuffer b(fromHex("FF FE 80 00 00 01 C8 41 42"));
    EXPECT_EQ(b.readShort(), -2);
    EXPECT_EQ(b.readInt(), static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(b.readChar(), -56);
    EXPECT_EQ(b.readUInt(), std::nullopt);
    EXPECT_EQ(b.position(), 7u);
    EXPECT_EQ(b.readBytes(3), std::nullopt);
    EXPECT_EQ(b.readBytes(2), "AB");
    EXPECT_EQ(b.readByte(), std::nullopt);
    EXPECT_FALSE(b.skip(1));
    b.rewind();
    EXPECT_EQ(b.readUShort(), 0xFFFE);
    EXPECT_EQ(b.readUByte(), 0x80);
}

TEST(ByteBuffer, AppendKeepsThePositionAndDiscardDropsWhatWasRead) {
    ByteBuffer b(fromHex("01 02 03"));
    EXPECT_TRUE(b.skip(2));
    b.append(fromHex("04"));
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(b.available(), 2u);
    b.discardRead();
    EXPECT_EQ(toHex(b.bytes()), "03 04");
    EXPECT_EQ(b.position(), 0u);
    b.clear();
    EXPECT_EQ(b.length(), 0u);
}

TEST(ByteBuffer, HexDumpSixteenBytesALine) {
    ByteBuffer b(std::string(17, '\x0A'));
    EXPECT_EQ(b.hexDump(), "0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A\n0A");
}
