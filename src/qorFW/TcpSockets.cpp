/*
 * Runs one connection's life by timers: connect() starts an attempt that a connect tick polls,
 * opened() swaps that tick for a receive tick, and received bytes pass through the codec to the
 * wrapper as records. A loss or a failed attempt leads to reConnect() until the permitted count is
 * used up, after which the wrapper hears a final report. Timers and the offline host hold the
 * transport weakly, while ticks and onRecv_ hold it strongly as they run, since a report may
 * release its last owner. Each close() raises closes_, by which a running receive loop notices
 * that its socket is gone.
 */
#include "qorFW/TcpSockets.h"

#include <string>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/device/OfflineGameHost.h"
#include "platform/time/Clock.h"
#include "qorFW/RecordText.h"

namespace qorFW {
namespace {

void trace(const std::string& line) {
    if (app::DEBUG >= 3) {
        platform::Log::verbose(line);
    }
}

// Shows a sent frame byte for byte, unless its record carries a secret (the ticket login): that
// one is shown by its opcode and length only.
void traceSentFrame(const qor::Value& record, const platform::ByteBuffer& frame) {
    if (holdsSecretField(record)) {
        platform::Log::verbose("send frame: " + record["opcode"].toText() + ", " +
                               std::to_string(frame.length()) + " bytes (it holds a secret)");
        return;
    }
    platform::Log::verbose("send frame:\n" + frame.hexDump());
}

}  // namespace

std::shared_ptr<TcpSockets> TcpSockets::create(std::weak_ptr<TransportListener> wrapper,
                                               std::string ip, std::string port,
                                               std::string socketTag) {
    std::shared_ptr<TcpSockets> transport(
        new TcpSockets(std::move(wrapper), std::move(ip), std::move(port), std::move(socketTag)));
    platform::OfflineGameHost* host = platform::OfflineGameHost::shared();
    if (transport->offline() && host != nullptr) {
        // Set after construction because the receiver needs a weak pointer taken from the finished
        // shared one. The host therefore does not keep the transport alive, and a body arriving
        // after its end is ignored.
        host->setReceiver([weak = std::weak_ptr<TcpSockets>(transport)](std::string_view body) {
            if (const auto self = weak.lock()) {
                self->onRecv_(body);
            }
        });
    }
    return transport;
}

TcpSockets::TcpSockets(std::weak_ptr<TransportListener> wrapper, std::string ip, std::string port,
                       std::string socketTag)
    : wrapper_(std::move(wrapper)),
      ip_(std::move(ip)),
      port_(std::move(port)),
      socketTag_(std::move(socketTag)) {}

TcpSockets::~TcpSockets() {
    close();
}

TcpSockets& TcpSockets::setTickTime(double seconds) {
    SOCKET_TICK_TIME = seconds;
    return *this;
}

TcpSockets& TcpSockets::setReconnTime(int times) {
    SOCKET_RECONN_TIMES = times;
    return *this;
}

TcpSockets& TcpSockets::setConnFailTime(double seconds) {
    SOCKET_CONN_FAIL_TIME = seconds;
    return *this;
}

double TcpSockets::getTime() const {
    return platform::Clock::current().wallSeconds();
}

// Zero marks no timer. Clearing the id through the reference lets close() run repeatedly without
// cancelling an id twice.
void TcpSockets::cancel(platform::Scheduler::TimerId& timer) {
    if (timer != 0) {
        platform::Scheduler::shared().cancel(timer);
        timer = 0;
    }
}

platform::Scheduler::TimerId TcpSockets::every(double seconds, void (TcpSockets::*tick)()) {
    // The lock holds the transport for the whole tick, and a tick that outlives the transport does
    // nothing.
    return platform::Scheduler::shared().schedule(
        [weak = weak_from_this(), tick](double) {
            if (const auto self = weak.lock()) {
                ((*self).*tick)();
            }
        },
        seconds);
}

// ---- connecting --------------------------------------------------------------------------------

void TcpSockets::connect() {
    trace("TcpSockets:connect " + socketTag_ + " " + ip_ + ":" + port_);
    close();
    // close() leaves this flag alone; if it stayed true from an earlier connection, the first
    // connectTick would take the new attempt for open and stop polling.
    isConnected_ = false;
    waitConnect_ = 0;
    socket_ = std::make_unique<platform::TcpSocket>();
    platform::Log::info("SOCKET: connenting " + ip_ + ":" + port_);
    socket_->connect(ip_, port_);
    connectTick_ = every(SOCKET_TICK_TIME, &TcpSockets::connectTick);
}

void TcpSockets::reConnect() {
    ++reConnCounter_;
    platform::Log::info("SOCKET: retry " + ip_ + ":" + port_ + " " +
                        std::to_string(reConnCounter_));
    isConnected_ = false;
    isFirstConnect_ = false;
    connect();
}

void TcpSockets::connectTick() {
    const auto self = shared_from_this();
    if (isConnected_) {
        cancel(connectTick_);
        return;
    }
    // Compared with a margin, so that thirty ticks of 0.1 s make the 3 s.
    waitConnect_ += SOCKET_TICK_TIME;
    // The time-out is tested before the socket, so with 0.1 s and 3 s, ticks 1 to 29 poll it and
    // the 30th ends the attempt without polling.
    if (waitConnect_ >= SOCKET_CONN_FAIL_TIME - 1e-9 || !socket_) {
        waitConnect_ = 0;
        close();
        connectFailed();
        return;
    }
    // A refused or reset attempt keeps waiting for its time-out, like one still under way.
    if (socket_->checkConnect() == platform::TcpConnectState::Connected) {
        waitConnect_ = 0;
        opened();
    }
}

void TcpSockets::opened() {
    isConnected_ = true;
    platform::Log::info("socket open: [" + socketTag_ + "] " + ip_ + ":" + port_);
    cancel(connectTick_);
    // An open switches reconnecting on again and sets the count back, so a later loss has all its
    // attempts.
    isNeedReConnect_ = true;
    reConnCounter_ = 0;
    // Armed before the report, so that a close() made inside onOpen() or onReOpen() cancels it
    // too.
    receiveTick_ = every(SOCKET_TICK_TIME, &TcpSockets::receiveTick);
    // Frames sent while the attempt was still connecting go out now.
    socket_->flush();
    const auto wrapper = wrapper_.lock();
    if (!wrapper) {
        return;
    }
    if (isFirstConnect_) {
        wrapper->onOpen();
    } else {
        platform::Log::info("Socket Re Open!!!!!");
        wrapper->onReOpen();
    }
}

// Retries at once, without the delay lost() uses. With 5 retries and a count starting at 0, a
// connection that never opens makes 6 attempts of 3 s, about 18 s, before onClose(). With
// reconnecting off and the count not used up, the wrapper gets onConnectFailure() instead.
void TcpSockets::connectFailed() {
    platform::Log::error("[" + socketTag_ + "]CONNECT FAIL");
    platform::Log::info("reConnCounter: " + std::to_string(reConnCounter_));
    close();
    if (isNeedReConnect_ && reConnCounter_ < SOCKET_RECONN_TIMES) {
        reConnect();
        return;
    }
    isFirstConnect_ = true;
    const auto wrapper = wrapper_.lock();
    if (!wrapper) {
        return;
    }
    if (reConnCounter_ >= SOCKET_RECONN_TIMES) {
        wrapper->onClose();
    } else {
        wrapper->onConnectFailure();
    }
}

// ---- the open connection -----------------------------------------------------------------------

void TcpSockets::receiveTick() {
    const auto self = shared_from_this();
    // A report may close this connection and even connect anew, leaving socket_ set but different;
    // comparing closes_ catches that where testing socket_ alone would not.
    const std::uint64_t closes = closes_;
    if (!socket_) {
        return;
    }
    // The rest of frames the kernel took only in part.
    socket_->flush();
    while (socket_ && closes_ == closes) {
        platform::TcpReadResult read = socket_->readAll();
        bool gone = read.status == platform::TcpReadStatus::Closed ||
                    read.status == platform::TcpReadStatus::NotConnected ||
                    read.status == platform::TcpReadStatus::Error;
        // The loop ends here once nothing is left to read, so one tick takes all that has arrived.
        if (read.bytes.empty() && !gone) {
            return;
        }
        if (!read.bytes.empty()) {
            trace("socket data [" + socketTag_ + "] " + std::to_string(read.bytes.size()));
            // Bytes that came with the close are the peer's last words; they are delivered too.
            if (onRecv_(read.bytes) == PacketCodec::Recv::Broken && closes_ == closes) {
                // A broken stream is handled as a loss, so a reconnect starts with the reassembly
                // empty.
                gone = true;
            }
            if (closes_ != closes) {
                return;
            }
        }
        if (gone) {
            lost();
            return;
        }
    }
}

void TcpSockets::lost() {
    platform::Log::error("[" + socketTag_ + "]DISCONNECT");
    close();
    const auto wrapper = wrapper_.lock();
    // The count is 0 after an open, so with the defaults a loss is followed, after 0.2 s, by up to
    // 5 attempts before onClose().
    if (isNeedReConnect_ && reConnCounter_ < SOCKET_RECONN_TIMES) {
        platform::Log::info("TEMP CLOSE!!!");
        // Armed before the report, so that a close made by the report cancels it.
        reconnectTimer_ = platform::Scheduler::shared().scheduleOnce(
            [weak = weak_from_this()](double) {
                if (const auto self = weak.lock()) {
                    // This timer has fired; its id is cleared before connect() reaches close(),
                    // which would otherwise cancel a spent id.
                    self->reconnectTimer_ = 0;
                    self->reConnect();
                }
            },
            kReconnectDelay);
        if (wrapper) {
            wrapper->onTempClose();
        }
        return;
    }
    // The next open then belongs to a fresh connect() and is reported as a first one.
    isFirstConnect_ = true;
    if (wrapper) {
        wrapper->onClose();
    }
}

void TcpSockets::close() {
    codec_.dropReassembly();
    cancel(reconnectTimer_);
    cancel(connectTick_);
    cancel(receiveTick_);
    if (socket_) {
        socket_->close();
        socket_.reset();
    }
    ++closes_;
}

// ---- messages ----------------------------------------------------------------------------------

bool TcpSockets::send(const qor::Value& record) {
    if (!offline() && !isReady()) {
        platform::Log::info("TcpSockets:send() - socket is not ready: " +
                            record["opcode"].toText());
        return false;
    }
    if (!codec_.PackPacket(record)) {
        return false;
    }
    if (app::DEBUG >= 3) {
        traceSentFrame(record, codec_.sendPack());
    }
    if (offline()) {
        // The body is copied into the task, since a later send() packs with the same codec before
        // the task runs. The true returned below means queued only: a missing host is found and
        // logged when the task runs.
        platform::Scheduler::shared().scheduleOnce(
            [weak = weak_from_this(), body = std::string(codec_.sendByte().bytes())](double) {
                platform::OfflineGameHost* host = platform::OfflineGameHost::shared();
                if (weak.expired()) {
                    return;
                }
                if (host == nullptr) {
                    platform::Log::error("TcpSockets: no offline game to take the message");
                    return;
                }
                host->sendPacket(body, body.size(), 0);
            },
            kReconnectDelay);
        return true;
    }
    // Past the offline branch socket_ is set, because the first check has returned for a
    // connection without one.
    if (!socket_->write(codec_.sendPack().bytes())) {
        platform::Log::error("TcpSockets:send() - " + socket_->error().message);
        return false;
    }
    return true;
}

void TcpSockets::deliver(const qor::Value& record) {
    if (const auto wrapper = wrapper_.lock()) {
        wrapper->onMessage(record);
    }
}

PacketCodec::Recv TcpSockets::onRecv_(std::string_view chunk) {
    const auto self = shared_from_this();
    const PacketCodec::Deliver handOn = [this](const qor::Value& record) { deliver(record); };
    if (!offline()) {
        return codec_.onRecv_(chunk, handOn);
    }
    platform::ByteBuffer body{chunk};
    platform::Log::info("recv Msg as---------------\n" + body.hexDump() + "\nend --------------");
    // An offline body shorter than 2 bytes is logged and dropped. This branch answers Ok whatever
    // the body holds, as it has no stream to break.
    if (chunk.size() >= 2) {
        if (std::optional<qor::Value> record = codec_.unPackPacket(body)) {
            PacketCodec::deliverRecord(*record, handOn);
        }
    }
    return PacketCodec::Recv::Ok;
}

}  // namespace qorFW
