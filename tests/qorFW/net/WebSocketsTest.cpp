// The WebSocket transport against a loopback WebSocket peer.
#include "qorFW/WebSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "qorFW/SocketWrapper.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/WebSocketPeer.h"

using qor::Value;
using qorFW::WebSockets;

namespace {

class Recorder final : public qorFW::TransportListener {
  public:
    void onOpen() override { events.push_back("onOpen"); }
    void onReOpen() override { events.push_back("onReOpen"); }
    void onMessage(const Value& record) override {
        // The opcode goes into the event text, so a single comparison of events checks the order
        // and number of callbacks as well as which records came. An unexpected callback shows up
        // as an extra entry.
        events.push_back("message " + record["opcode"].toText());
        messages.push_back(record);
    }
    void onTempClose() override { events.push_back("onTempClose"); }
    void onClose() override { events.push_back("onClose"); }
    void onError() override { events.push_back("onError"); }
    void onConnectFailure() override { events.push_back("onConnectFailure"); }

    std::vector<std::string> events;
    std::vector<Value> messages;
};

class WebSocketsTest : public ::testing::Test {
  protected:
    // Creating the transport does not connect it, which lets the tests look at its state before
    // the first connect. The port comes from the peer, which is declared earlier and so already
    // exists here.
    WebSocketsTest() {
        // The peer makes progress when polled, so it has to be driven by the same pump the tests
        // wait on.
        pump.addPoller([this] { peer.poll(); });
        transport = WebSockets::create(recorder, "127.0.0.1", std::to_string(peer.port()), "lobby");
    }

    // Has to return void, because a failing ASSERT_TRUE leaves the function with a plain return.
    void open() {
        transport->connect();
        ASSERT_TRUE(pump.until([&] { return transport->isReady(); }, "the open"));
    }

    testing_support::LogCapture log;
    // The pump is initialised with this clock, and members are built in declaration order, so the
    // clock must stay above it.
    testing_support::TestClock time;
    testing_support::Pump pump{time};
    testing_support::WebSocketPeer peer;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<WebSockets> transport;
};

using Events = std::vector<std::string>;

TEST_F(WebSocketsTest, AddressJoinsHostPortAndPath) {
    EXPECT_EQ(transport->url(), "127.0.0.1:" + std::to_string(peer.port()) + "/lobby");
    open();
    EXPECT_EQ(peer.target(), "/lobby");
    EXPECT_EQ(recorder->events, Events{"onOpen"});
}

TEST_F(WebSocketsTest, SendBeforeTheOpenGivesFalseAndNoFrame) {
    EXPECT_FALSE(transport->send(Value::record({{"opcode", "pt_ping"}, {"now_", 1}})));
    transport->connect();
    // The pump has not run since connect, so the opening exchange with the peer cannot have
    // finished and the transport still refuses.
    EXPECT_FALSE(transport->send(Value::record({{"opcode", "pt_ping"}, {"now_", 1}})));
    EXPECT_TRUE(log.contains("WebSockets:send() - socket is't ready"));
    // Half a second is enough for the socket to open and for a frame to reach the peer if a
    // refused send had been queued instead of dropped.
    pump.run(0.5);
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(WebSocketsTest, PingGoesOutAsOneJsonTextFrame) {
    open();
    EXPECT_TRUE(transport->send(Value::record({{"opcode", "pt_ping"}, {"now_", 1767225600}})));
    ASSERT_TRUE(pump.until([&] { return !peer.received().empty(); }, "the frame"));
    ASSERT_EQ(peer.received().size(), 1u);
    const qor::JsonRead frame = qor::fromJson(peer.received()[0]);
    ASSERT_TRUE(frame.ok);
    // Two fields went in and two come out: the transport adds nothing of its own to the record.
    EXPECT_EQ(frame.value.size(), 2u);
    EXPECT_EQ(frame.value["opcode"], Value("pt_ping"));
    EXPECT_TRUE(frame.value["now_"].isNumber());
}

TEST_F(WebSocketsTest, FramesArriveAsRecords) {
    open();
    peer.send(R"({"opcode": "pt_lc_trumpet_not", "message_": "hi", "list_": [1, 2]})");
    // The bad frame stands between two good ones. The later pt_pong still arrives, so text that is
    // not JSON is logged and skipped without ending the connection or raising onError.
    peer.send("not json");
    peer.send(R"({"opcode": "pt_pong"})");
    ASSERT_TRUE(pump.until([&] { return recorder->messages.size() == 2; }, "two records"));
    EXPECT_EQ(recorder->messages[0]["list_"].length(), 2);
    EXPECT_EQ(recorder->events, (Events{"onOpen", "message pt_lc_trumpet_not", "message pt_pong"}));
    EXPECT_TRUE(log.contains("a frame that is no record"));
}

TEST_F(WebSocketsTest, CloseEventIsAFinalCloseAndDropsTheSocket) {
    open();
    peer.close();
    // Waits for the socket to be dropped, not for the callback, so the events checked next include
    // whatever was reported on the way. A close by the peer gives onClose and no onTempClose.
    ASSERT_TRUE(pump.until([&] { return !transport->hasSocket(); }, "the close"));
    EXPECT_EQ(recorder->events, (Events{"onOpen", "onClose"}));
    // A new connect makes a new WebSocket.
    transport->connect();
    EXPECT_TRUE(transport->hasSocket());
}

TEST_F(WebSocketsTest, CloseBeforeAnyConnectAndReconnectSwitchChangeNothing) {
    transport->close();
    // Switching reconnection off and on again must neither create a socket nor report an event.
    transport->setNeedReConn(false);
    transport->setNeedReConn(true);
    EXPECT_FALSE(transport->hasSocket());
    EXPECT_TRUE(recorder->events.empty());
    open();
    transport->close();
    // Gives a late callback time to show itself. A close asked for by this side is not reported:
    // the list still ends at onOpen.
    pump.run(0.5);
    EXPECT_EQ(recorder->events, Events{"onOpen"});
}

TEST_F(WebSocketsTest, SocketThatCannotBeMadeReportsNothing) {
    // A scheme inside the host part spoils the joined address, so connect cannot make a socket.
    // Neither onError nor onConnectFailure tells the listener; a caller has to ask hasSocket.
    auto bad = WebSockets::create(recorder, "http://127.0.0.1", "1", "lobby");
    bad->connect();
    pump.run(0.5);
    EXPECT_FALSE(bad->hasSocket());
    EXPECT_TRUE(recorder->events.empty());
}

class JsonOwner final : public qorFW::SocketListener {
  public:
    void onSocketOpen() override { ++opens; }
    void onSocketMessage(const Value&) override {}
    int opens = 0;
};

TEST(WebSocketsWrapper, HandshakeRunsOverJsonFrames) {
    testing_support::LogCapture log;
    testing_support::TestClock time;
    testing_support::Pump pump{time};
    testing_support::WebSocketPeer peer;
    // The peer's received list stays non-empty after the first frame, so without this flag every
    // later poll would send another pt_pong.
    bool answered = false;
    pump.addPoller([&] {
        peer.poll();
        if (!answered && !peer.received().empty() && peer.isConnected()) {
            peer.send(R"({"opcode": "pt_pong"})");
            answered = true;
        }
    });
    auto owner = std::make_shared<JsonOwner>();
    auto wrapper = qorFW::SocketWrapper::create(
        owner, "WebSockets",
        Value::record({{"socketIp", "127.0.0.1"}, {"socketPort", peer.port()}}), "lobby");
    wrapper->connect();
    // The pong leaves the peer only after a first frame has arrived, and the check below shows
    // that this frame is the wrapper's own pt_ping.
    ASSERT_TRUE(pump.until([&] { return owner->opens == 1; }, "the handshake"));
    EXPECT_EQ(peer.target(), "/lobby");
    EXPECT_EQ(qor::fromJson(peer.received()[0]).value["opcode"], Value("pt_ping"));
}

}  // namespace
