/*
 * Drives TcpSocket against a TcpPeer on the loopback address, all from one loop. The fixture puts
 * the peer's poll into the pump, so each wait names a condition and lets the pump run until it
 * holds. A test connects first, then waits for the peer to accept, and only then touches
 * `peer.latest()`. Reads, writes and flushes return at once, so partial progress is gathered over
 * several ticks, by `readUntil` or by a flush inside the wait. The last test needs no connection
 * and checks how error codes are sorted.
 */
#include "platform/net/TcpSocket.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>

#include "support/Pump.h"
#include "support/TcpPeer.h"
#include "support/TestClock.h"

using platform::TcpConnectState;
using platform::TcpErrorClass;
using platform::TcpReadStatus;
using platform::TcpSocket;
using testing_support::TcpPeer;

namespace {

// Multiplying by 31 runs through all 256 byte values before repeating, and `i / 1024` shifts the
// pattern by one per KiB. Byte 0 is 0 while byte 1024 is 1, so two neighbouring KiB blocks that
// swap places are noticed.
std::string patternOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 31 + i / 1024);
    }
    return bytes;
}

}  // namespace

class TcpSocketTest : public ::testing::Test {
  protected:
    TcpSocketTest() {
        pump.addPoller([this] { peer.poll(); });
    }

    // The wait ends on failure as well as on success, so the state is checked once more to tell
    // them apart. A refused connect therefore gives false without waiting any longer.
    bool connectTo(const std::string& host, const TcpPeer& to) {
        socket.connect(host, to.portText());
        return pump.until([&] { return socket.checkConnect() != TcpConnectState::Connecting; },
                          "the connect to end") &&
               socket.checkConnect() == TcpConnectState::Connected;
    }

    // The kernel can complete a connect before the peer has accepted it, so Connected alone does
    // not make `peer.latest()` usable. The count must be exactly 1, which limits this helper to
    // the first connection a test makes to `peer`.
    bool connected() {
        return connectTo("127.0.0.1", peer) &&
               pump.until([&] { return peer.connectionCount() == 1; }, "the peer to accept");
    }

    // Reads until `size` bytes came or the read reports something else than data.
    std::string readUntil(std::size_t size, TcpReadStatus* last = nullptr) {
        std::string got;
        TcpReadStatus status = TcpReadStatus::WouldBlock;
        pump.until(
            [&] {
                const auto result = socket.readAll();
                // Bytes are kept before the status is looked at, so data that comes together with
                // Closed is not lost.
                got += result.bytes;
                status = result.status;
                // More than `size` bytes may come back, as a read is not cut. If the wait fails,
                // its result is dropped and the caller sees it as a short string.
                return got.size() >= size ||
                       (status != TcpReadStatus::Data && status != TcpReadStatus::WouldBlock);
            },
            "bytes from the peer");
        if (last != nullptr) {
            *last = status;
        }
        return got;
    }

    // `pump` is built from `time`, so `time` has to be declared before it.
    testing_support::TestClock time;
    testing_support::Pump pump{time};
    TcpPeer peer;
    TcpSocket socket;
};

TEST_F(TcpSocketTest, ConnectsAndExchangesBytes) {
    EXPECT_FALSE(socket.isOpen());
    ASSERT_TRUE(connected());
    EXPECT_TRUE(socket.isOpen());
    EXPECT_EQ(socket.readAll().status, TcpReadStatus::WouldBlock);

    // The length is passed because the text holds a zero byte: without it the string would end
    // after "hel".
    ASSERT_TRUE(socket.write(std::string("hel\0lo", 6)));
    ASSERT_TRUE(pump.until([&] { return peer.latest().received().size() == 6; }, "the bytes"));
    EXPECT_EQ(peer.latest().received(), std::string("hel\0lo", 6));

    peer.latest().send("world");
    EXPECT_EQ(readUntil(5), "world");
}

TEST_F(TcpSocketTest, ResolvesANameWithoutBlockingTheLoop) {
    ASSERT_TRUE(connectTo("localhost", peer));
    ASSERT_TRUE(pump.until([&] { return peer.connectionCount() == 1; }, "the peer to accept"));
}

TEST_F(TcpSocketTest, PiecesSentAcrossTicksArriveInOrder) {
    ASSERT_TRUE(connected());
    const std::string frame = patternOf(100);
    peer.latest().sendSplit(frame, {1, 6, 7, 60});
    EXPECT_EQ(readUntil(frame.size()), frame);
}

TEST_F(TcpSocketTest, WritesMadeWhileConnectingGoOutOnceConnected) {
    socket.connect("127.0.0.1", peer.portText());
    ASSERT_TRUE(socket.write("early"));
    ASSERT_TRUE(pump.until(
        [&] {
            // The write above is accepted before there is a connection, so its bytes wait in the
            // socket and flush is tried on every tick. The count is tested first so that
            // `latest()` is not asked for while no connection exists.
            socket.flush();
            return peer.connectionCount() == 1 && peer.latest().received() == "early";
        },
        "the early bytes"));
}

TEST_F(TcpSocketTest, AConnectToAPortWithoutListenerIsRefused) {
    const TcpPeer refusing(TcpPeer::Kind::NoListener);
    EXPECT_FALSE(connectTo("127.0.0.1", refusing));
    EXPECT_EQ(socket.checkConnect(), TcpConnectState::Failed);
    EXPECT_EQ(socket.error().code, ECONNREFUSED);
    EXPECT_EQ(socket.error().kind, TcpErrorClass::Retry);
    EXPECT_FALSE(socket.error().message.empty());
    // A failed connect leaves the socket open until it is closed or connected again. Callers must
    // look at `checkConnect()`, not `isOpen()`, to learn whether bytes can flow.
    EXPECT_TRUE(socket.isOpen());
    EXPECT_EQ(socket.readAll().status, TcpReadStatus::NotConnected);
}

TEST_F(TcpSocketTest, MalformedAddressesFailAtOnceAndGiveUp) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "80"},
        {"bad host", "80"},
        {"127.0.0.1", "0"},
        {"127.0.0.1", "65536"},
        {"127.0.0.1", "http"},
        {"127.0.0.1", "-1"},
        {"127.0.0.1", ""},
        {"a/b", "80"},
    };
    for (const auto& [host, port] : cases) {
        // The pump does not run between connect and the check, so a bad address has to be reported
        // from within connect itself. Ports must be numbers from 1 to 65535: "65536" is one too
        // many and "0" one too few.
        socket.connect(host, port);
        EXPECT_EQ(socket.checkConnect(), TcpConnectState::Failed) << host << ":" << port;
        EXPECT_EQ(socket.error().code, EINVAL) << host << ":" << port;
        EXPECT_EQ(socket.error().kind, TcpErrorClass::GiveUp) << host << ":" << port;
    }
    // The same socket went through every failure above and must still be able to connect.
    ASSERT_TRUE(connectTo("127.0.0.1", peer));
}

TEST_F(TcpSocketTest, APeerThatClosesIsReportedWithItsLastBytes) {
    ASSERT_TRUE(connected());
    peer.latest().send("bye");
    pump.step();
    peer.latest().close();
    TcpReadStatus last = TcpReadStatus::Data;
    // Asking for 100 bytes when 3 were sent makes the read go on until the status changes, so both
    // the data and the close are seen.
    EXPECT_EQ(readUntil(100, &last), "bye");
    EXPECT_EQ(last, TcpReadStatus::Closed);
}

TEST_F(TcpSocketTest, APeerThatClosesAtOnceIsReportedAsClosed) {
    peer.closeOnAccept(true);
    ASSERT_TRUE(connected());
    TcpReadStatus last = TcpReadStatus::Data;
    EXPECT_EQ(readUntil(1, &last), "");
    EXPECT_EQ(last, TcpReadStatus::Closed);
}

TEST_F(TcpSocketTest, APeerThatClosesAfterSomeBytesTakesNoMore) {
    peer.closeAfterReceiving(4);
    ASSERT_TRUE(connected());
    // The peer takes 4 of these 8 bytes and closes, which leaves "efgh" unread on its side.
    ASSERT_TRUE(socket.write("abcdefgh"));
    ASSERT_TRUE(pump.until([&] { return peer.latest().isClosed(); }, "the peer to close"));
    EXPECT_EQ(peer.latest().received(), "abcd");
    TcpReadStatus last = TcpReadStatus::Data;
    readUntil(1, &last);
    // Unread bytes make the kernel reset the connection instead of closing it.
    EXPECT_TRUE(last == TcpReadStatus::Closed || last == TcpReadStatus::Error);
}

TEST_F(TcpSocketTest, AResetConnectionIsAnErrorAndWritesRaiseNoSignal) {
    ASSERT_TRUE(connected());
    peer.latest().reset();
    TcpReadStatus last = TcpReadStatus::Data;
    readUntil(1, &last);
    EXPECT_EQ(last, TcpReadStatus::Error);
    EXPECT_EQ(socket.error().code, ECONNRESET);
    EXPECT_EQ(socket.error().kind, TcpErrorClass::Retry);
    // The process would die of SIGPIPE here if writes raised it.
    bool failed = false;
    // The kernel may still accept a write after the reset, so several are tried. The code may then
    // differ from ECONNRESET, for instance EPIPE, but both are sorted as Retry.
    for (int i = 0; i < 5 && !failed; ++i) {
        failed = !socket.write("more");
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(socket.error().kind, TcpErrorClass::Retry);
}

// Megabyte writes to a peer that does not read, until the kernel's buffers are full and a
// write is taken only in part; then everything arrives whole and in order.
TEST_F(TcpSocketTest, MegabyteWritesTheKernelTakesInPiecesArriveWholeAndInOrder) {
    // A small receive buffer on a peer that does not read lets the buffers fill after fewer
    // writes.
    peer.setReceiveBuffer(4096);
    peer.setReading(false);
    ASSERT_TRUE(connected());
    std::string sent;
    // The loop stops at the first write that leaves bytes queued in the socket. The limit of 64
    // keeps it finite if the kernel goes on taking everything.
    for (int i = 0; i < 64 && socket.queuedBytes() == 0; ++i) {
        // The leading number makes each payload different, so whole payloads arriving in the wrong
        // order would not compare equal.
        const std::string payload = std::to_string(i) + patternOf(1024 * 1024);
        ASSERT_TRUE(socket.write(payload));
        sent += payload;
    }
    ASSERT_GT(socket.queuedBytes(), 0u);
    pump.run(0.5);
    // A full kernel buffer is no failure: flush returns true and the queue stays.
    EXPECT_TRUE(socket.flush());
    EXPECT_GT(socket.queuedBytes(), 0u);
    // This write finds older bytes still queued and must go behind them, or "tail" would land in
    // the middle of a payload.
    ASSERT_TRUE(socket.write("tail"));
    sent += "tail";

    peer.setReading(true);
    ASSERT_TRUE(pump.until(
        [&] {
            EXPECT_TRUE(socket.flush());
            return peer.latest().received().size() == sent.size();
        },
        "every byte"));
    EXPECT_EQ(socket.queuedBytes(), 0u);
    // Compared as a plain bool, so a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(peer.latest().received() == sent);
}

TEST_F(TcpSocketTest, ASilentAddressStaysConnectingUntilTheCallerGivesUp) {
    const TcpPeer silent(TcpPeer::Kind::FullBacklog);
    socket.connect("127.0.0.1", silent.portText());
    for (int tick = 0; tick < 30; ++tick) {
        pump.step();
        // The socket sets no limit of its own within these 30 ticks. Giving up is left to the
        // caller, and after close the state reads Failed, not Connecting.
        ASSERT_EQ(socket.checkConnect(), TcpConnectState::Connecting) << "tick " << tick;
    }
    socket.close();
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(socket.checkConnect(), TcpConnectState::Failed);
}

// The race muduo pins: a connect to a port with no server, closed in the same tick.
TEST_F(TcpSocketTest, ConnectToNoServerAndCloseInTheSameTick) {
    const TcpPeer refusing(TcpPeer::Kind::NoListener);
    // The literal address can be connected to directly while the name has to be resolved first, so
    // close meets a different stage of the connect each time. The run afterwards gives a late
    // result time to arrive, and it must not revive the closed socket.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        socket.connect(host, refusing.portText());
        socket.close();
        pump.run(0.5);
        EXPECT_FALSE(socket.isOpen()) << host;
        EXPECT_EQ(socket.checkConnect(), TcpConnectState::Failed) << host;
        EXPECT_EQ(socket.readAll().status, TcpReadStatus::NotConnected) << host;
        EXPECT_FALSE(socket.write("x")) << host;
    }
    ASSERT_TRUE(connected());
}

TEST_F(TcpSocketTest, CloseWhileConnectingThenConnectAgain) {
    const TcpPeer silent(TcpPeer::Kind::FullBacklog);
    socket.connect("127.0.0.1", silent.portText());
    ASSERT_TRUE(socket.write("lost"));
    pump.run(0.5);
    socket.close();
    // Close drops what was queued. If "lost" survived, the next peer would receive "lostfresh" and
    // the exact comparison below would never hold.
    EXPECT_EQ(socket.queuedBytes(), 0u);
    ASSERT_TRUE(connected());
    ASSERT_TRUE(socket.write("fresh"));
    ASSERT_TRUE(pump.until([&] { return peer.latest().received() == "fresh"; }, "fresh bytes"));
}

TEST_F(TcpSocketTest, ConnectOnAnOpenSocketClosesTheOldConnection) {
    ASSERT_TRUE(connected());
    // `connected()` cannot be used again here, since the peer's count goes to 2. Connections are
    // indexed in the order they were accepted, so 0 is the old one.
    ASSERT_TRUE(connectTo("127.0.0.1", peer));
    ASSERT_TRUE(
        pump.until([&] { return peer.connectionCount() == 2 && peer.connection(0).clientClosed(); },
                   "the old connection to close and a new one to come"));
    ASSERT_TRUE(socket.write("second"));
    ASSERT_TRUE(pump.until([&] { return peer.connection(1).received() == "second"; }, "the bytes"));
}

TEST(TcpErrorClassTest, SortsErrorsIntoRetryAndGiveUp) {
    // The EAI codes come from name lookup and share one int with the errno values. On glibc they
    // are negative, so the two sets do not collide.
    const std::vector<std::pair<int, TcpErrorClass>> cases = {
        {ECONNREFUSED, TcpErrorClass::Retry}, {ECONNRESET, TcpErrorClass::Retry},
        {ETIMEDOUT, TcpErrorClass::Retry},    {ENETUNREACH, TcpErrorClass::Retry},
        {EAGAIN, TcpErrorClass::Retry},       {EPIPE, TcpErrorClass::Retry},
        {EAI_AGAIN, TcpErrorClass::Retry},    {EINVAL, TcpErrorClass::GiveUp},
        {EACCES, TcpErrorClass::GiveUp},      {EAFNOSUPPORT, TcpErrorClass::GiveUp},
        {EBADF, TcpErrorClass::GiveUp},       {EAI_NONAME, TcpErrorClass::GiveUp},
    };
    for (const auto& [code, kind] : cases) {
        EXPECT_EQ(TcpSocket::classify(code), kind) << code;
    }
}
