#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TcpPeerConnection.h"

namespace testing_support {

// A loopback TCP server on a free port of 127.0.0.1 (or a given one), non-blocking and without a
// thread of its own: poll() (a Pump poller) accepts and moves every connection on. By default a
// connection reads everything and stays silent; tests script it through the connection or the
// defaults below.
class TcpPeer {
  public:
    enum class Kind {
        Accepting,    // a normal server
        NoListener,   // a port held without a listener: connects are refused
        FullBacklog,  // a listener whose queue is full and never drained: connects hang
    };
    using ReceiveHandler = std::function<void(TcpPeerConnection&)>;

    // On `port`, or on a free one when 0; throws when the port cannot be bound.
    explicit TcpPeer(Kind kind = Kind::Accepting, int port = 0);
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    int port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }

    void poll();

    std::size_t connectionCount() const { return connections_.size(); }
    // In the order accepted.
    TcpPeerConnection& connection(std::size_t index) { return *connections_.at(index); }
    TcpPeerConnection& latest() { return *connections_.back(); }

    // Called from poll() for a connection that has received new bytes.
    void onReceive(ReceiveHandler handler) { onReceive_ = std::move(handler); }
    // Defaults for the connections accepted from now on.
    void closeOnAccept(bool close) { closeOnAccept_ = close; }
    void closeAfterReceiving(std::size_t bytes) { closeAfter_ = bytes; }
    void setReading(bool reading);
    // The kernel's receive buffer of connections accepted from now on; small values make the
    // client's writes pile up.
    void setReceiveBuffer(int bytes);

  private:
    void listenAccepting();
    void fillBacklog();
    void acceptWaiting();

    Kind kind_;
    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
    std::vector<std::unique_ptr<TcpPeerConnection>> connections_;
    ReceiveHandler onReceive_;
    bool closeOnAccept_ = false;
    std::optional<std::size_t> closeAfter_;
    bool reading_ = true;
};

}  // namespace testing_support
