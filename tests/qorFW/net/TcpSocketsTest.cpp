// The TCP transport against a loopback lobby peer, on the virtual clock.
#include "qorFW/TcpSockets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecordingOfflineGameHost.h"
#include "platform/core/ByteBuffer.h"
#include "platform/device/OfflineGameHost.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketDefine.h"
#include "support/LobbyPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"

using qor::Value;
using qorFW::TcpSockets;
using testing_support::LobbyPeer;
using testing_support::TcpPeer;

namespace {

// Adds the clock time with one decimal, which is what makes the event lists below exact checks of
// timing as well as of order.
std::string at(const char* what) {
    char time[32];
    std::snprintf(time, sizeof(time), "%.1f", platform::Clock::current().monotonic());
    return std::string(what) + "@" + time;
}

// Keeps every report of the transport, with its clock time.
class Recorder final : public qorFW::TransportListener {
  public:
    void onOpen() override { events.push_back(at("onOpen")); }
    void onReOpen() override { events.push_back(at("onReOpen")); }
    void onMessage(const Value& record) override {
        // The joined text is a temporary that lives until the end of the whole expression, so the
        // pointer from c_str() stays valid during the call to at.
        events.push_back(at(("message " + record["opcode"].toText()).c_str()));
        messages.push_back(record);
    }
    void onTempClose() override { events.push_back(at("onTempClose")); }
    void onClose() override { events.push_back(at("onClose")); }
    void onError() override { events.push_back(at("onError")); }
    void onConnectFailure() override { events.push_back(at("onConnectFailure")); }

    std::vector<std::string> events;
    std::vector<Value> messages;
};

// Tests send this packet from the client and also push it from the peer; the text tells one from
// another.
Value chat(const std::string& text) {
    return Value::record({{"opcode", "pt_lc_trumpet_not"}, {"message_", text}, {"game_id_", 41}});
}

class TcpSocketsTest : public ::testing::Test {
  protected:
    // Derived fixtures pass another kind to get a peer that does not take connections. The
    // transport is created but not connected, so a test can act on it before the first attempt.
    explicit TcpSocketsTest(TcpPeer::Kind kind = TcpPeer::Kind::Accepting) : peer(kind) {
        EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
        pump.addPoller([this] { peer.poll(); });
        transport = TcpSockets::create(recorder, "127.0.0.1", peer.portText(), "lobby");
    }

    bool waitFor(const std::string& event, double seconds = 30) {
        return pump.until(
            [&] {
                for (const auto& e : recorder->events) {
                    if (e.rfind(event, 0) == 0) {
                        return true;
                    }
                }
                return false;
            },
            event, seconds);
    }

    testing_support::LogCapture log;
    testing_support::TestClock time;
    testing_support::Pump pump{time};
    LobbyPeer peer;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<TcpSockets> transport;
};

using Events = std::vector<std::string>;

// isReady() is true as soon as connect() returns, while the connection itself is only noticed and
// reported by the first tick at 0.1.
TEST_F(TcpSocketsTest, ServerThatAcceptsOpensOnTheFirstTick) {
    transport->connect();
    EXPECT_TRUE(transport->isReady());
    pump.step();
    EXPECT_EQ(recorder->events, Events{"onOpen@0.1"});
    EXPECT_TRUE(transport->isConnected());
}

class SilentServer : public TcpSocketsTest {
  protected:
    // With a full backlog the attempts get no answer, so just the time-out can end them.
    SilentServer() : TcpSocketsTest(TcpPeer::Kind::FullBacklog) {}
};

// The first attempt and five reconnects take 3 s each: 6 × 3 = 18. The counter leaves out the
// first attempt and so ends at 5. No connection was ever open, so there is no onTempClose before
// the close.
TEST_F(SilentServer, SixAttemptsOfThreeSecondsThenClose) {
    transport->connect();
    ASSERT_TRUE(waitFor("onClose"));
    EXPECT_EQ(recorder->events, Events{"onClose@18.0"});
    EXPECT_EQ(transport->reConnCounter(), 5);
    EXPECT_FALSE(transport->isReady());
    EXPECT_TRUE(log.contains("[lobby]CONNECT FAIL"));
    EXPECT_TRUE(log.contains("SOCKET: retry 127.0.0.1:" + peer.portText() + " 5"));
}

class RefusingServer : public TcpSocketsTest {
  protected:
    RefusingServer() : TcpSocketsTest(TcpPeer::Kind::NoListener) {}
};

// Nothing listens on the port, yet the close comes at 18.0 as with a silent server: a refusal does
// not shorten an attempt or bring the next one forward.
TEST_F(RefusingServer, RefusalIsOnlyReportedAtTheTimeOut) {
    transport->connect();
    ASSERT_TRUE(waitFor("onClose"));
    EXPECT_EQ(recorder->events, Events{"onClose@18.0"});
}

TEST_F(RefusingServer, FailedAttemptWithReconnectsOffIsAConnectFailure) {
    transport->connect();
    // With reconnects off, the first failed attempt ends in onConnectFailure at 3.0, and onClose
    // is not called.
    transport->setNeedReConn(false);
    ASSERT_TRUE(waitFor("onConnectFailure"));
    EXPECT_EQ(recorder->events, Events{"onConnectFailure@3.0"});
    // The failure leaves the next connect a first one.
    transport->connect();
    // The second attempt starts at 3.0 and fails at 6.0. Reconnects are still off, as only an open
    // switches them on again.
    ASSERT_TRUE(waitFor("onConnectFailure@6.0"));
}

TEST_F(TcpSocketsTest, LossReconnectsAndAServerBackReopensWithTheCountReset) {
    transport->connect();
    pump.run(0.5);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onReOpen"));
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onTempClose@0.6", "onReOpen@0.9"}));
    EXPECT_EQ(transport->reConnCounter(), 0);
    EXPECT_EQ(peer.connectionCount(), 2u);
    EXPECT_TRUE(log.contains("[lobby]DISCONNECT"));
    EXPECT_TRUE(log.contains("TEMP CLOSE!!!"));
    EXPECT_TRUE(log.contains("Socket Re Open!!!!!"));

    // A later loss gets its reconnects again.
    peer.dropConnections();
    // The same steps again: dropped at 0.9, seen at 1.0, tried at 1.2, open at 1.3.
    ASSERT_TRUE(waitFor("onReOpen@1.3"));
}

// After a loss there are just the five reconnects and no first attempt, so the close comes sooner
// than the 18 s of a server that never answered.
TEST_F(TcpSocketsTest, LossThenEveryReconnectRefusedClosesForGood) {
    transport->connect();
    pump.run(0.5);
    peer.refuseConnections();
    ASSERT_TRUE(waitFor("onClose"));
    // 0.2 s after the loss, five attempts of 3 s each.
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onTempClose@0.6", "onClose@15.8"}));
}

TEST_F(TcpSocketsTest, LossWithReconnectsOffClosesAtOnce) {
    transport->connect();
    pump.run(0.5);
    transport->setNeedReConn(false);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onClose"));
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onClose@0.6"}));
    // Long enough for a reconnect to have shown up; the peer still counts the first connection
    // alone.
    pump.run(1);
    EXPECT_EQ(peer.connectionCount(), 1u);
}

TEST_F(TcpSocketsTest, AnOpenSwitchesReconnectsBackOn) {
    transport->connect();
    // Switched off before the connection is up, so the open at 0.1 undoes it and the later loss
    // reconnects. Whoever wants no reconnects has to say so again after each open.
    transport->setNeedReConn(false);
    pump.run(0.5);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onReOpen"));
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onTempClose@0.6", "onReOpen@0.9"}));
}

TEST_F(TcpSocketsTest, CloseDuringTheReconnectWaitStaysClosed) {
    transport->connect();
    pump.run(0.5);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onTempClose"));
    // Called at 0.6, before the reconnect due at 0.8. close() has to cancel that pending attempt,
    // or the connection would come back after the caller had ended it.
    transport->close();
    pump.run(5);
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onTempClose@0.6"}));
    EXPECT_EQ(peer.connectionCount(), 1u);
    EXPECT_FALSE(transport->isReady());
}

// A connect() on an open connection closes the old socket without a report and starts afresh. The
// new one is reported by onOpen, not onReOpen, since no loss came before it.
TEST_F(TcpSocketsTest, ConnectAgainMakesOneNewAttemptReportedAsAFirstOpen) {
    transport->connect();
    pump.run(0.5);
    transport->connect();
    pump.run(0.5);
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onOpen@0.6"}));
    EXPECT_EQ(peer.connectionCount(), 2u);
    EXPECT_TRUE(peer.tcp().connection(0).clientClosed());
}

// The second call replaces the attempt under way, so there is one onOpen and not two.
TEST_F(TcpSocketsTest, ConnectWhileConnectingMakesOneNewAttempt) {
    transport->connect();
    transport->connect();
    pump.run(0.5);
    EXPECT_EQ(recorder->events, Events{"onOpen@0.1"});
}

// send returns false in both cases and keeps nothing: the "early" record does not go out when the
// connection opens later.
TEST_F(TcpSocketsTest, SendBeforeConnectAndAfterCloseIsRefused) {
    EXPECT_FALSE(transport->send(chat("early")));
    transport->connect();
    pump.run(0.5);
    transport->close();
    EXPECT_FALSE(transport->send(chat("late")));
    pump.run(0.5);
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(log.contains("socket is not ready"));
}

TEST_F(TcpSocketsTest, SendWhileConnectingGoesOutOnceOpen) {
    transport->connect();
    // From connect() on, send accepts records and holds them until the connection is open, so true
    // means accepted, not yet sent.
    EXPECT_TRUE(transport->send(chat("hello")));
    pump.run(0.5);
    ASSERT_EQ(peer.receivedNames(), std::vector<std::string>{"pt_lc_trumpet_not"});
    EXPECT_EQ(peer.received()[0].record["message_"].asText(), "hello");
}

TEST_F(TcpSocketsTest, RecordTheCodecRefusesIsNotSent) {
    transport->connect();
    pump.run(0.5);
    // The connection is open here, so the false comes from the packet definitions, which have no
    // pt_nothing.
    EXPECT_FALSE(transport->send(Value::record({{"opcode", "pt_nothing"}})));
}

TEST_F(TcpSocketsTest, BytesTheServerSendsFirstAreKept) {
    bool pushed = false;
    pump.addPoller([&] {
        // Pushes as soon as the peer has the connection, without waiting for the client. The flag
        // keeps it to one push, as this runs at every step of the pump.
        if (!pushed && peer.connectionCount() == 1) {
            peer.push(chat("welcome"));
            pushed = true;
        }
    });
    transport->connect();
    pump.run(0.5);
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "message pt_lc_trumpet_not@0.2"}));
}

TEST_F(TcpSocketsTest, FramesTheServerSplitsAndBatchesArriveWhole) {
    transport->connect();
    pump.run(0.5);
    // The peer cuts its output into small pieces, so a read may end inside a frame. The transport
    // must keep the rest for the next read, and must also take several frames out of one read.
    peer.splitWrites({1, 5, 9});
    peer.pushBatch({chat("one"), chat("two"), chat("three")});
    pump.run(1);
    ASSERT_EQ(recorder->messages.size(), 3u);
    EXPECT_EQ(recorder->messages[2]["message_"].asText(), "three");
}

TEST_F(TcpSocketsTest, WholeFramesGoOutWhenTheKernelTakesThemInPieces) {
    // A small receive buffer and a peer that does not read make the connection fill up. The 300
    // records hold about 9 MB of text, so the transport has to keep what the kernel does not take
    // and go on from the exact byte later.
    peer.tcp().setReceiveBuffer(4096);
    peer.tcp().setReading(false);
    transport->connect();
    pump.run(0.5);
    const std::string text(30000, 'x');
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(transport->send(chat(text + std::to_string(i))));
    }
    pump.run(0.5);
    peer.tcp().setReading(true);
    ASSERT_TRUE(pump.until([&] { return peer.received().size() == 300; }, "all frames"));
    // The number at the end of the text shows that the last record sent is also the last to
    // arrive.
    EXPECT_EQ(peer.received()[299].record["message_"].asText(), text + "299");
    EXPECT_EQ(recorder->events, Events{"onOpen@0.1"});
}

TEST_F(TcpSocketsTest, BrokenStreamIsALossAndReconnects) {
    transport->connect();
    pump.run(0.5);
    // A frame with a negative length leaves no way to find where the next one starts, so the
    // transport gives up the connection instead of skipping the frame. The good frame in the same
    // write is lost with it.
    peer.pushRaw(LobbyPeer::rawFrame(-5, "") + peer.frame(chat("after")));
    ASSERT_TRUE(waitFor("onReOpen"));
    EXPECT_EQ(recorder->events, (Events{"onOpen@0.1", "onTempClose@0.6", "onReOpen@0.9"}));
    EXPECT_TRUE(recorder->messages.empty());
}

// The frame and the end of the connection are read in the same tick, 0.6. The transport must hand
// over what it has read before it reports the loss, or the final message would be lost.
TEST_F(TcpSocketsTest, LastWordsBeforeTheServerClosesAreDelivered) {
    bool dropping = false;
    // Right after the peer's poll wrote the frame, so that the client reads both at once.
    pump.addPoller([&] {
        if (dropping) {
            peer.dropConnections();
            // Reset after one drop, or the reconnected socket would be dropped too.
            dropping = false;
        }
    });
    transport->connect();
    pump.run(0.5);
    peer.push(chat("bye"));
    dropping = true;
    ASSERT_TRUE(waitFor("onTempClose"));
    EXPECT_EQ(recorder->events,
              (Events{"onOpen@0.1", "message pt_lc_trumpet_not@0.6", "onTempClose@0.6"}));
}

TEST_F(TcpSocketsTest, ReportThatClosesAndDropsTheTransportEndsTheTick) {
    class Dropper final : public qorFW::TransportListener {
      public:
        void onOpen() override {}
        void onReOpen() override {}
        void onMessage(const Value&) override {
            ++messages;
            // Closes the transport and gives up the test's only reference to it while the
            // transport is still delivering a batch. It has to stay alive until the report
            // returns, and must then stop: of the two frames pushed together, only the first is
            // counted.
            transport->close();
            transport.reset();
        }
        void onTempClose() override {}
        void onClose() override {}
        void onError() override {}
        void onConnectFailure() override {}
        std::shared_ptr<TcpSockets> transport;
        int messages = 0;
    };
    auto dropper = std::make_shared<Dropper>();
    dropper->transport = TcpSockets::create(dropper, "127.0.0.1", peer.portText(), "lobby");
    dropper->transport->connect();
    pump.run(0.5);
    peer.pushBatch({chat("one"), chat("two")});
    pump.run(0.5);
    EXPECT_EQ(dropper->messages, 1);
}

class OfflineGame : public ::testing::Test {
  protected:
    OfflineGame() {
        EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
        // The host is installed before the transport is created, and removed in the destructor so
        // that later tests do not find it.
        platform::OfflineGameHost::install(host);
        transport = TcpSockets::create(recorder, "", "", "sgame");
    }
    ~OfflineGame() override { platform::OfflineGameHost::install(nullptr); }

    testing_support::LogCapture log;
    testing_support::TestClock time;
    std::shared_ptr<net_test::RecordingOfflineGameHost> host =
        std::make_shared<net_test::RecordingOfflineGameHost>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<TcpSockets> transport;
};

TEST_F(OfflineGame, SendHandsTheBodyWithoutHeaderToTheHostLater) {
    // No connect() is needed before a send here. The body reaches the host after more than 0.1 s
    // and by 0.2 s, not within the call.
    EXPECT_TRUE(transport->send(chat("robot")));
    time.advance(0.1);
    EXPECT_TRUE(host->packets().empty());
    time.advance(0.1);
    ASSERT_EQ(host->packets().size(), 1u);
    const auto& packet = host->packets()[0];
    EXPECT_EQ(packet.count, packet.bytes.size());
    EXPECT_EQ(packet.flag, 0);
    // The body starts directly with the packet number, which shows that no frame header goes in
    // front of it.
    platform::ByteBuffer body{packet.bytes};
    EXPECT_EQ(*body.readShort(), qorFW::PacketDefine::shared().number("pt_lc_trumpet_not"));
}

TEST_F(OfflineGame, EachBodyFromTheHostIsOneMessage) {
    qorFW::PacketCodec codec;
    ASSERT_TRUE(codec.PackPacket(chat("from the robots")));
    host->reply(codec.sendByte().bytes());
    // A single byte is too short for the packet number, a short, so this body yields no message
    // and the count stays at one.
    host->reply(std::string(1, '\x01'));
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0]["message_"].asText(), "from the robots");
    EXPECT_TRUE(log.contains("recv Msg as---------------"));
    EXPECT_TRUE(log.contains("end --------------"));
}

TEST(TcpSocketsSettings, SettersChainAndApplyToEveryTransport) {
    auto recorder = std::make_shared<Recorder>();
    auto transport = TcpSockets::create(recorder, "127.0.0.1", "1", "lobby");
    // Each setter returns the transport, so calls can be chained, but the values are static and
    // apply to all transports.
    transport->setTickTime(0.2).setReconnTime(2).setConnFailTime(1.0);
    EXPECT_EQ(TcpSockets::SOCKET_TICK_TIME, 0.2);
    EXPECT_EQ(TcpSockets::SOCKET_RECONN_TIMES, 2);
    EXPECT_EQ(TcpSockets::SOCKET_CONN_FAIL_TIME, 1.0);
    // Puts back the values the other tests rely on, such as 6 × 3.0 = 18 s until a silent server
    // is given up.
    transport->setTickTime(0.1).setReconnTime(5).setConnFailTime(3.0);
    EXPECT_GT(transport->getTime(), 0);
}

}  // namespace
