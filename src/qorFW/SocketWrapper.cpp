/*
 * Stands between a transport and its listener: records go down through send, and the transport's
 * reports come back as listener events. An open or reopen sets isrealConnected_ to 1 or 2 and
 * starts pinging; the first pt_pong sets it to 0, and only then does the listener hear that the
 * connection is up. Between a loss and the next sign of life tempClose_ holds back sends. Offline
 * wrappers bypass the handshake, and chat records pass a mute filter in both directions.
 */
#include "qorFW/SocketWrapper.h"

#include <cmath>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/TcpSockets.h"
#include "qorFW/WebSockets.h"

namespace qorFW {
namespace {

// One set of lobby callbacks for all wrappers, built on first use. Either callback may be unset,
// so users test it before calling.
SocketWrapper::LobbySide& lobbySide() {
    static SocketWrapper::LobbySide side;
    return side;
}

void trace(const std::string& line) {
    if (app::DEBUG >= 3) {
        platform::Log::verbose(line);
    }
}

bool isChat(const std::string& opcode) {
    return opcode == "pt_cb_chat_req" || opcode == "pt_cl_trumpet_req";
}

}  // namespace

void SocketWrapper::setLobbySide(LobbySide side) {
    lobbySide() = std::move(side);
}

std::shared_ptr<SocketWrapper> SocketWrapper::create(std::weak_ptr<SocketListener> listener,
                                                     std::string_view socketType,
                                                     const qor::Value& config,
                                                     std::string socketTag) {
    // The wrapper must be owned by a shared_ptr before the transport is made, as the transport is
    // handed that pointer.
    std::shared_ptr<SocketWrapper> wrapper(
        new SocketWrapper(std::move(listener), std::move(socketTag)));
    const std::string ip = config["socketIp"].toText();
    const std::string port = config["socketPort"].toText();
    if (socketType == "TcpSockets") {
        wrapper->socket_ = TcpSockets::create(wrapper, ip, port, wrapper->socketTag_);
    } else if (socketType == "WebSockets") {
        wrapper->socket_ = WebSockets::create(wrapper, ip, port, wrapper->socketTag_);
    } else {
        // The wrapper is still returned, but without a transport: connect then only logs, and send
        // drops its record.
        platform::Log::error("SocketWrapper: no transport named " + std::string(socketType));
    }
    return wrapper;
}

SocketWrapper::SocketWrapper(std::weak_ptr<SocketListener> listener, std::string socketTag)
    : ListenerLogic_(std::move(listener)), socketTag_(std::move(socketTag)) {}

// The timer holds the wrapper weakly, so without this it would keep firing with nothing to ping.
SocketWrapper::~SocketWrapper() {
    stopPing();
}

void SocketWrapper::connect() {
    if (offline()) {
        if (const auto listener = ListenerLogic_.lock()) {
            listener->onSocketOpen();
        }
        return;
    }
    if (!socket_) {
        platform::Log::error("SocketWrapper:connect() - the connection is closed for good");
        return;
    }
    tempClose_ = false;
    socket_->connect();
}

// The transport's close reports nothing, so the listener gets no onSocketClose from this; the same
// transport object connects again.
void SocketWrapper::reConnect() {
    if (offline() || !socket_) {
        return;
    }
    socket_->close();
    socket_->connect();
}

void SocketWrapper::send(const qor::Value& message) {
    const std::string opcode = message["opcode"].toText();
    trace("Socket:send..." + opcode);
    trace(std::string("tempClose: ") + (tempClose_ ? "true" : "false"));
    // Records sent during a loss are dropped, not queued; the caller has to send again after the
    // reopen.
    if (tempClose_) {
        return;
    }
    if (isChat(opcode) && chatMuted()) {
        showPopup("您已屏蔽聊天消息，请手动去大厅设置中开启。");
        return;
    }
    // Hold the transport: a send may report a loss that drops it.
    if (const std::shared_ptr<SocketTransport> transport = socket_) {
        transport->send(message);
    }
}

// Keeps the transport, unlike onClose, so a later connect can use it again. The listener is not
// told.
void SocketWrapper::close() {
    if (!socket_) {
        return;
    }
    // A close asked for (a logout, a game left) is no fault: the line is information.
    platform::Log::info("Someone ask me to close socket...");
    socket_->close();
    stopPing();
}

void SocketWrapper::setNeedReConn(bool need) {
    if (!offline() && socket_) {
        socket_->setNeedReConn(need);
    }
}

// ---- ping --------------------------------------------------------------------------------------

void SocketWrapper::startPing() {
    // Keeps it to one ping timer per wrapper, however often this is called.
    stopPing();
    // The period is fixed when the timer is made, so isrealConnected_ must be set before
    // startPing, and a change of state needs a restart.
    const double period =
        isrealConnected_ == 1 || isrealConnected_ == 2 ? kHandshakePing : SOCKET_PING_TIME;
    pingTimeTickScheduler_ = platform::Scheduler::shared().schedule(
        [weak = weak_from_this()](double) {
            if (const auto self = weak.lock()) {
                self->ping();
            }
        },
        period);
}

void SocketWrapper::stopPing() {
    if (pingTimeTickScheduler_ != 0) {
        platform::Scheduler::shared().cancel(pingTimeTickScheduler_);
        pingTimeTickScheduler_ = 0;
    }
}

// Holds itself because onSendPing may make the owner let go of the wrapper. The time is cut to
// whole seconds, so 12.9 is sent as 12, and the listener gets the same number as the record.
void SocketWrapper::ping() {
    const auto self = shared_from_this();
    const auto now =
        static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
    if (isrealConnected_ == 0) {
        if (const auto listener = ListenerLogic_.lock()) {
            listener->onSendPing(now);
        }
    }
    send(qor::Value::record({{"opcode", "pt_ping"}, {"now_", now}}));
}

// ---- transport reports -------------------------------------------------------------------------

void SocketWrapper::onOpen() {
    if (offline()) {
        return;
    }
    tempClose_ = false;
    trace("socket open :" + socketTag_);
    if (const auto listener = ListenerLogic_.lock()) {
        listener->onReOpened = 0;
    }
    // The handshake begins here; onSocketOpen waits for the pt_pong that answers a ping.
    isrealConnected_ = 1;
    startPing();
}

void SocketWrapper::onReOpen() {
    if (offline()) {
        return;
    }
    trace("socket reOpen :" + socketTag_);
    tempClose_ = false;
    // 2 makes the next pt_pong end in onSocketReOpen instead of onSocketOpen.
    isrealConnected_ = 2;
    startPing();
    if (const auto listener = ListenerLogic_.lock()) {
        listener->onReOpened = 1;
    }
}

void SocketWrapper::onMessage(const qor::Value& record) {
    // A listener callback below may drop the last outside reference to the wrapper.
    const auto self = shared_from_this();
    // An incoming record shows that the link works, so sends are let through again.
    tempClose_ = false;
    if (app::DEBUG >= 3) {
        platform::Log::verbose("SocketWrapper:onMessage " + std::to_string(isrealConnected_) + " " +
                               PacketCodec::dump(record, 4));
    }
    const auto listener = ListenerLogic_.lock();
    if (!listener) {
        return;
    }
    // Offline there is no handshake and no chat filter; the record goes on as it is.
    if (offline()) {
        listener->onSocketMessage(record);
        return;
    }
    const std::string opcode = record["opcode"].toText();
    // Only the pong that ends a handshake is kept from the listener in this branch. With the state
    // at 0, later ones fall through to the filter, which passes them on.
    if (opcode == "pt_pong" && (isrealConnected_ == 1 || isrealConnected_ == 2)) {
        const bool first = isrealConnected_ == 1;
        isrealConnected_ = 0;
        // Changes from the handshake period to SOCKET_PING_TIME. This comes before the listener
        // call, so a close made in that call also stops the new timer.
        stopPing();
        startPing();
        if (first) {
            listener->onSocketOpen();
        } else {
            listener->onSocketReOpen();
        }
        return;
    }
    if (passesChatFilter(record)) {
        listener->onSocketMessage(record);
    }
}

// False means the record stops here. The mute test comes before the refusal test, so a muted
// player gets no popup either.
bool SocketWrapper::passesChatFilter(const qor::Value& record) const {
    const std::string opcode = record["opcode"].toText();
    if (opcode == "pt_bc_chat_ack") {
        if (chatMuted()) {
            return false;
        }
        // A ret_ of -4 becomes a popup with the record's own msg_, or the default text when that
        // is empty or not text. An answer with another ret_ reaches the listener.
        if (record["ret_"] == qor::Value(-4)) {
            const std::string msg = record["msg_"].toText();
            showPopup(record["msg_"].isText() && !msg.empty() ? msg : "发送失败，禁止聊天");
            return false;
        }
        return true;
    }
    if (opcode == "pt_lc_trumpet_ack" || opcode == "pt_bc_chat_not") {
        return !chatMuted();
    }
    return true;
}

void SocketWrapper::onTempClose() {
    if (offline()) {
        return;
    }
    // Pings would be dropped by send during the loss; onReOpen starts them again.
    stopPing();
    tempClose_ = true;
    if (const auto listener = ListenerLogic_.lock()) {
        listener->onSocketTempClose();
    }
}

// Dropping the transport makes this final: a later connect only logs an error. The wrapper holds
// itself, since onSocketClose may release it.
void SocketWrapper::onClose() {
    const auto self = shared_from_this();
    tempClose_ = false;
    trace("socket close :" + socketTag_);
    stopPing();
    socket_.reset();
    if (const auto listener = ListenerLogic_.lock()) {
        listener->onSocketClose();
    }
}

// Changes no state; the transport stays, so connect can be tried again.
void SocketWrapper::onConnectFailure() {
    trace("socket onConnectFailure :" + socketTag_);
    if (const auto listener = ListenerLogic_.lock()) {
        listener->onConnectFailure();
    }
}

void SocketWrapper::onError() {
    trace("socket error :" + socketTag_);
}

// ---- chat switch -------------------------------------------------------------------------------

bool SocketWrapper::chatMuted() {
    // The switch is stored per player: guid "42" reads "isMsgOff_42". Without a guid, or with
    // nothing stored, chat is not muted.
    const auto& side = lobbySide();
    const std::string guid = side.playerGuid ? side.playerGuid() : std::string();
    if (guid.empty()) {
        return false;
    }
    return platform::Preferences::shared().getBoolean("isMsgOff_" + guid, false);
}

void SocketWrapper::showPopup(const std::string& msg) {
    const auto& side = lobbySide();
    // With no lobby callback set, the text goes to the log instead.
    if (!side.showLobbyCommonPopup) {
        platform::Log::error("SocketWrapper: no lobby popup to show: " + msg);
        return;
    }
    side.showLobbyCommonPopup(qor::Value::record({{"msg", msg}, {"btnConfirmText", "确定"}}));
}

}  // namespace qorFW
