/*
 * The constructor binds a loopback socket, reads back its port and then prepares it for the chosen
 * kind. From then on things move only when poll() is called: it accepts the waiting clients, lets
 * the connections read and write, and passes those with new bytes to the handler. Closed
 * connections stay in the list, so indexes and connectionCount() do not shift.
 */
#include "support/TcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A free port when `port` is 0; a given port may be taken again while an earlier run's
// connections linger in TIME_WAIT.
int boundSocket(int port) {
    // Non-blocking, so that acceptWaiting() returns when no client is waiting instead of stalling
    // the test's only thread.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The option has to be set before bind(), which is the call that consults it.
    if (fd >= 0 && port != 0) {
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    }
    const sockaddr_in address = loopback(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("TcpPeer cannot bind loopback port " + std::to_string(port));
    }
    return fd;
}

// Asks the kernel for the port, since after binding to 0 only the kernel knows which one it chose.
int portOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

}  // namespace

TcpPeer::TcpPeer(Kind kind, int port) : kind_(kind) {
    listener_ = boundSocket(port);
    // Must come before the switch, because fillBacklog() connects to port_.
    port_ = portOf(listener_);
    switch (kind) {
        case Kind::Accepting:
            listenAccepting();
            break;
        case Kind::NoListener:
            break;
        case Kind::FullBacklog:
            fillBacklog();
            break;
    }
}

TcpPeer::~TcpPeer() {
    connections_.clear();
    if (filler_ >= 0) {
        ::close(filler_);
    }
    ::close(listener_);
}

void TcpPeer::listenAccepting() {
    if (::listen(listener_, SOMAXCONN) != 0) {
        throw std::runtime_error("TcpPeer cannot listen");
    }
}

// With a backlog of 0 the kernel queues one connection; while it is never accepted, the SYNs
// of every later connect are dropped, so those connects neither succeed nor fail.
void TcpPeer::fillBacklog() {
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port_);
    if (::listen(listener_, 0) != 0 || filler_ < 0) {
        throw std::runtime_error("TcpPeer cannot listen");
    }
    ::connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // The non-blocking connect normally returns before the handshake is done; the socket turning
    // writable marks its end. Without this wait of up to 5 seconds, a test's own connect could
    // take the one place in the queue.
    pollfd entry{filler_, POLLOUT, 0};
    if (::poll(&entry, 1, 5000) != 1) {
        throw std::runtime_error("TcpPeer cannot fill its backlog");
    }
}

// Accepting first lets a new client be read in the same round. The loop uses an index because a
// handler may cause connections_ to grow, which would invalidate iterators.
void TcpPeer::poll() {
    if (kind_ == Kind::Accepting) {
        acceptWaiting();
    }
    for (std::size_t i = 0; i < connections_.size(); ++i) {
        if (connections_[i]->poll() && onReceive_) {
            onReceive_(*connections_[i]);
        }
    }
}

void TcpPeer::acceptWaiting() {
    while (true) {
        // A failure ends the round, whatever its reason; normally it means that the queue is
        // empty.
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        auto connection = std::make_unique<TcpPeerConnection>(fd);
        connection->setReading(reading_);
        if (closeAfter_) {
            connection->closeAfterReceiving(*closeAfter_);
        }
        // A connection closed here is still added below, so tests can count it.
        if (closeOnAccept_) {
            connection->close();
        }
        connections_.push_back(std::move(connection));
    }
}

// Unlike the other defaults, this one also changes the connections that already exist.
void TcpPeer::setReading(bool reading) {
    reading_ = reading;
    for (const auto& connection : connections_) {
        connection->setReading(reading);
    }
}

// Set on the listener because accepted sockets inherit its buffer size; connections already
// accepted keep theirs.
void TcpPeer::setReceiveBuffer(int bytes) {
    ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

}  // namespace testing_support
