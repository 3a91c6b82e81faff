#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/TcpPeer.h"

namespace testing_support {

// A scriptable lobby server on a loopback port, speaking the lobby framing with the client's own
// codec: it answers pt_ping with pt_pong (unless told not to), answers requests by a script per
// message name after a delay of clock time, pushes messages of its own, splits or batches its
// writes, sends unknown and malformed frames, drops its connections and refuses new ones, and
// keeps every message it decoded, in order. Moved on by poll() (a Pump poller) on the client's
// thread; nothing here waits.
class LobbyPeer {
  public:
    // The records that answer one request; none for silence.
    using Script = std::function<std::vector<qor::Value>(const qor::Value& request)>;

    struct Received {
        qor::Value record;
        // Clock time of the poll that decoded it.
        double at = 0;
        // Position of the connection in the order accepted.
        std::size_t connection = 0;
    };

    // On `port`, or on a free one when 0.
    explicit LobbyPeer(TcpPeer::Kind kind = TcpPeer::Kind::Accepting,
                       const qorFW::PacketDefine& schema = qorFW::PacketDefine::shared(),
                       int port = 0);
    LobbyPeer(const LobbyPeer&) = delete;
    LobbyPeer& operator=(const LobbyPeer&) = delete;

    int port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }
    // {socketIp, socketPort} of this peer, as the client's connection settings hold them.
    qor::Value socketConfig() const;

    void poll();

    void answerPings(bool answer) { answerPings_ = answer; }
    // Requests named `opcode` are answered by what `script` gives, `delay` seconds later.
    void onRequest(std::string opcode, Script script, double delay = 0);
    // The same with fixed answers.
    void onRequest(std::string opcode, std::vector<qor::Value> answers, double delay = 0);

    // To the latest connection, now: one write per record, or all frames in one write.
    void push(const qor::Value& record);
    void pushBatch(const std::vector<qor::Value>& records);
    // Bytes as they are, for unknown or malformed frames.
    void pushRaw(std::string bytes);
    // Every later write is cut at these offsets (ascending), one piece a poll.
    void splitWrites(std::vector<std::size_t> offsets) { splits_ = std::move(offsets); }

    // The frame of a record, by the schema.
    std::string frame(const qor::Value& record) const;
    // A header giving `bodyLength`, with zero checks, followed by `body` as it is.
    static std::string rawFrame(int bodyLength, std::string_view body);

    // Closes every open connection; new ones are still accepted.
    void dropConnections();
    // Closes every connection and stops listening: later connects are refused.
    void refuseConnections();

    // The TCP server itself, for its kernel-level settings.
    TcpPeer& tcp() { return *tcp_; }
    std::size_t connectionCount() const;
    // The latest connection is open on both sides.
    bool connected() const;
    const std::vector<Received>& received() const { return received_; }
    // The names of the received messages, pt_ping left out unless asked for.
    std::vector<std::string> receivedNames(bool withPings = false) const;
    // How many received messages carry that name.
    std::size_t count(std::string_view opcode) const;

  private:
    struct Stream {
        std::size_t consumed = 0;
        std::unique_ptr<qorFW::PacketCodec> codec;
    };
    struct Pending {
        double due = 0;
        std::size_t connection = 0;
        std::string bytes;
    };

    void readConnection(std::size_t index);
    void handle(const qor::Value& record, std::size_t connection);
    void write(std::size_t connection, const std::string& bytes);
    void sendDue();

    const qorFW::PacketDefine& schema_;
    std::unique_ptr<TcpPeer> tcp_;
    int port_ = 0;
    bool refusing_ = false;
    bool answerPings_ = true;
    std::map<std::string, std::pair<Script, double>, std::less<>> scripts_;
    std::vector<Stream> streams_;
    std::vector<Pending> pending_;
    std::vector<Received> received_;
    std::vector<std::size_t> splits_;
};

}  // namespace testing_support
