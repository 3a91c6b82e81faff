#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class WebSocketConnection;

// A WebSocket client carrying text frames (Boost.Beast), moved on by pollAll(), which the frame
// loop calls once a frame (Director::mainLoop does, after the HTTP poll). Every event runs from
// inside pollAll(), on the frame thread; a handler may call any method, destroy its socket
// included. Destroying a socket closes it without further events.
class WebSocket {
  public:
    enum class State { Connecting, Open, Closing, Closed };

    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& text)>;
    using CloseHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    // Starts opening `url`: "ws://host:port/path", or the same without the scheme; the port
    // defaults to 80 and the path to "/". Null when the address is malformed or its scheme is
    // not "ws". A failure to connect comes later, as an error event followed by a close event.
    static std::unique_ptr<WebSocket> open(std::string_view url);

    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    void setOnOpen(OpenHandler handler);
    void setOnMessage(MessageHandler handler);
    void setOnClose(CloseHandler handler);
    void setOnError(ErrorHandler handler);

    // Queues one text frame; false, and nothing sent, unless the socket is open.
    bool send(std::string text);
    // Starts the closing handshake (or abandons the connect); the close event follows.
    // Frames already queued are sent first. Nothing happens when already closing or closed.
    void close();

    State readyState() const;

    // Runs every WebSocket's network work that is ready, without waiting.
    static void pollAll();

    // Made only by open().
    class Key {
        Key() = default;
        friend class WebSocket;
    };
    WebSocket(Key, std::shared_ptr<WebSocketConnection> connection);

  private:
    std::shared_ptr<WebSocketConnection> connection_;
};

}  // namespace platform
