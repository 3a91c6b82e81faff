#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <memory>
#include <string>

#include "platform/net/WebSocket.h"

namespace platform {

// The network side of one WebSocket: resolve, connect, handshake, a read loop, a queue of text
// frames written one at a time, and the closing handshake. Its completion handlers hold it
// alive; events go to the handlers until its WebSocket detaches.
class WebSocketConnection : public std::enable_shared_from_this<WebSocketConnection> {
  public:
    WebSocketConnection(boost::asio::io_context& context, std::string host, std::string port,
                        std::string target);

    void start();
    bool send(std::string text);
    void close();
    // The WebSocket is gone: no more events, and the connection is dropped.
    void detach();
    WebSocket::State state() const { return state_; }

    WebSocket::OpenHandler onOpen;
    WebSocket::MessageHandler onMessage;
    WebSocket::CloseHandler onClose;
    WebSocket::ErrorHandler onError;

  private:
    using ErrorCode = boost::beast::error_code;

    void onResolved(const ErrorCode& error,
                    const boost::asio::ip::tcp::resolver::results_type& results);
    void onConnected(const ErrorCode& error);
    void onHandshake(const ErrorCode& error);
    void read();
    void onRead(const ErrorCode& error);
    void write();
    void onWritten(const ErrorCode& error);
    void startClosingHandshake();
    // Ends the connection once: an error event when `error` is not empty, then the close event.
    void finish(const std::string& error);
    std::string reason(const ErrorCode& error) const;

    boost::asio::ip::tcp::resolver resolver_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
    std::string host_;
    std::string port_;
    std::string target_;
    std::deque<std::string> outbox_;
    WebSocket::State state_ = WebSocket::State::Connecting;
    bool writing_ = false;
    bool closeRequested_ = false;
};

}  // namespace platform
