/*
 * Serves one client through a chain of Boost.Asio handlers: accept, read the HTTP upgrade, finish
 * the WebSocket handshake, then read messages until an error. Handlers run only inside poll() and
 * the destructor, on the caller's thread, so the state needs no lock. Outgoing texts pass through
 * a queue that is written one at a time, and a requested close waits until that queue is empty.
 */
#include "support/WebSocketPeer.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <optional>

namespace testing_support {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;
using ErrorCode = beast::error_code;

}  // namespace

// Each pending handler holds a shared pointer to this state, which owns the context that stores
// the handler. That cycle keeps the state alive during an operation and is broken only when the
// handlers run or are dropped, which the destructor brings about.
struct WebSocketPeer::State : std::enable_shared_from_this<WebSocketPeer::State> {
    boost::asio::io_context context;
    tcp::acceptor acceptor{context};
    // Empty until a client is accepted, as the stream is built around its socket.
    std::optional<websocket::stream<beast::tcp_stream>> stream;
    http::request<http::string_body> handshake;
    beast::flat_buffer buffer;
    // The front text is the one being written. A deque leaves its elements in place when others
    // are appended, so send() cannot move the text under a running write.
    std::deque<std::string> outbox;
    std::vector<std::string> received;
    std::string target;
    bool connected = false;
    bool ended = false;
    bool writing = false;
    bool closing = false;

    void listen();
    void accept();
    void onAccepted(tcp::socket socket);
    void read();
    void write();
    void closeNow();
    void end();
};

void WebSocketPeer::State::listen() {
    // Port 0 lets the system choose a free port, which port() reads back from the acceptor.
    const tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    accept();
}

void WebSocketPeer::State::accept() {
    // Not started again after a client arrives, so a second one is never accepted.
    acceptor.async_accept([self = shared_from_this()](const ErrorCode& error, tcp::socket socket) {
        if (!error) {
            self->onAccepted(std::move(socket));
        }
    });
}

void WebSocketPeer::State::onAccepted(tcp::socket socket) {
    stream.emplace(std::move(socket));
    // The upgrade request is read here rather than by the WebSocket stream, so that its target can
    // be recorded; async_accept() then answers the request already parsed.
    http::async_read(beast::get_lowest_layer(*stream), buffer, handshake,
                     [self = shared_from_this()](const ErrorCode& error, std::size_t) {
                         if (error) {
                             self->end();
                             return;
                         }
                         self->target = std::string(self->handshake.target());
                         self->stream->async_accept(self->handshake, [self](const ErrorCode& e) {
                             if (e) {
                                 self->end();
                                 return;
                             }
                             self->connected = true;
                             self->read();
                             // Texts sent before the handshake finished were only queued, and
                             // nothing else would start writing them.
                             if (!self->outbox.empty()) {
                                 self->write();
                             }
                         });
                     });
}

void WebSocketPeer::State::read() {
    stream->async_read(buffer, [self = shared_from_this()](const ErrorCode& error, std::size_t) {
        if (error) {
            self->end();
            return;
        }
        self->received.push_back(beast::buffers_to_string(self->buffer.data()));
        // Without this the next message would be appended to the one just stored.
        self->buffer.consume(self->buffer.size());
        // A read stays pending for as long as the connection lasts, since Beast handles pings and
        // close frames while reading.
        self->read();
    });
}

void WebSocketPeer::State::write() {
    // Beast allows one write at a time on a stream, so send() and close() check this flag before
    // starting anything.
    writing = true;
    stream->text(true);
    stream->async_write(boost::asio::buffer(outbox.front()),
                        [self = shared_from_this()](const ErrorCode& error, std::size_t) {
                            self->writing = false;
                            if (error) {
                                self->end();
                                return;
                            }
                            // Removed only now because the asio buffer refers to the text without
                            // copying it.
                            self->outbox.pop_front();
                            if (!self->outbox.empty()) {
                                self->write();
                            } else if (self->closing) {
                                self->closeNow();
                            }
                        });
}

void WebSocketPeer::State::closeNow() {
    stream->async_close(websocket::close_code::normal,
                        [self = shared_from_this()](const ErrorCode&) { self->end(); });
}

// May run twice for one connection, from the failing read and from the close handler; it only sets
// flags, so the repeat changes nothing.
void WebSocketPeer::State::end() {
    connected = false;
    ended = true;
}

WebSocketPeer::WebSocketPeer() : state_(std::make_shared<State>()) {
    state_->listen();
}

WebSocketPeer::~WebSocketPeer() {
    ErrorCode ignored;
    // Closing the acceptor and the socket cancels their pending operations.
    state_->acceptor.close(ignored);
    if (state_->stream) {
        beast::get_lowest_layer(*state_->stream).close();
    }
    // Lets the cancelled handlers run, so that they release the state.
    state_->context.restart();
    state_->context.poll();
}

int WebSocketPeer::port() const {
    return state_->acceptor.local_endpoint().port();
}

std::string WebSocketPeer::url(const std::string& path) const {
    return "ws://127.0.0.1:" + std::to_string(port()) + path;
}

void WebSocketPeer::poll() {
    // A context that ran out of work counts as stopped, and poll() would return at once without
    // the restart.
    state_->context.restart();
    state_->context.poll();
}

bool WebSocketPeer::isConnected() const {
    return state_->connected;
}

bool WebSocketPeer::hasEnded() const {
    return state_->ended;
}

std::string WebSocketPeer::target() const {
    return state_->target;
}

std::vector<std::string> WebSocketPeer::received() const {
    return state_->received;
}

void WebSocketPeer::send(std::string text) {
    state_->outbox.push_back(std::move(text));
    // During a write, its completion handler picks up the new text.
    if (state_->connected && !state_->writing) {
        state_->write();
    }
}

void WebSocketPeer::close() {
    // Ignored before the handshake has finished, and when repeated.
    if (!state_->connected || state_->closing) {
        return;
    }
    state_->closing = true;
    if (!state_->writing) {
        state_->closeNow();
    }
}

}  // namespace testing_support
