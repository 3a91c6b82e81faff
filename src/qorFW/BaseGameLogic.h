#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "qorFW/PageLogic.h"
#include "qorFW/SocketListener.h"

namespace qorFW {

class BasePage;
class SocketWrapper;

// Base of the GameLogic class that every game module supplies, made without arguments through
// the module registry and held by std::shared_ptr. It gives a game's logic what the lobby logic
// has: logic events held back while a scene change runs, the listener side of its game
// connection with the routing of messages to handlers, a ping watchdog that warns of a weak
// network, and the registration of page controllers for logic events.
class BaseGameLogic : public platform::EventDispatcher,
                      public PageLogic,
                      public SocketListener,
                      public std::enable_shared_from_this<BaseGameLogic> {
  public:
    // An optional operation, given one argument record (nil when it takes none).
    using Operation = std::function<void(const qor::Value& argument)>;
    // A message handler, registered under its name `<opcode>_handler`.
    using Handler = std::function<void(const qor::Value& message)>;

    // The watchdog is armed at a ping more than this many seconds after the last arming...
    static constexpr std::int64_t kPingNotifyInterval = 125;
    // ... and shows the weak-network banner unless a pong comes within this time.
    static constexpr double kPongTimeout = 3.0;

    BaseGameLogic();
    ~BaseGameLogic() override;

    using PageLogic::removeEventListener;
    using platform::EventDispatcher::removeEventListener;

    // Launch orders. A mini-game or loading-screen room: setGameConfig, then run with its
    // orientation. A public room: setServerData, curSocketConfigList, then startGamesocket
    // (called again to re-enter a running game). A private room: reconnect, curSocketConfigList,
    // then startSocket with the record's SocketConfig. A module that does not offer one of them
    // logs the call as an error.
    virtual void setGameConfig(const qor::Value& gameEntry);
    virtual void run(int orientation);
    virtual void startGamesocket();
    virtual void startSocket(const qor::Value& socketConfig);
    // Keeps the game's room server list.
    void setServerData(const qor::Value& servers) { server_datas_ = servers; }
    // Set by a module while its newbie guide runs: the message-result box is not shown then.
    bool isNewbieGuide = false;

    // Hooks called only when present ("onGameExit" before the lobby drops the logic,
    // "judgeExitGame" on the back key while gamePage is set) and the operations the lobby calls
    // on some modules ("closeeSocket", "pt_cb_dismiss_private_table_req",
    // "pt_cb_change_table_req", "pt_cb_ready_req", "pt_vesk_Cli_leave_game_req").
    bool hasOperation(std::string_view name) const;
    // Runs the operation when the module offers it; false when it does not.
    bool callOperation(std::string_view name, const qor::Value& argument = {});

    // ---- logic events
    // Delivers {name, message} now, or queues it while a scene change runs.
    void dispatchLogicEvent(const qor::Value& event);
    void dispatchEventToCache(const qor::Value& event);
    // Delivers every queued event in order, also those queued by listeners meanwhile.
    void dispatchCachedEvent() override;
    // Removes the page held in the page field of that name and clears the field; a field that
    // holds no page, or a name that is no page field, does nothing.
    void removePage(std::string_view fieldName);

    // ---- the game connection
    void onConnectFailure() override;
    void onSocketClose() override;
    void onSendPing(std::int64_t now) override;
    void onSendPingTimeout();
    void pt_pong_handler(const qor::Value& message);
    // To the handler `<opcode>_handler` when there is one, else the logic event
    // "MSG_SOCK_<opcode>" with the message.
    void onSocketMessage(const qor::Value& message) override;

    // Logic events held back while a scene transition runs, oldest first.
    qor::Value eventCache;
    // The page of the running game screen.
    std::shared_ptr<BasePage> gamePage;
    std::shared_ptr<SocketWrapper> gameSocket;
    std::string resDir;
    qor::Value curSocketConfigList;
    // 1 when a private-room game is entered again after a game error.
    int reconnect = 0;
    qor::Value server_datas_;
    // The game's player record; the relief grant adds to self_ply_attrs_.money_.
    qor::Value userData;
    qor::Value nickname;
    qor::Value gametype;
    // 0 after the connection closed; the lobby sets 1 while it changes tables.
    int is_chang_table = 0;
    // Whole seconds when the watchdog was last armed; 0 before the first ping.
    std::int64_t lastNotifyTime = 0;
    // The pending watchdog timer; 0 when none.
    platform::Scheduler::TimerId pingTimeoutScheduler = 0;

  protected:
    // A derived logic names the optional operations, the message handlers and the page fields
    // it offers in its constructor.
    void defineOperation(std::string name, Operation operation);
    void defineHandler(std::string name, Handler handler);
    void definePageField(std::string name, std::shared_ptr<BasePage>& field);

    platform::EventDispatcher& logicDispatcher() override { return *this; }

  private:
    void cancelPingTimeout();

    std::map<std::string, Operation, std::less<>> operations_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, std::shared_ptr<BasePage>*, std::less<>> pageFields_;
};

}  // namespace qorFW
