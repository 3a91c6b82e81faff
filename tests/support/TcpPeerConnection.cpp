/*
 * Owns one accepted socket and moves it on only in poll(), which reads what has arrived into
 * received_ and then sends from at most one queued piece. send() and sendSplit() merely fill that
 * queue. Once fd_ is -1 the connection counts as closed.
 */
#include "support/TcpPeerConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace testing_support {

// Takes over the descriptor, which must be non-blocking, as readAvailable() calls recv() until
// nothing is left.
TcpPeerConnection::TcpPeerConnection(int fd) : fd_(fd) {}

TcpPeerConnection::~TcpPeerConnection() {
    close();
}

void TcpPeerConnection::send(std::string bytes) {
    pieces_.push_back(std::move(bytes));
}

// "abcdef" with offsets 2 and 4 is queued as "ab", "cd", "ef". Offsets that go backwards or past
// the end are clamped and give empty pieces, which writeNextPiece() drops.
void TcpPeerConnection::sendSplit(const std::string& bytes,
                                  const std::vector<std::size_t>& offsets) {
    std::size_t from = 0;
    for (const std::size_t offset : offsets) {
        const std::size_t to = std::clamp(offset, from, bytes.size());
        pieces_.push_back(bytes.substr(from, to - from));
        from = to;
    }
    pieces_.push_back(bytes.substr(from));
}

// May be called repeatedly; pieces not yet sent are lost.
void TcpPeerConnection::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    pieces_.clear();
}

void TcpPeerConnection::reset() {
    if (fd_ >= 0) {
        // Lingering for 0 seconds makes close() abort the connection, so the client sees a reset
        // instead of an orderly end.
        const linger abort{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    }
    close();
}

// Bytes received earlier count too, so a limit of 0 closes at once.
void TcpPeerConnection::closeAfterReceiving(std::size_t bytes) {
    closeAfter_ = bytes;
    if (received_.size() >= bytes) {
        close();
    }
}

bool TcpPeerConnection::poll() {
    if (isClosed()) {
        return false;
    }
    const bool arrived = reading_ && readAvailable();
    // Reading may just have closed the socket on reaching the limit.
    if (!isClosed()) {
        writeNextPiece();
    }
    return arrived;
}

bool TcpPeerConnection::readAvailable() {
    const std::size_t before = received_.size();
    char chunk[64 * 1024];
    while (!isClosed() && !clientClosed_) {
        std::size_t want = sizeof(chunk);
        if (closeAfter_) {
            // Never reads past the limit: with 10 set and 7 received, 3 are asked for. The inner
            // min keeps the unsigned subtraction from wrapping.
            want = std::min(want, *closeAfter_ - std::min(*closeAfter_, received_.size()));
        }
        const ssize_t got = want == 0 ? 0 : ::recv(fd_, chunk, want, 0);
        if (got > 0) {
            received_.append(chunk, static_cast<std::size_t>(got));
        } else if (want == 0) {
            close();
        } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            // Only reading ends here; the descriptor stays open, so queued pieces can still go to
            // a client that closed just its sending side.
            clientClosed_ = true;
        } else if (errno != EINTR) {
            break;
        }
    }
    return received_.size() > before;
}

void TcpPeerConnection::writeNextPiece() {
    while (!pieces_.empty() && pieces_.front().empty()) {
        pieces_.pop_front();
    }
    if (pieces_.empty()) {
        return;
    }
    std::string& piece = pieces_.front();
    // MSG_NOSIGNAL turns a write to a broken connection into an error instead of a SIGPIPE that
    // would end the test process. After a partial send the rest stays in front for the next
    // poll().
    const ssize_t sent = ::send(fd_, piece.data(), piece.size(), MSG_NOSIGNAL);
    if (sent > 0) {
        piece.erase(0, static_cast<std::size_t>(sent));
    }
    if (piece.empty()) {
        pieces_.pop_front();
    }
}

}  // namespace testing_support
