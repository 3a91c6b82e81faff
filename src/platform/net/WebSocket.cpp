/*
 * Turns an address text into a running connection and gives its owner a thin handle to it. open()
 * parses the text and starts a shared WebSocketConnection; the handle's other methods forward to
 * that object. All sockets share one io_context, and their work advances only when pollAll() runs
 * it, so events are delivered from there.
 */
#include "platform/net/WebSocket.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Log.h"
#include "platform/net/WebSocketConnection.h"

namespace platform {
namespace {

struct Address {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

boost::asio::io_context& context() {
    static boost::asio::io_context shared;
    return shared;
}

bool isPort(std::string_view text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const int value = std::stoi(std::string(text));
    return value >= 1 && value <= 65535;
}

bool isHost(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':';
    });
}

// Splits "[ws://]host[:port][/path]"; a bracketed host is an IPv6 address.
std::optional<Address> parse(std::string_view url) {
    constexpr std::string_view kScheme = "ws://";
    const auto schemeEnd = url.find("://");
    if (schemeEnd != std::string_view::npos) {
        if (url.substr(0, kScheme.size()) != kScheme) {
            return std::nullopt;
        }
        url.remove_prefix(kScheme.size());
    }
    Address address;
    const auto slash = url.find('/');
    if (slash != std::string_view::npos) {
        address.target = std::string(url.substr(slash));
        url = url.substr(0, slash);
    }
    std::string_view host = url;
    std::string_view port;
    if (!url.empty() && url.front() == '[') {
        const auto close = url.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // For "[::1]:9000" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and the rest ":9000". A colon with no digits after it, as in "[::1]:", is refused.
        host = url.substr(1, close - 1);
        const std::string_view rest = url.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return std::nullopt;
        }
        port = rest.empty() ? std::string_view() : rest.substr(1);
        if (!rest.empty() && !isPort(port)) {
            return std::nullopt;
        }
    } else if (const auto colon = url.rfind(':'); colon != std::string_view::npos) {
        host = url.substr(0, colon);
        port = url.substr(colon + 1);
        // A second colon means an IPv6 address without brackets, where host and port cannot be
        // told apart: "::1" would split into ":" and "1".
        if (!isPort(port) || host.find(':') != std::string_view::npos) {
            return std::nullopt;
        }
    }
    if (!isHost(host)) {
        return std::nullopt;
    }
    address.host = std::string(host);
    if (!port.empty()) {
        address.port = std::string(port);
    }
    return address;
}

}  // namespace

std::unique_ptr<WebSocket> WebSocket::open(std::string_view url) {
    const auto address = parse(url);
    if (!address) {
        Log::error("WebSocket: cannot open " + std::string(url));
        return nullptr;
    }
    auto connection = std::make_shared<WebSocketConnection>(context(), address->host, address->port,
                                                            address->target);
    // Completion handlers run only from pollAll(), so a caller that sets its event handlers right
    // after open() misses nothing.
    connection->start();
    return std::make_unique<WebSocket>(Key(), std::move(connection));
}

WebSocket::WebSocket(Key, std::shared_ptr<WebSocketConnection> connection)
    : connection_(std::move(connection)) {}

WebSocket::~WebSocket() {
    // Pending operations may keep the connection alive after this, so it is told to go silent
    // instead of just being released.
    connection_->detach();
}

void WebSocket::setOnOpen(OpenHandler handler) {
    connection_->onOpen = std::move(handler);
}

void WebSocket::setOnMessage(MessageHandler handler) {
    connection_->onMessage = std::move(handler);
}

void WebSocket::setOnClose(CloseHandler handler) {
    connection_->onClose = std::move(handler);
}

void WebSocket::setOnError(ErrorHandler handler) {
    connection_->onError = std::move(handler);
}

bool WebSocket::send(std::string text) {
    return connection_->send(std::move(text));
}

void WebSocket::close() {
    connection_->close();
}

WebSocket::State WebSocket::readyState() const {
    return connection_->state();
}

void WebSocket::pollAll() {
    auto& shared = context();
    // An io_context that runs out of work stops, and poll() then does nothing until restart().
    // Without this line, sockets opened later would never advance.
    shared.restart();
    shared.poll();
}

}  // namespace platform
