/*
 * Runs WebSocket against a local server and compares what its callbacks report. The fixture turns
 * each callback into a string in `events`, so a single comparison checks which events came, in
 * what order and how often. Tests open a socket, let the pump run until the wanted event or the
 * peer's state appears, then compare. Raw TcpPeer objects stand in where the server must refuse,
 * stay silent or answer with something else.
 */
#include "platform/net/WebSocket.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TcpPeer.h"
#include "support/TestClock.h"
#include "support/WebSocketPeer.h"

using platform::WebSocket;
using testing_support::TcpPeer;
using testing_support::WebSocketPeer;
using Events = std::vector<std::string>;

class WebSocketTest : public ::testing::Test {
  protected:
    WebSocketTest() {
        pump.addPoller([this] { peer.poll(); });
    }

    // Opens `url` with every event written to `events`.
    std::unique_ptr<WebSocket> open(const std::string& url) {
        auto socket = WebSocket::open(url);
        if (socket) {
            // The callbacks are attached after open has returned, so an event raised inside open
            // would be missed. They hold the fixture's `this`, so a socket must not outlive the
            // fixture.
            socket->setOnOpen([this] { events.push_back("open"); });
            socket->setOnMessage(
                [this](const std::string& text) { events.push_back("text " + text); });
            socket->setOnClose([this] { events.push_back("close"); });
            // The message text is dropped, which keeps the tests independent of its wording.
            socket->setOnError([this](const std::string&) { events.push_back("error"); });
        }
        return socket;
    }

    std::unique_ptr<WebSocket> opened() {
        auto socket = open(peer.url("/lobby"));
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a socket.
        EXPECT_TRUE(socket != nullptr);
        EXPECT_TRUE(pump.until([&] { return !events.empty() && peer.isConnected(); }, "the open"));
        EXPECT_EQ(events, Events{"open"});
        return socket;
    }

    // Looks at the last event only, so it holds both for a plain close and for an error followed
    // by a close.
    bool ended() const { return !events.empty() && events.back() == "close"; }

    testing_support::TestClock time;
    testing_support::Pump pump{time};
    WebSocketPeer peer;
    Events events;
};

TEST_F(WebSocketTest, OpensAndCarriesTextBothWays) {
    auto socket = open(peer.url("/lobby"));
    ASSERT_TRUE(socket != nullptr);
    EXPECT_EQ(socket->readyState(), WebSocket::State::Connecting);
    // Text sent before the open is refused, not queued: the peer later receives exactly the two
    // frames sent after it.
    EXPECT_FALSE(socket->send("too early"));
    ASSERT_TRUE(pump.until([&] { return !events.empty(); }, "the open"));
    EXPECT_EQ(events, Events{"open"});
    EXPECT_EQ(socket->readyState(), WebSocket::State::Open);
    EXPECT_EQ(peer.target(), "/lobby");

    EXPECT_TRUE(socket->send(R"({"opcode":"pt_ping","now_":1767225600})"));
    EXPECT_TRUE(socket->send("第二"));
    ASSERT_TRUE(pump.until([&] { return peer.received().size() == 2; }, "two frames"));
    EXPECT_EQ(peer.received(), (Events{R"({"opcode":"pt_ping","now_":1767225600})", "第二"}));

    peer.send(R"({"opcode":"pt_pong"})");
    // An empty frame is still a message and shows up as "text " with nothing behind it.
    peer.send("");
    peer.send("三");
    ASSERT_TRUE(pump.until([&] { return events.size() == 4; }, "three frames"));
    EXPECT_EQ(events, (Events{"open", R"(text {"opcode":"pt_pong"})", "text ", "text 三"}));
}

TEST_F(WebSocketTest, AnAddressWithoutSchemeIsAWebSocketAddress) {
    auto socket = open("127.0.0.1:" + std::to_string(peer.port()) + "/lobby");
    ASSERT_TRUE(socket != nullptr);
    ASSERT_TRUE(pump.until([&] { return !events.empty(); }, "the open"));
    EXPECT_EQ(events, Events{"open"});
    EXPECT_EQ(peer.target(), "/lobby");
}

TEST_F(WebSocketTest, TheClientClosesAfterItsQueuedFrames) {
    auto socket = opened();
    EXPECT_TRUE(socket->send("a"));
    EXPECT_TRUE(socket->send("b"));
    // Close lets "a" and "b" go out first but takes effect on the state at once, so "c" is refused
    // although the connection still exists.
    socket->close();
    EXPECT_EQ(socket->readyState(), WebSocket::State::Closing);
    EXPECT_FALSE(socket->send("c"));
    ASSERT_TRUE(pump.until([&] { return ended() && peer.hasEnded(); }, "the close"));
    EXPECT_EQ(events, (Events{"open", "close"}));
    EXPECT_EQ(socket->readyState(), WebSocket::State::Closed);
    EXPECT_EQ(peer.received(), (Events{"a", "b"}));
    // Closing again after the end must add no second close event. The run gives one time to show
    // up.
    socket->close();
    pump.run(0.3);
    EXPECT_EQ(events, (Events{"open", "close"}));
}

TEST_F(WebSocketTest, TheServerCloses) {
    auto socket = opened();
    peer.send("last");
    // The peer closes right behind its last frame, and that frame must still be delivered before
    // the close event.
    peer.close();
    ASSERT_TRUE(pump.until([&] { return ended(); }, "the close"));
    EXPECT_EQ(events, (Events{"open", "text last", "close"}));
    EXPECT_EQ(socket->readyState(), WebSocket::State::Closed);
    EXPECT_FALSE(socket->send("after"));
}

TEST_F(WebSocketTest, ARefusedConnectIsAnErrorThenAClose) {
    const TcpPeer refusing(TcpPeer::Kind::NoListener);
    auto socket = open("ws://127.0.0.1:" + refusing.portText() + "/lobby");
    ASSERT_TRUE(socket != nullptr);
    ASSERT_TRUE(pump.until([&] { return ended(); }, "the failure"));
    EXPECT_EQ(events, (Events{"error", "close"}));
    EXPECT_EQ(socket->readyState(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, AServerThatIsNotAWebSocketIsAnErrorThenAClose) {
    TcpPeer raw;
    raw.onReceive([](testing_support::TcpPeerConnection& connection) {
        connection.send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    });
    // `raw` lives only as long as this test body while its poller stays in the pump, so the pump
    // must not run after the body ends.
    pump.addPoller([&] { raw.poll(); });
    auto socket = open("ws://127.0.0.1:" + raw.portText() + "/lobby");
    ASSERT_TRUE(pump.until([&] { return ended(); }, "the failure"));
    EXPECT_EQ(events, (Events{"error", "close"}));
}

TEST_F(WebSocketTest, MalformedAddressesMakeNoSocket) {
    const testing_support::LogCapture log;
    for (const std::string url :
         {"", "ws://", "wss://127.0.0.1:1/x", "http://127.0.0.1/x", "ws://127.0.0.1:99999/x",
          "ws://127.0.0.1:0/x", "ws://bad host/x", "ws://[::1/x", "ws://a:b:c/x"}) {
        // A malformed address gives null straight away and raises no event, so the log line is the
        // only explanation. "wss" and "http" are refused as schemes, 0 and 99999 lie outside the
        // port range, and "[::1" lacks its closing bracket.
        EXPECT_EQ(WebSocket::open(url), nullptr) << url;
        EXPECT_TRUE(log.contains("[ERR] WebSocket: cannot open " + url)) << url;
    }
}

TEST_F(WebSocketTest, CloseWhileConnectingEndsWithACloseOnly) {
    const TcpPeer silent(TcpPeer::Kind::FullBacklog);
    auto socket = open("ws://127.0.0.1:" + silent.portText() + "/lobby");
    pump.run(0.5);
    EXPECT_EQ(socket->readyState(), WebSocket::State::Connecting);
    socket->close();
    // The server never answers, so the close has to complete on the client's side alone. It is no
    // failure, hence no error event before it.
    ASSERT_TRUE(pump.until([&] { return ended(); }, "the close"));
    EXPECT_EQ(events, Events{"close"});
    EXPECT_EQ(socket->readyState(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, DestroyingASocketEndsItWithoutEvents) {
    const TcpPeer silent(TcpPeer::Kind::FullBacklog);
    auto connecting = open("ws://127.0.0.1:" + silent.portText() + "/lobby");
    pump.step();
    // Any event raised by this destruction would land in `events` and break the comparison with
    // {"open"} inside `opened()`.
    connecting.reset();

    auto socket = opened();
    // The handler destroys the socket that is calling it. The push comes first because the handler
    // itself may go away with the socket. "two" may already have arrived by then and must not be
    // delivered.
    socket->setOnMessage([&](const std::string&) {
        events.push_back("text");
        socket.reset();
    });
    peer.send("one");
    peer.send("two");
    ASSERT_TRUE(pump.until([&] { return peer.hasEnded(); }, "the connection to end"));
    pump.run(0.3);
    EXPECT_EQ(events, (Events{"open", "text"}));
}
