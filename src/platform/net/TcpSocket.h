#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/AddressResolver.h"

namespace platform {

// Whether trying again later can help.
enum class TcpErrorClass { Retry, GiveUp };

struct TcpError {
    // errno, or a negative EAI_* code when the name could not be resolved; 0 for no error.
    int code = 0;
    std::string message;
    TcpErrorClass kind = TcpErrorClass::GiveUp;
};

enum class TcpConnectState { Connecting, Connected, Failed };

enum class TcpReadStatus {
    Data,          // bytes were read and nothing more is waiting
    WouldBlock,    // connected, nothing waiting
    Closed,        // the peer closed the connection (bytes read before the close come along)
    NotConnected,  // no connection (yet, or any more)
    Error,         // see error
};

struct TcpReadResult {
    TcpReadStatus status = TcpReadStatus::NotConnected;
    std::string bytes;
    TcpError error;
};

// A non-blocking TCP client socket. Nothing here waits: connect() only starts, checkConnect()
// tells how it goes, readAll() takes what is there, and write() queues what the kernel does not
// take for flush() to finish on later ticks. Writes never raise SIGPIPE. Every method may be
// called from inside a timer or any other callback of the frame loop.
class TcpSocket {
  public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts a connect to `host` (a name or a numeric address) and `port` (1 to 65535). A
    // numeric address is connected to at once; a name is first resolved on a background thread.
    // A socket already open is closed first. A malformed address fails at once (see error()).
    void connect(std::string host, std::string port);

    // Moves the connect on. Every resolved address is tried in turn before Failed.
    TcpConnectState checkConnect();

    TcpReadResult readAll();

    // Sends `bytes` after anything still queued; what the kernel does not take is queued. While
    // connecting, everything is queued. False, with the reason in error(), when the socket is
    // closed or failed.
    bool write(std::string_view bytes);
    // Sends queued bytes; call it every tick while queuedBytes() is not 0.
    bool flush();
    std::size_t queuedBytes() const { return queue_.size() - queueOffset_; }

    // Drops the connection and anything queued; a resolve under way is abandoned.
    void close();
    // True from connect() until close(), whether or not the connect has succeeded.
    bool isOpen() const { return state_ != State::Idle; }

    // The reason of the last failure.
    const TcpError& error() const { return error_; }

    static TcpErrorClass classify(int code);

  private:
    enum class State { Idle, Resolving, Connecting, Connected, Failed };

    void tryNextAddress();
    void checkResolved();
    void checkInProgress();
    void fail(int code, std::string message);
    void closeDescriptor();

    State state_ = State::Idle;
    int fd_ = -1;
    std::string host_;
    std::string port_;
    std::unique_ptr<AddressResolver> resolver_;
    std::vector<SocketAddress> addresses_;
    std::size_t nextAddress_ = 0;
    std::string queue_;
    std::size_t queueOffset_ = 0;
    TcpError error_;
};

}  // namespace platform
