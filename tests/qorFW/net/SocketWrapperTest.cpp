// The connection wrapper against a loopback lobby peer, on the virtual clock.
#include "qorFW/SocketWrapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingOfflineGameHost.h"
#include "platform/device/OfflineGameHost.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LobbyPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

using qor::Value;
using qorFW::SocketWrapper;
using testing_support::LobbyPeer;

namespace {

using Events = std::vector<std::string>;

double now() {
    return platform::Clock::current().monotonic();
}

std::string at(const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof(time), "%.1f", now());
    return what + "@" + time;
}

// A listener with only the two calls every listener must have.
class PlainOwner : public qorFW::SocketListener {
  public:
    void onSocketOpen() override { events.push_back(at("onSocketOpen")); }
    void onSocketMessage(const Value& message) override {
        const std::string opcode = message["opcode"].toText();
        events.push_back(at("message " + opcode));
        // Cleared before the throw, so one message fails and a later one with the same opcode is
        // handled. The event is already noted by then, but the message does not get into messages.
        if (throwOn == opcode) {
            throwOn.clear();
            throw std::runtime_error("the handler failed");
        }
        messages.push_back(message);
    }

    Events events;
    std::vector<Value> messages;
    std::string throwOn;
};

// A listener with every call.
class Owner final : public PlainOwner {
  public:
    void onSocketReOpen() override { events.push_back(at("onSocketReOpen")); }
    void onSocketTempClose() override { events.push_back(at("onSocketTempClose")); }
    void onSocketClose() override { events.push_back(at("onSocketClose")); }
    void onConnectFailure() override { events.push_back(at("onConnectFailure")); }
    void onSendPing(std::int64_t time) override {
        events.push_back(at("onSendPing"));
        pingTimes.push_back(time);
    }

    std::vector<std::int64_t> pingTimes;
};

// The opcode is set after the fields, so it wins over an "opcode" given among them.
Value record(const std::string& opcode,
             std::initializer_list<std::pair<std::string_view, Value>> fields = {}) {
    Value r = Value::record(fields);
    r["opcode"] = opcode;
    return r;
}

template <class Listener>
class Connection : public ::testing::Test {
  protected:
    // The members exist before this body runs, so the peer already has its port when socketConfig
    // is read. The packet definitions are loaded and the lobby side is set before the wrapper is
    // created. Connecting is left to the tests, since some change the peer's behaviour first.
    Connection() {
        EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
        pump.addPoller([this] { peer.poll(); });
        // The lobby side is shared by all wrappers. Its first call gives the user id, which
        // muteChat repeats at the end of the preference key; its second shows a popup, kept here
        // by its text.
        SocketWrapper::setLobbySide({[] { return std::string("10086"); },
                                     [this](const Value& options) {
                                         popups.push_back(options["msg"].asText());
                                         EXPECT_EQ(options["btnConfirmText"].asText(), "确定");
                                     }});
        wrapper = SocketWrapper::create(owner, "TcpSockets", peer.socketConfig(), "lobby");
    }
    // The popup callback holds a pointer to this fixture, so it must be replaced before the
    // fixture goes.
    ~Connection() override { SocketWrapper::setLobbySide({}); }

    // Runs the pump until some event starts with the given text, so a name matches whatever its
    // time. The search covers the whole list: an event recorded earlier ends the wait at once.
    // "onSocketClose" does not match "onSocketTempClose", because only the start of the text
    // counts.
    bool waitFor(const std::string& event, double seconds = 40) {
        return pump.until(
            [&] {
                for (const auto& e : owner->events) {
                    if (e.rfind(event, 0) == 0) {
                        return true;
                    }
                }
                return false;
            },
            event, seconds);
    }
    // Connects and runs until the handshake is over.
    void open() {
        wrapper->connect();
        ASSERT_TRUE(waitFor("onSocketOpen"));
    }
    // These are the times at which the peer took the pings in, not the times at which the client
    // sent them.
    std::vector<double> pingTimes() const {
        std::vector<double> times;
        for (const auto& r : peer.received()) {
            if (r.record["opcode"].asText() == "pt_ping") {
                times.push_back(r.at);
            }
        }
        return times;
    }
    // The key must end in the id the lobby side returns, or the wrapper would look at another
    // user's switch.
    void muteChat(bool muted) {
        platform::Preferences::shared().setBoolean("isMsgOff_10086", muted);
    }

    testing_support::WritableFolder folder;
    testing_support::LogCapture log;
    testing_support::TestClock time;
    // The pump is built from the clock, so it must stay declared after it. Members go in reverse
    // order, so the fixture lets go of the wrapper and the listener before the peer, the pump and
    // the clock.
    testing_support::Pump pump{time};
    LobbyPeer peer;
    std::shared_ptr<Listener> owner = std::make_shared<Listener>();
    std::shared_ptr<SocketWrapper> wrapper;
    std::vector<std::string> popups;
};

using Wrapper = Connection<Owner>;
using PlainWrapper = Connection<PlainOwner>;

// Holding back the pongs keeps the handshake going. The connection is up at 0.1, and the peer then
// sees pings at 0.2, 0.3 and so on to 0.9, which makes eight by 1.0. isrealConnected() reads 1
// during this phase and 0 once the handshake is over.
TEST_F(Wrapper, PingsEveryTenthOfASecondUntilTheFirstPongThenEvery15Seconds) {
    peer.answerPings(false);
    wrapper->connect();
    pump.run(1.0);
    EXPECT_EQ(wrapper->isrealConnected(), 1);
    EXPECT_TRUE(owner->events.empty());
    // The ping sent at 1.0 reaches the peer at its next poll.
    const std::vector<double> early = pingTimes();
    ASSERT_EQ(early.size(), 8u);
    for (std::size_t i = 0; i < early.size(); ++i) {
        EXPECT_NEAR(early[i], 0.2 + 0.1 * static_cast<double>(i), 1e-6);
    }

    peer.answerPings(true);
    ASSERT_TRUE(waitFor("onSocketOpen"));
    EXPECT_EQ(owner->events, Events{"onSocketOpen@1.1"});
    EXPECT_EQ(wrapper->isrealConnected(), 0);
    EXPECT_EQ(owner->onReOpened, 0);

    // Runs from 1.1 to 47.1, past the third regular ping at 46.1 and short of the next at 61.1.
    // Nine handshake pings, from 0.2 to 1.0, and three regular ones make twelve, so index 9 is the
    // first regular ping: 1.1 + 15 = 16.1.
    pump.run(46);
    const std::vector<double> all = pingTimes();
    ASSERT_EQ(all.size(), 12u);
    EXPECT_NEAR(all[9], 16.1, 1e-6);
    EXPECT_NEAR(all[10], 31.1, 1e-6);
    EXPECT_NEAR(all[11], 46.1, 1e-6);
    // Each ping after the handshake is announced with its own time; its pong is a message.
    EXPECT_EQ(owner->events, (Events{"onSocketOpen@1.1", "onSendPing@16.1", "message pt_pong@16.2",
                                     "onSendPing@31.1", "message pt_pong@31.2", "onSendPing@46.1",
                                     "message pt_pong@46.2"}));
    ASSERT_EQ(owner->pingTimes.size(), 3u);
    // The time given to onSendPing is the very value the packet carries in now_, so a listener can
    // match the two.
    EXPECT_EQ(owner->pingTimes[0], peer.received()[9].record["now_"].asInteger());
    EXPECT_EQ(owner->pingTimes[2], peer.received()[11].record["now_"].asInteger());
}

// The message is pushed at 0.5 and delivered at 0.6, while no pong has come yet. A listener must
// therefore be ready for messages before its open call.
TEST_F(Wrapper, MessagesDuringTheHandshakeGoToTheListenerAtOnce) {
    peer.answerPings(false);
    wrapper->connect();
    pump.run(0.5);
    peer.push(record("pt_lc_trumpet_not", {{"message_", "early"}}));
    pump.run(0.2);
    peer.answerPings(true);
    ASSERT_TRUE(waitFor("onSocketOpen"));
    // The pongs the peer held back make the open come later, never before the message.
    ASSERT_EQ(owner->events.size(), 2u);
    EXPECT_EQ(owner->events[0], "message pt_lc_trumpet_not@0.6");
    EXPECT_EQ(owner->events[1].rfind("onSocketOpen@", 0), 0u);
}

// The loss is seen at 1.4; 0.2 s later five reconnects of 3 s each begin, so the final close comes
// at 1.4 + 0.2 + 15 = 16.6. After that the wrapper has let go of its transport, and tempClose() is
// false again.
TEST_F(Wrapper, LossReconnectsThenClosesForGoodWithTheCallsInOrder) {
    open();
    pump.run(1);
    peer.refuseConnections();
    ASSERT_TRUE(waitFor("onSocketClose"));
    EXPECT_EQ(owner->events,
              (Events{"onSocketOpen@0.3", "onSocketTempClose@1.4", "onSocketClose@16.6"}));
    EXPECT_FALSE(wrapper->hasTransport());
    EXPECT_FALSE(wrapper->tempClose());
    // No pings while reconnecting, none after the final close; a spent wrapper stays spent.
    EXPECT_EQ(pingTimes().size(), 1u);
    wrapper->send(record("pt_cl_get_relief_times_req"));
    wrapper->connect();
    pump.run(1);
    EXPECT_TRUE(log.contains("the connection is closed for good"));
    EXPECT_EQ(owner->events.size(), 3u);
}

// The loss is seen at 1.4, the transport is open again at 1.7, the handshake ping goes at 1.8 and
// its pong ends the handshake at 1.9. The listener hears of the reopen only then, not when the
// transport connects.
TEST_F(Wrapper, ReopenRepeatsTheHandshakeAndDropsSendsWhileReconnecting) {
    open();
    pump.run(1);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onSocketTempClose"));
    EXPECT_TRUE(wrapper->tempClose());
    // A record sent while tempClose() is true is dropped, not queued: the peer has none of it even
    // after the reopen.
    wrapper->send(record("pt_cl_get_relief_times_req"));
    ASSERT_TRUE(waitFor("onSocketReOpen"));
    EXPECT_EQ(owner->events,
              (Events{"onSocketOpen@0.3", "onSocketTempClose@1.4", "onSocketReOpen@1.9"}));
    EXPECT_EQ(owner->onReOpened, 1);
    EXPECT_EQ(peer.count("pt_cl_get_relief_times_req"), 0u);
    // The handshake's ping at 0.1 s, then the 15 s period again.
    pump.run(16);
    const std::vector<double> pings = pingTimes();
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_NEAR(pings[1], 1.8, 1e-6);
    EXPECT_NEAR(pings[2], 16.9, 1e-6);
}

// PlainOwner does not override the reopen call, yet the handshake must still end and the regular
// pings start again. The second message is the pong to such a ping; pongs that end a handshake are
// not passed on.
TEST_F(PlainWrapper, ListenerWithoutOptionalCallsStillGetsPingsAndMessagesAfterAReopen) {
    open();
    peer.dropConnections();
    pump.run(2);
    EXPECT_EQ(wrapper->isrealConnected(), 0);
    peer.push(record("pt_lc_trumpet_not", {{"message_", "back"}}));
    pump.run(16);
    ASSERT_EQ(owner->messages.size(), 2u);
    EXPECT_EQ(owner->messages[0]["message_"].asText(), "back");
    EXPECT_EQ(owner->messages[1]["opcode"].asText(), "pt_pong");
}

TEST_F(Wrapper, HandlerThatThrowsIsLoggedAndTheNextFrameDelivered) {
    open();
    owner->throwOn = "pt_lc_trumpet_not";
    // Both frames go out in one batch, so the second is already waiting when the handler throws on
    // the first. The exception must end neither the reading nor the connection.
    peer.pushBatch(
        {record("pt_lc_trumpet_not", {{"message_", "one"}}), record("pt_lc_item_config_not")});
    pump.run(0.3);
    EXPECT_TRUE(log.contains("There are Error to handler socket msg"));
    EXPECT_TRUE(log.contains("the handler failed"));
    ASSERT_EQ(owner->messages.size(), 1u);
    EXPECT_EQ(owner->messages[0]["opcode"].asText(), "pt_lc_item_config_not");
    EXPECT_TRUE(wrapper->hasTransport());
}

TEST_F(Wrapper, UnknownAndMalformedFramesAreDroppedAndTheStreamGoesOn) {
    open();
    // The explicit lengths are needed because the bytes contain zeros, at which a string made from
    // the bare literal would stop. Both bad frames state their true length, so the reader can skip
    // each and find the good frame behind them.
    peer.pushRaw(LobbyPeer::rawFrame(4, std::string("\x70\x00\x00\x01", 4)) +
                 LobbyPeer::rawFrame(5, std::string("\x03\xE9\x00\x09\x41", 5)) +
                 peer.frame(record("pt_lc_item_config_not")));
    pump.run(0.3);
    ASSERT_EQ(owner->messages.size(), 1u);
    EXPECT_TRUE(log.contains("Unknown packet!28672"));
    EXPECT_TRUE(log.contains("dropped"));
}

// The switch works both ways, but differently: each refused send shows a popup, while incoming
// chat packets vanish silently, even an answer with an error. pt_lc_trumpet_not is not covered by
// the switch and still arrives.
TEST_F(Wrapper, MutedChatIsRefusedAndDropped) {
    open();
    muteChat(true);
    wrapper->send(record("pt_cb_chat_req", {{"message_", "hi"}}));
    wrapper->send(record("pt_cl_trumpet_req", {{"message_", "hi"}}));
    EXPECT_EQ(popups, (std::vector<std::string>(2, "您已屏蔽聊天消息，请手动去大厅设置中开启。")));
    // Emptied so that the last check sees just the popups caused by incoming packets.
    popups.clear();
    peer.pushBatch({record("pt_bc_chat_not"), record("pt_lc_trumpet_ack"),
                    record("pt_bc_chat_ack", {{"ret_", -4}}), record("pt_lc_trumpet_not")});
    pump.run(0.3);
    EXPECT_EQ(peer.count("pt_cb_chat_req") + peer.count("pt_cl_trumpet_req"), 0u);
    ASSERT_EQ(owner->messages.size(), 1u);
    EXPECT_EQ(owner->messages[0]["opcode"].asText(), "pt_lc_trumpet_not");
    EXPECT_TRUE(popups.empty());
}

// An answer with ret_ -4 becomes a popup and does not reach the listener. It shows the text in
// msg_ if there is one, otherwise a fixed text. Of the five packets pushed, two end that way and
// three are delivered.
TEST_F(Wrapper, ChatAnswersWhileChatIsOn) {
    open();
    muteChat(false);
    wrapper->send(record("pt_cl_trumpet_req", {{"message_", "hi"}}));
    peer.pushBatch({record("pt_bc_chat_ack", {{"ret_", -4}}),
                    record("pt_bc_chat_ack", {{"ret_", -4}, {"msg_", "禁言中"}}),
                    record("pt_bc_chat_ack", {{"ret_", 0}}), record("pt_bc_chat_not"),
                    record("pt_lc_trumpet_ack", {{"ret_", 0}})});
    pump.run(0.3);
    EXPECT_EQ(popups, (std::vector<std::string>{"发送失败，禁止聊天", "禁言中"}));
    ASSERT_EQ(owner->messages.size(), 3u);
    EXPECT_EQ(owner->messages[0]["opcode"].asText(), "pt_bc_chat_ack");
    EXPECT_EQ(owner->messages[0]["ret_"].asInteger(), 0);
    EXPECT_EQ(peer.count("pt_cl_trumpet_req"), 1u);
}

// The same packet is dropped and then delivered on one open connection, so a change of the
// preference needs no reconnect.
TEST_F(Wrapper, SwitchIsReadAfreshForEveryMessage) {
    open();
    muteChat(true);
    peer.push(record("pt_bc_chat_not"));
    pump.run(0.2);
    muteChat(false);
    peer.push(record("pt_bc_chat_not"));
    pump.run(0.2);
    EXPECT_EQ(owner->messages.size(), 1u);
}

// The 20 s run goes past 15.3, when the next ping would be due, so the count of one shows that
// close() stops the pings. Unlike a final loss, close() leaves the wrapper holding its transport.
TEST_F(Wrapper, CloseEndsTheConnectionWithoutAListenerCall) {
    open();
    wrapper->close();
    pump.run(20);
    EXPECT_EQ(owner->events, Events{"onSocketOpen@0.3"});
    // A close asked for is no fault: an information line.
    EXPECT_TRUE(log.contains("[INFO] Someone ask me to close socket..."));
    EXPECT_TRUE(wrapper->hasTransport());
    EXPECT_EQ(pingTimes().size(), 1u);
    EXPECT_TRUE(peer.tcp().connection(0).clientClosed());
}

TEST_F(Wrapper, LossInTheBackgroundClosesAtOnce) {
    open();
    // Set after the open, because an open switches reconnects back on. The loss then skips
    // onSocketTempClose and goes straight to the final close.
    wrapper->setNeedReConn(false);
    peer.dropConnections();
    ASSERT_TRUE(waitFor("onSocketClose"));
    EXPECT_EQ(owner->events, (Events{"onSocketOpen@0.3", "onSocketClose@0.4"}));
}

// create still returns an object for an unknown transport name, so callers need no null check, but
// its connect and send have no effect.
TEST_F(Wrapper, UnknownTransportGivesASpentWrapper) {
    auto other = SocketWrapper::create(owner, "UdpSockets", peer.socketConfig(), "lobby");
    EXPECT_FALSE(other->hasTransport());
    EXPECT_TRUE(log.contains("no transport named UdpSockets"));
    other->connect();
    other->send(record("pt_ping"));
    pump.run(0.5);
    EXPECT_TRUE(peer.received().empty());
}

// Runs the wrapper against an installed offline host instead of a peer. There is no socket to
// poll, so the tests advance the clock themselves and need no pump.
class OfflineWrapper : public ::testing::Test {
  protected:
    OfflineWrapper() {
        EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
        // Installed before the wrapper is created and taken out again in the destructor, since the
        // installed host outlives a single test otherwise.
        platform::OfflineGameHost::install(host);
        SocketWrapper::setLobbySide(
            {[] { return std::string("10086"); },
             [this](const Value& o) { popups.push_back(o["msg"].asText()); }});
        wrapper = SocketWrapper::create(owner, "TcpSockets", Value::table(), "sgame");
    }
    ~OfflineWrapper() override {
        SocketWrapper::setLobbySide({});
        platform::OfflineGameHost::install(nullptr);
    }

    testing_support::WritableFolder folder;
    testing_support::LogCapture log;
    testing_support::TestClock time;
    std::shared_ptr<net_test::RecordingOfflineGameHost> host =
        std::make_shared<net_test::RecordingOfflineGameHost>();
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<SocketWrapper> wrapper;
    std::vector<std::string> popups;
};

// connect() reports the open before it returns, at 0.0, as there is no handshake to wait for. The
// 20 s that follow exceed the 15 s ping period of a network connection, and still nothing is sent.
TEST_F(OfflineWrapper, OpensAtOnceWithoutPingsAndFiltersOnlyWhatItSends) {
    wrapper->connect();
    EXPECT_EQ(owner->events, Events{"onSocketOpen@0.0"});
    time.advance(20);
    EXPECT_TRUE(host->packets().empty());

    wrapper->send(record("pt_cl_get_relief_times_req"));
    time.advance(0.2);
    EXPECT_EQ(host->packets().size(), 1u);

    // With chat muted, the send is refused with a popup and the host's count stays at one. The
    // incoming pt_bc_chat_not, which a network connection would drop, is delivered all the same.
    platform::Preferences::shared().setBoolean("isMsgOff_10086", true);
    wrapper->send(record("pt_cb_chat_req"));
    time.advance(0.5);
    EXPECT_EQ(host->packets().size(), 1u);
    EXPECT_EQ(popups.size(), 1u);

    qorFW::PacketCodec codec;
    ASSERT_TRUE(codec.PackPacket(record("pt_bc_chat_not")));
    // The reply is delivered within this call, so the clock need not move before the checks.
    host->reply(codec.sendByte().bytes());
    ASSERT_EQ(owner->messages.size(), 1u);
    EXPECT_EQ(owner->messages[0]["opcode"].asText(), "pt_bc_chat_not");
}

}  // namespace
