// The scripted answers of the lobby peer, seen from a client transport.
#include "support/LobbyPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/time/Clock.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/TcpSockets.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"

using qor::Value;

namespace {

// Keeps every delivered message with the clock's reading at that moment. Both lists grow in the
// same callback, so one index names a message and its arrival time.
class Client final : public qorFW::TransportListener {
  public:
    void onOpen() override {}
    void onReOpen() override {}
    void onMessage(const Value& record) override {
        messages.push_back(record);
        times.push_back(platform::Clock::current().monotonic());
    }
    void onTempClose() override {}
    void onClose() override {}
    void onError() override {}
    void onConnectFailure() override {}

    std::vector<Value> messages;
    std::vector<double> times;
};

class LobbyPeerTest : public ::testing::Test {
  protected:
    // Loads the shared schema before anything is sent, and registers the peer's poll before the
    // pump runs, so the peer gets its turns while the transport connects. The 0.5 seconds spent
    // here mean that each test body starts at 0.5.
    LobbyPeerTest() {
        EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
        pump.addPoller([this] { peer.poll(); });
        transport = qorFW::TcpSockets::create(client, "127.0.0.1", peer.portText(), "lobby");
        transport->connect();
        pump.run(0.5);
    }

    // The order of these members matters: the pump is built from the clock, so the clock has to be
    // declared before it.
    testing_support::LogCapture log;
    testing_support::TestClock time;
    testing_support::Pump pump{time};
    testing_support::LobbyPeer peer;
    std::shared_ptr<Client> client = std::make_shared<Client>();
    std::shared_ptr<qorFW::TcpSockets> transport;
};

TEST_F(LobbyPeerTest, AnswersARequestByItsScriptAfterTheDelay) {
    // The script copies ply_guid_ out of the request, so the check on 10000001 shows that the
    // answer was made from this very request. The last argument is the delay in seconds.
    peer.onRequest(
        "pt_cl_get_win_round_score_req",
        [](const Value& request) {
            return std::vector<Value>{Value::record({{"opcode", "pt_lc_get_win_round_score_ack"},
                                                     {"ret_", 0},
                                                     {"ply_guid_", request["ply_guid_"]},
                                                     {"score_", 12}})};
        },
        1.0);
    transport->send(
        Value::record({{"opcode", "pt_cl_get_win_round_score_req"}, {"ply_guid_", 10000001}}));
    // Runs from 0.5 to 2.5, well past the expected arrival.
    pump.run(2);
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_EQ(client->messages[0]["ply_guid_"].asInteger(), 10000001);
    // Sent at 0.5, read by the peer at 0.5, answered at 1.5, read by the client at 1.6.
    EXPECT_NEAR(client->times[0], 1.6, 1e-6);
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_NEAR(peer.received()[0].at, 0.5, 1e-6);
    EXPECT_EQ(peer.received()[0].connection, 0u);
}

TEST_F(LobbyPeerTest, FixedAnswersAndPingsInOrder) {
    // One request is answered with both records, in the order listed.
    peer.onRequest("pt_cl_get_relief_times_req",
                   {Value::record({{"opcode", "pt_lc_get_relief_times_ack"}, {"times_", 3}}),
                    Value::record({{"opcode", "pt_lc_get_relief_times_ack"}, {"times_", 2}})});
    transport->send(Value::record({{"opcode", "pt_ping"}, {"now_", 1}}));
    transport->send(Value::record({{"opcode", "pt_cl_get_relief_times_req"}}));
    pump.run(0.3);
    // One pong and two scripted answers make three. The ping was sent first, so the pong is at
    // index 0 and the second scripted answer, with times_ 2, at index 2.
    ASSERT_EQ(client->messages.size(), 3u);
    EXPECT_EQ(client->messages[0]["opcode"].asText(), "pt_pong");
    EXPECT_EQ(client->messages[2]["times_"].asInteger(), 2);
    // With true the list includes pings; by default it leaves them out, though count still finds
    // them.
    EXPECT_EQ(peer.receivedNames(true),
              (std::vector<std::string>{"pt_ping", "pt_cl_get_relief_times_req"}));
    EXPECT_EQ(peer.receivedNames(), std::vector<std::string>{"pt_cl_get_relief_times_req"});
    EXPECT_EQ(peer.count("pt_ping"), 1u);
}

TEST_F(LobbyPeerTest, WithheldPongsAndDroppedConnections) {
    peer.answerPings(false);
    transport->send(Value::record({{"opcode", "pt_ping"}, {"now_", 1}}));
    pump.run(0.3);
    // Silence alone must not look like a lost connection: the pong is missing, yet the peer stays
    // connected until it drops the line itself.
    EXPECT_TRUE(client->messages.empty());
    EXPECT_TRUE(peer.connected());
    peer.dropConnections();
    pump.run(0.2);
    EXPECT_FALSE(peer.connected());
}

}  // namespace
