#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "qorFW/SocketListener.h"
#include "qorFW/SocketTransport.h"
#include "qorFW/TransportListener.h"

namespace qorFW {

// One server connection as its owner sees it: the transport chosen by the connection's
// socketType, a ping and pong handshake before the connection counts as open, a ping every
// SOCKET_PING_TIME seconds after it, the transport's reconnects shown as a temporary close and
// a reopen, and the chat traffic refused and dropped while the player has muted chat. Main
// thread only; every method may be called from inside a listener call.
class SocketWrapper final : public TransportListener,
                            public std::enable_shared_from_this<SocketWrapper> {
  public:
    static constexpr std::string_view OPEN_EVENT = "open";
    static constexpr std::string_view MESSAGE_EVENT = "message";
    static constexpr std::string_view CLOSE_EVENT = "close";
    static constexpr std::string_view ERROR_EVENT = "error";
    // The period of the pings after the handshake; during it, pings go every kHandshakePing.
    static inline double SOCKET_PING_TIME = 15.0;
    static constexpr double kHandshakePing = 0.1;

    // What the wrapper needs of the lobby logic: the player's account id (ply_guid_ of its
    // userData, as decimal text; empty while there is none) and its common popup.
    struct LobbySide {
        std::function<std::string()> playerGuid;
        std::function<void(const qor::Value& options)> showLobbyCommonPopup;
    };
    static void setLobbySide(LobbySide side);

    // Makes the wrapper and its transport, not yet connected. `socketType` names the transport
    // ("TcpSockets" or "WebSockets"); `config` holds socketIp and socketPort.
    static std::shared_ptr<SocketWrapper> create(std::weak_ptr<SocketListener> listener,
                                                 std::string_view socketType,
                                                 const qor::Value& config, std::string socketTag);
    ~SocketWrapper() override;
    SocketWrapper(const SocketWrapper&) = delete;
    SocketWrapper& operator=(const SocketWrapper&) = delete;

    void connect();
    // Closes the transport and connects it again.
    void reConnect();
    // Sends a message record unless it is dropped (while reconnecting, or without a transport)
    // or refused (chat while muted).
    void send(const qor::Value& message);
    // Closes the transport and stops the ping; no listener call follows.
    void close();
    void setNeedReConn(bool need);
    void startPing();
    void stopPing();

    // Transport reports.
    void onOpen() override;
    void onReOpen() override;
    void onMessage(const qor::Value& record) override;
    void onTempClose() override;
    void onClose() override;
    void onError() override;
    void onConnectFailure() override;

    const std::string& socketTag() const { return socketTag_; }
    // 0 no handshake pending, 1 a first open waits for its pong, 2 a reopen does.
    int isrealConnected() const { return isrealConnected_; }
    bool tempClose() const { return tempClose_; }
    bool hasTransport() const { return socket_ != nullptr; }

  private:
    SocketWrapper(std::weak_ptr<SocketListener> listener, std::string socketTag);

    bool offline() const { return socketTag_ == "sgame"; }
    // The chat switch, read afresh each time: the preference isMsgOff_<account id>.
    static bool chatMuted();
    static void showPopup(const std::string& msg);
    bool passesChatFilter(const qor::Value& record) const;
    void ping();

    std::weak_ptr<SocketListener> ListenerLogic_;
    std::string socketTag_;
    std::shared_ptr<SocketTransport> socket_;
    int isrealConnected_ = 0;
    bool tempClose_ = false;
    platform::Scheduler::TimerId pingTimeTickScheduler_ = 0;
};

}  // namespace qorFW
