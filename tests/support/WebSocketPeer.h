#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A loopback WebSocket server (Boost.Beast) on a free port of 127.0.0.1 that takes one client,
// without a thread of its own: poll() (a Pump poller) moves it on.
class WebSocketPeer {
  public:
    WebSocketPeer();
    ~WebSocketPeer();
    WebSocketPeer(const WebSocketPeer&) = delete;
    WebSocketPeer& operator=(const WebSocketPeer&) = delete;

    int port() const;
    // "ws://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;

    void poll();

    // A client finished its handshake and the connection has not ended.
    bool isConnected() const;
    // The connection ended, by a close frame or by a drop.
    bool hasEnded() const;
    // The path the client asked for in its handshake.
    std::string target() const;
    // Every text frame received, in order.
    std::vector<std::string> received() const;

    void send(std::string text);
    // Starts the closing handshake from the server's side.
    void close();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testing_support
