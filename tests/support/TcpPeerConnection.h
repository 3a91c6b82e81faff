#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One connection a TcpPeer accepted, scripted by the test: what it sends, when it closes, and
// whether it reads at all. Moved on by TcpPeer::poll(); nothing here waits.
class TcpPeerConnection {
  public:
    explicit TcpPeerConnection(int fd);
    ~TcpPeerConnection();
    TcpPeerConnection(const TcpPeerConnection&) = delete;
    TcpPeerConnection& operator=(const TcpPeerConnection&) = delete;

    // Everything received so far, in order.
    const std::string& received() const { return received_; }

    // Sends `bytes` in one write (what the kernel does not take follows on later polls).
    void send(std::string bytes);
    // Sends `bytes` in pieces cut at `offsets`, one piece a poll.
    void sendSplit(const std::string& bytes, const std::vector<std::size_t>& offsets);
    bool allSent() const { return pieces_.empty(); }

    void close();
    // Closes with a reset instead of an orderly close.
    void reset();
    // Closes as soon as `bytes` bytes have been received; what comes after them is not read.
    void closeAfterReceiving(std::size_t bytes);
    // A connection that does not read lets the client's data pile up in the kernel.
    void setReading(bool reading) { reading_ = reading; }

    bool isClosed() const { return fd_ < 0; }
    // The client closed or reset its side.
    bool clientClosed() const { return clientClosed_; }

    // Reads what is there and writes the next piece. True when new bytes arrived.
    bool poll();

  private:
    bool readAvailable();
    void writeNextPiece();

    int fd_;
    std::string received_;
    std::deque<std::string> pieces_;
    std::optional<std::size_t> closeAfter_;
    bool reading_ = true;
    bool clientClosed_ = false;
};

}  // namespace testing_support
