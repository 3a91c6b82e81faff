#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/TcpSocket.h"
#include "platform/time/Scheduler.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/SocketTransport.h"
#include "qorFW/TransportListener.h"

namespace qorFW {

// The lobby protocol's TCP transport: one non-blocking socket, polled by a connect tick and a
// receive tick, reconnecting by itself after a loss, writing whole frames and reassembling the
// received ones. A connection tagged "sgame" has no socket: its bodies go to and come from the
// host's offline game object. Main thread only; every method may be called from inside a report
// or a timer.
class TcpSockets final : public SocketTransport, public std::enable_shared_from_this<TcpSockets> {
  public:
    static constexpr int TEXT_MESSAGE = 0;
    static constexpr int BINARY_MESSAGE = 1;
    static constexpr int BINARY_ARRAY_MESSAGE = 2;
    static constexpr std::string_view OPEN_EVENT = "open";
    static constexpr std::string_view MESSAGE_EVENT = "message";
    static constexpr std::string_view CLOSE_EVENT = "close";
    static constexpr std::string_view ERROR_EVENT = "error";

    // Shared by every transport of the run.
    static inline double SOCKET_TICK_TIME = 0.1;
    static inline int SOCKET_RECONN_TIMES = 5;
    static inline double SOCKET_CONN_FAIL_TIME = 3.0;
    // From a loss to the first reconnect, and from an offline send to its hand-over.
    static constexpr double kReconnectDelay = 0.2;

    static std::shared_ptr<TcpSockets> create(std::weak_ptr<TransportListener> wrapper,
                                              std::string ip, std::string port,
                                              std::string socketTag);
    ~TcpSockets() override;
    TcpSockets(const TcpSockets&) = delete;
    TcpSockets& operator=(const TcpSockets&) = delete;

    void connect() override;
    // Counts one reconnect and starts a new attempt.
    void reConnect();
    // True when the frame was handed to the socket (queued while the attempt still connects),
    // or, for "sgame", queued for the host's object.
    bool send(const qor::Value& record) override;
    // Drops the reassembly, a pending reconnect, both ticks and the socket; reports nothing.
    void close() override;
    // True from the start of a connect attempt until close.
    bool isReady() const override { return socket_ != nullptr; }
    void setNeedReConn(bool need) override { isNeedReConnect_ = need; }

    // Each sets the value for every transport and returns this one, so that calls chain.
    TcpSockets& setTickTime(double seconds);
    TcpSockets& setReconnTime(int times);
    TcpSockets& setConnFailTime(double seconds);
    // The wall clock in seconds.
    double getTime() const;

    // The receive entry: a chunk of the stream, or for "sgame" one whole body.
    PacketCodec::Recv onRecv_(std::string_view chunk);

    bool isConnected() const { return isConnected_; }
    int reConnCounter() const { return reConnCounter_; }

  private:
    TcpSockets(std::weak_ptr<TransportListener> wrapper, std::string ip, std::string port,
               std::string socketTag);

    bool offline() const { return socketTag_ == "sgame"; }
    void connectTick();
    void receiveTick();
    void opened();
    void lost();
    void connectFailed();
    void deliver(const qor::Value& record);
    void cancel(platform::Scheduler::TimerId& timer);
    platform::Scheduler::TimerId every(double seconds, void (TcpSockets::*tick)());

    std::weak_ptr<TransportListener> wrapper_;
    std::string ip_;
    std::string port_;
    std::string socketTag_;
    std::unique_ptr<platform::TcpSocket> socket_;
    PacketCodec codec_;
    bool isConnected_ = false;
    bool isNeedReConnect_ = true;
    int reConnCounter_ = 0;
    bool isFirstConnect_ = true;
    double waitConnect_ = 0;
    platform::Scheduler::TimerId connectTick_ = 0;
    platform::Scheduler::TimerId receiveTick_ = 0;
    platform::Scheduler::TimerId reconnectTimer_ = 0;
    // Counts closes, so that a receive loop sees one made by a report it ran.
    std::uint64_t closes_ = 0;
};

}  // namespace qorFW
