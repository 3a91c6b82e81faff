/*
 * Drives a TCP client connection through one state variable, with socket calls that return at
 * once. connect() checks the address, then tries a numeric one directly or hands a name to a
 * resolver; later calls to checkConnect(), readAll(), write() or flush() move a pending connect
 * on. A failed attempt leads back to tryNextAddress(), which walks the list until an address
 * connects, is in progress, or none is left. Outgoing bytes pass through one queue, even before
 * the connection exists, and failures are kept in one stored error with its retry class.
 */
#include "platform/net/TcpSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

bool isPort(const std::string& text) {
    // The length cap comes before std::stoi, so the value is at most 99999 and cannot overflow.
    // "70000" passes here and fails the range check below; "00080" is accepted as 80.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const int value = std::stoi(text);
    return value >= 1 && value <= 65535;
}

// Letters, digits and the punctuation of names and of IPv4 and IPv6 addresses.
bool isHost(const std::string& text) {
    return !text.empty() && text.size() <= 253 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '%';
           });
}

std::string errnoText(int code) {
    return std::strerror(code);
}

}  // namespace

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() {
    close();
}

void TcpSocket::connect(std::string host, std::string port) {
    // Resets what an earlier connection left. Otherwise nextAddress_ would skip entries of the new
    // list and old queued bytes would go to the new peer.
    close();
    host_ = std::move(host);
    port_ = std::move(port);
    error_ = {};
    if (!isHost(host_) || !isPort(port_)) {
        state_ = State::Failed;
        fail(EINVAL, "malformed address " + host_ + ":" + port_);
        return;
    }
    // A numeric address needs no lookup, so the attempt starts within this call and the state may
    // already be Connected or Failed on return.
    if (AddressResolver::resolveNumeric(host_, port_, &addresses_)) {
        tryNextAddress();
        return;
    }
    state_ = State::Resolving;
    resolver_ = std::make_unique<AddressResolver>(host_, port_);
}

TcpConnectState TcpSocket::checkConnect() {
    // The two checks run one after the other, not as alternatives: a resolve that has just
    // finished can leave the state at Connecting, which is then polled in the same call.
    if (state_ == State::Resolving) {
        checkResolved();
    }
    if (state_ == State::Connecting) {
        checkInProgress();
    }
    switch (state_) {
        case State::Resolving:
        case State::Connecting:
            return TcpConnectState::Connecting;
        case State::Connected:
            return TcpConnectState::Connected;
        case State::Idle:
            error_ = {ENOTCONN, "not connected", TcpErrorClass::GiveUp};
            break;
        case State::Failed:
            break;
    }
    return TcpConnectState::Failed;
}

void TcpSocket::checkResolved() {
    if (!resolver_->isDone()) {
        return;
    }
    // The code and the addresses are taken out first, because the reset destroys the resolver that
    // holds them.
    const int code = resolver_->error();
    addresses_ = resolver_->addresses();
    resolver_.reset();
    if (code != 0) {
        state_ = State::Failed;
        fail(code, "cannot resolve " + host_ + ": " + gai_strerror(code));
        return;
    }
    tryNextAddress();
}

void TcpSocket::tryNextAddress() {
    while (nextAddress_ < addresses_.size()) {
        // The index moves on before the attempt, so a later call, after a connect in progress has
        // failed, resumes with the following address.
        const SocketAddress& address = addresses_[nextAddress_++];
        fd_ = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            // errno is saved at once, since building the message may change it.
            const int code = errno;
            fail(code, "cannot make a socket: " + errnoText(code));
            continue;
        }
        // The lobby's frames are small and answered at once: send them without delay.
        const int noDelay = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) ==
            0) {
            state_ = State::Connected;
            return;
        }
        const int code = errno;
        if (code == EINPROGRESS) {
            state_ = State::Connecting;
            return;
        }
        fail(code, "cannot connect to " + host_ + ":" + port_ + ": " + errnoText(code));
        closeDescriptor();
    }
    // connect() cleared error_, so 0 here means that no address was even tried. Otherwise the
    // error of the last attempt stays as the reason.
    if (error_.code == 0) {
        fail(EADDRNOTAVAIL, "no address for " + host_);
    }
    state_ = State::Failed;
}

void TcpSocket::checkInProgress() {
    pollfd entry{fd_, POLLOUT, 0};
    // A zero timeout makes this a mere look: 0 means the connect is still under way. A refused
    // connect also wakes the poll, so SO_ERROR below has to tell success from failure.
    if (::poll(&entry, 1, 0) <= 0) {
        return;
    }
    int code = 0;
    socklen_t length = sizeof(code);
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &length) != 0) {
        code = errno;
    }
    if (code == 0) {
        state_ = State::Connected;
        error_ = {};
        return;
    }
    fail(code, "cannot connect to " + host_ + ":" + port_ + ": " + errnoText(code));
    // Must come before tryNextAddress(), which overwrites fd_ and would leak this descriptor.
    closeDescriptor();
    tryNextAddress();
}

TcpReadResult TcpSocket::readAll() {
    TcpReadResult result;
    if (state_ == State::Connecting || state_ == State::Resolving) {
        checkConnect();
    }
    // The result still has its default status, NotConnected; the reason for a failed connect is in
    // error(), not in the result.
    if (state_ != State::Connected) {
        return result;
    }
    char chunk[kReadChunk];
    while (true) {
        const ssize_t got = ::recv(fd_, chunk, sizeof(chunk), 0);
        if (got > 0) {
            result.bytes.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            // Bytes gathered by earlier rounds of the loop stay in the result, so a caller should
            // use them before acting on the close.
            result.status = TcpReadStatus::Closed;
            return result;
        }
        const int code = errno;
        if (code == EINTR) {
            continue;
        }
        if (code == EAGAIN || code == EWOULDBLOCK) {
            // The kernel's buffer is drained. If earlier rounds took 300 bytes this is Data with
            // those 300; if the first recv() found nothing it is WouldBlock.
            result.status = result.bytes.empty() ? TcpReadStatus::WouldBlock : TcpReadStatus::Data;
        } else if (code == ENOTCONN) {
            result.status = TcpReadStatus::NotConnected;
        } else {
            fail(code, "cannot read: " + errnoText(code));
            result.status = TcpReadStatus::Error;
            result.error = error_;
        }
        return result;
    }
}

bool TcpSocket::write(std::string_view bytes) {
    if (state_ == State::Idle || state_ == State::Failed) {
        error_ = {ENOTCONN, "not connected", TcpErrorClass::GiveUp};
        return false;
    }
    queue_.append(bytes);
    return flush();
}

bool TcpSocket::flush() {
    if (state_ == State::Resolving || state_ == State::Connecting) {
        checkConnect();
    }
    if (state_ != State::Connected) {
        // A connect still under way counts as success, as the queued bytes simply wait; false
        // means the socket is idle or failed.
        return state_ == State::Resolving || state_ == State::Connecting;
    }
    bool ok = true;
    while (queueOffset_ < queue_.size()) {
        const ssize_t sent =
            ::send(fd_, queue_.data() + queueOffset_, queue_.size() - queueOffset_, MSG_NOSIGNAL);
        if (sent >= 0) {
            queueOffset_ += static_cast<std::size_t>(sent);
            continue;
        }
        const int code = errno;
        if (code == EINTR) {
            continue;
        }
        if (code != EAGAIN && code != EWOULDBLOCK) {
            fail(code, "cannot write: " + errnoText(code));
            ok = false;
        }
        break;
    }
    // Sent bytes are removed once, after the loop, instead of shifting the string after each send.
    // With 10000 queued and 6000 taken before EAGAIN, 4000 remain, the offset returns to 0 and the
    // result is true.
    queue_.erase(0, queueOffset_);
    queueOffset_ = 0;
    return ok;
}

void TcpSocket::close() {
    closeDescriptor();
    resolver_.reset();
    addresses_.clear();
    nextAddress_ = 0;
    queue_.clear();
    queueOffset_ = 0;
    state_ = State::Idle;
}

void TcpSocket::closeDescriptor() {
    // Resetting fd_ to -1 makes repeated calls harmless, as when close() follows a failed attempt.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void TcpSocket::fail(int code, std::string message) {
    error_ = {code, std::move(message), classify(code)};
}

TcpErrorClass TcpSocket::classify(int code) {
    // Resolver codes are negative and errno values positive, which lets one int carry both without
    // a clash.
    if (code < 0) {
        return code == EAI_AGAIN || code == EAI_SYSTEM || code == EAI_MEMORY
                   ? TcpErrorClass::Retry
                   : TcpErrorClass::GiveUp;
    }
    switch (code) {
        // EWOULDBLOCK has no label of its own: on Linux it equals EAGAIN, and a duplicate case
        // would not compile.
        case EAGAIN:
        case EINTR:
        case EINPROGRESS:
        case EALREADY:
        case ECONNREFUSED:
        case ECONNRESET:
        case ECONNABORTED:
        case ETIMEDOUT:
        case EPIPE:
        case ENETUNREACH:
        case ENETDOWN:
        case ENETRESET:
        case EHOSTUNREACH:
        case EHOSTDOWN:
        case EADDRINUSE:
        case EADDRNOTAVAIL:
        case ENOBUFS:
        case ENOMEM:
        case EMFILE:
        case ENFILE:
            return TcpErrorClass::Retry;
        default:
            return TcpErrorClass::GiveUp;
    }
}

}  // namespace platform
