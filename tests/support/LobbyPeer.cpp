/*
 * Plays the server's side of the lobby connection for tests, moved on by whoever calls poll().
 * Each poll runs the TCP server, decodes the bytes that are new on each connection, lets handle()
 * record and answer each message, and then sends the delayed answers that have come due. Immediate
 * answers, delayed ones and pushes all end in write(), which drops bytes meant for a missing or
 * closed connection. A connection is known by its index in the TcpPeer, and streams_ keeps its
 * decoding state under the same index.
 */
#include "support/LobbyPeer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"

namespace testing_support {

// The schema is held by reference and must outlive the peer. port_ can be read from tcp_ here
// because the header declares tcp_ first; the number is kept even when refuseConnections()
// replaces the server.
LobbyPeer::LobbyPeer(TcpPeer::Kind kind, const qorFW::PacketDefine& schema, int port)
    : schema_(schema), tcp_(std::make_unique<TcpPeer>(kind, port)), port_(tcp_->port()) {
    refusing_ = kind != TcpPeer::Kind::Accepting;
}

qor::Value LobbyPeer::socketConfig() const {
    return qor::Value::record({{"socketIp", "127.0.0.1"}, {"socketPort", port_}});
}

// A second script for the same opcode replaces the first, delay included. Answers already waiting
// in pending_ still go out.
void LobbyPeer::onRequest(std::string opcode, Script script, double delay) {
    scripts_[std::move(opcode)] = {std::move(script), delay};
}

void LobbyPeer::onRequest(std::string opcode, std::vector<qor::Value> answers, double delay) {
    onRequest(
        std::move(opcode), [answers](const qor::Value&) { return answers; }, delay);
}

void LobbyPeer::poll() {
    tcp_->poll();
    for (std::size_t i = 0; i < tcp_->connectionCount(); ++i) {
        readConnection(i);
    }
    sendDue();
}

void LobbyPeer::readConnection(std::size_t index) {
    // Streams are made on demand, each with its own codec, so that the bytes of one connection
    // never mix with another's.
    while (streams_.size() <= index) {
        streams_.push_back({0, std::make_unique<qorFW::PacketCodec>(schema_)});
    }
    Stream& stream = streams_[index];
    const std::string& bytes = tcp_->connection(index).received();
    if (stream.consumed >= bytes.size()) {
        return;
    }
    // Copied: handling a message may write to the connection.
    const std::string fresh = bytes.substr(stream.consumed);
    // `consumed` is how much of received() the codec has been given: with 10 consumed and 16
    // received, the 6 bytes from offset 10 are fresh.
    stream.consumed = bytes.size();
    std::vector<qor::Value> records;
    // Records are gathered first and handled once the codec has returned. Those decoded before a
    // break in the stream are still recorded below.
    if (stream.codec->onRecv_(fresh, [&](const qor::Value& r) { records.push_back(r); }) ==
        qorFW::PacketCodec::Recv::Broken) {
        platform::Log::error("LobbyPeer: the client's stream is broken");
        tcp_->connection(index).close();
    }
    for (const auto& record : records) {
        handle(record, index);
    }
}

void LobbyPeer::handle(const qor::Value& record, std::size_t connection) {
    const double now = platform::Clock::current().monotonic();
    // Recorded before any answer is chosen, so pings and messages without a script are kept too.
    received_.push_back({record, now, connection});
    const std::string opcode = record["opcode"].toText();
    if (opcode == "pt_ping") {
        if (answerPings_) {
            write(connection, frame(qor::Value::record({{"opcode", "pt_pong"}})));
        }
        return;
    }
    const auto it = scripts_.find(opcode);
    if (it == scripts_.end()) {
        return;
    }
    // All answers to one request are joined into one write. It stays empty when the script gives
    // none or none could be framed.
    std::string bytes;
    for (const auto& answer : it->second.first(record)) {
        bytes += frame(answer);
    }
    if (bytes.empty()) {
        return;
    }
    if (it->second.second <= 0) {
        write(connection, bytes);
    } else {
        pending_.push_back({now + it->second.second, connection, std::move(bytes)});
    }
}

void LobbyPeer::sendDue() {
    const double now = platform::Clock::current().monotonic();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // The small tolerance covers rounding in the clock: adding 0.1 ten times gives
    // 0.9999999999999999, which would otherwise miss an answer due at 1.0. Both lists keep the
    // order in which the answers were queued.
    for (auto& p : pending_) {
        (p.due <= now + 1e-9 ? due : later).push_back(std::move(p));
    }
    pending_ = std::move(later);
    for (const auto& p : due) {
        write(p.connection, p.bytes);
    }
}

void LobbyPeer::write(std::size_t connection, const std::string& bytes) {
    if (connection >= tcp_->connectionCount() || tcp_->connection(connection).isClosed()) {
        return;
    }
    TcpPeerConnection& target = tcp_->connection(connection);
    if (splits_.empty()) {
        // Written at once, so that an answer reaches the client in the poll of its request.
        target.send(bytes);
        target.poll();
    } else {
        // The offsets count from the start of each write, so they can fall across several joined
        // frames.
        target.sendSplit(bytes, splits_);
    }
}

void LobbyPeer::push(const qor::Value& record) {
    if (tcp_->connectionCount() > 0) {
        write(tcp_->connectionCount() - 1, frame(record));
    }
}

void LobbyPeer::pushBatch(const std::vector<qor::Value>& records) {
    std::string bytes;
    for (const auto& record : records) {
        bytes += frame(record);
    }
    pushRaw(std::move(bytes));
}

// Goes to the connection accepted last; without one, the bytes are dropped and not kept for later.
void LobbyPeer::pushRaw(std::string bytes) {
    if (tcp_->connectionCount() > 0) {
        write(tcp_->connectionCount() - 1, bytes);
    }
}

std::string LobbyPeer::frame(const qor::Value& record) const {
    // A codec of its own for each frame leaves the decoding state of the streams untouched.
    qorFW::PacketCodec codec(schema_);
    if (!codec.PackPacket(record)) {
        platform::Log::error("LobbyPeer: cannot frame " + record["opcode"].toText());
        return {};
    }
    return std::string(codec.sendPack().bytes());
}

// The length goes high byte first: 300 is 0x012C, sent as 01 2C. It is not compared with the size
// of `body`, so a frame can announce more or less than it carries.
std::string LobbyPeer::rawFrame(int bodyLength, std::string_view body) {
    std::string bytes;
    bytes.push_back(static_cast<char>((bodyLength >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(bodyLength & 0xFF));
    bytes.append(4, '\0');
    bytes.append(body);
    return bytes;
}

void LobbyPeer::dropConnections() {
    for (std::size_t i = 0; i < tcp_->connectionCount(); ++i) {
        tcp_->connection(i).close();
    }
    pending_.clear();
}

void LobbyPeer::refuseConnections() {
    if (refusing_) {
        return;
    }
    dropConnections();
    // The port is given up: with nothing bound to it, connects are refused.
    tcp_ = std::make_unique<TcpPeer>(TcpPeer::Kind::NoListener);
    // These read positions belong to connections of the server just replaced.
    streams_.clear();
    refusing_ = true;
}

std::size_t LobbyPeer::connectionCount() const {
    return refusing_ ? 0 : tcp_->connectionCount();
}

// Judged by the latest connection alone; an older one that is still open does not count.
bool LobbyPeer::connected() const {
    if (refusing_ || tcp_->connectionCount() == 0) {
        return false;
    }
    const TcpPeerConnection& last = tcp_->connection(tcp_->connectionCount() - 1);
    return !last.isClosed() && !last.clientClosed();
}

std::vector<std::string> LobbyPeer::receivedNames(bool withPings) const {
    std::vector<std::string> names;
    for (const auto& r : received_) {
        const std::string name = r.record["opcode"].toText();
        if (withPings || name != "pt_ping") {
            names.push_back(name);
        }
    }
    return names;
}

std::size_t LobbyPeer::count(std::string_view opcode) const {
    return static_cast<std::size_t>(
        std::count_if(received_.begin(), received_.end(),
                      [&](const auto& r) { return r.record["opcode"].toText() == opcode; }));
}

}  // namespace testing_support
