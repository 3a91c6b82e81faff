/*
 * Runs one WebSocket as a chain of asynchronous steps, each started by the completion of the one
 * before: resolve, connect, handshake, then a read that renews itself. Writes form a second chain
 * that empties the outbox one frame at a time. Each completion handler holds a shared pointer to
 * the connection, so it must be owned by a shared_ptr before start(). Errors and closes meet in
 * finish(), which reports the end once, unless detach() has already silenced the connection.
 */
#include "platform/net/WebSocketConnection.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>

namespace platform {
namespace {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

// Covers the connect to all the resolved addresses together, since it is set once before the whole
// range is tried.
constexpr auto kConnectLimit = std::chrono::seconds(30);

// Copies a handler before calling it, so that the call survives the handler being replaced or
// its connection being dropped from inside.
template <typename Handler, typename... Args>
void emit(const Handler& handler, const Args&... args) {
    if (handler) {
        const Handler copy = handler;
        copy(args...);
    }
}

}  // namespace

WebSocketConnection::WebSocketConnection(boost::asio::io_context& context, std::string host,
                                         std::string port, std::string target)
    : resolver_(context),
      stream_(context),
      host_(std::move(host)),
      port_(std::move(port)),
      target_(std::move(target)) {}

void WebSocketConnection::start() {
    resolver_.async_resolve(host_, port_,
                            [self = shared_from_this()](const ErrorCode& error, auto results) {
                                self->onResolved(error, results);
                            });
}

void WebSocketConnection::onResolved(const ErrorCode& error,
                                     const tcp::resolver::results_type& results) {
    // The flag is tested besides the error because a cancel can come too late: the operation may
    // already have succeeded with its handler waiting to run.
    if (error || closeRequested_) {
        finish(reason(error));
        return;
    }
    beast::get_lowest_layer(stream_).expires_after(kConnectLimit);
    // Tries every resolved address in turn.
    beast::get_lowest_layer(stream_).async_connect(
        results, [self = shared_from_this()](const ErrorCode& connectError, const auto&) {
            self->onConnected(connectError);
        });
}

void WebSocketConnection::onConnected(const ErrorCode& error) {
    if (error || closeRequested_) {
        finish(reason(error));
        return;
    }
    // Lifts the connect limit, which would otherwise go on to cut the connection; the WebSocket
    // layer's own timeouts take over.
    beast::get_lowest_layer(stream_).expires_never();
    stream_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    stream_.async_handshake(host_ + ":" + port_, target_,
                            [self = shared_from_this()](const ErrorCode& handshakeError) {
                                self->onHandshake(handshakeError);
                            });
}

void WebSocketConnection::onHandshake(const ErrorCode& error) {
    if (error || closeRequested_) {
        finish(reason(error));
        return;
    }
    // The state is set before the event so that send() already works inside onOpen. The read
    // starts first too, as the handler may close or detach the connection.
    state_ = WebSocket::State::Open;
    read();
    emit(onOpen);
}

void WebSocketConnection::read() {
    stream_.async_read(buffer_, [self = shared_from_this()](const ErrorCode& error, std::size_t) {
        self->onRead(error);
    });
}

void WebSocketConnection::onRead(const ErrorCode& error) {
    if (error) {
        // A close by the peer is a normal end, so the empty text leads to a close event without an
        // error.
        finish(error == websocket::error::closed ? std::string() : reason(error));
        return;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    // The text is copied out and the buffer emptied before the next read; otherwise the next
    // message would be appended to this one.
    buffer_.consume(buffer_.size());
    if (state_ == WebSocket::State::Closed) {
        return;
    }
    // Reading goes on while closing, to take the peer's close frame.
    read();
    // Messages that arrive after close() was called are dropped.
    if (state_ == WebSocket::State::Open) {
        emit(onMessage, text);
    }
}

bool WebSocketConnection::send(std::string text) {
    if (state_ != WebSocket::State::Open) {
        return false;
    }
    outbox_.push_back(std::move(text));
    // The stream allows one write at a time. A frame queued during a write is picked up by
    // onWritten().
    if (!writing_) {
        write();
    }
    return true;
}

void WebSocketConnection::write() {
    writing_ = true;
    stream_.text(true);
    // The buffer only points at the string. Adding to the back of a deque does not move its front,
    // so send() may queue more meanwhile.
    stream_.async_write(boost::asio::buffer(outbox_.front()),
                        [self = shared_from_this()](const ErrorCode& error, std::size_t) {
                            self->onWritten(error);
                        });
}

void WebSocketConnection::onWritten(const ErrorCode& error) {
    writing_ = false;
    if (error) {
        finish(reason(error));
        return;
    }
    outbox_.pop_front();
    if (!outbox_.empty()) {
        write();
    } else if (state_ == WebSocket::State::Closing) {
        startClosingHandshake();
    }
}

void WebSocketConnection::close() {
    if (state_ == WebSocket::State::Closing || state_ == WebSocket::State::Closed) {
        return;
    }
    closeRequested_ = true;
    if (state_ == WebSocket::State::Connecting) {
        // Abandons the resolve, connect or handshake under way; its handler ends the socket.
        state_ = WebSocket::State::Closing;
        // Both are cancelled because the state does not tell which step is pending.
        // closeRequested_ is already set, so the aborted step reports no error.
        resolver_.cancel();
        beast::get_lowest_layer(stream_).cancel();
        return;
    }
    state_ = WebSocket::State::Closing;
    if (!writing_) {
        startClosingHandshake();
    }
}

void WebSocketConnection::startClosingHandshake() {
    stream_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](const ErrorCode&) { self->finish({}); });
}

void WebSocketConnection::detach() {
    onOpen = nullptr;
    onMessage = nullptr;
    onClose = nullptr;
    onError = nullptr;
    closeRequested_ = true;
    // With the state already Closed, the aborted operations' handlers return early from finish()
    // and just release the connection.
    state_ = WebSocket::State::Closed;
    resolver_.cancel();
    beast::get_lowest_layer(stream_).close();
}

void WebSocketConnection::finish(const std::string& error) {
    if (state_ == WebSocket::State::Closed) {
        return;
    }
    state_ = WebSocket::State::Closed;
    outbox_.clear();
    beast::get_lowest_layer(stream_).close();
    if (!error.empty()) {
        emit(onError, error);
    }
    // If the onError handler destroyed the socket, detach() has cleared onClose and nothing is
    // called here.
    emit(onClose);
}

std::string WebSocketConnection::reason(const ErrorCode& error) const {
    // An abandoned connect is a close, not an error.
    if (!error || closeRequested_) {
        return {};
    }
    return error.message();
}

}  // namespace platform
