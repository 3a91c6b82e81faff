#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace qorFW {

class BasePage;
class SocketWrapper;

// Base of the GameLogic class that every game module supplies, made without arguments through
// the module registry. This is what the lobby relies on of a module: the launch operations, the
// fields it reads and writes, and the optional operations that only some modules offer.
class BaseGameLogic : public platform::EventDispatcher {
  public:
    // An optional operation, given one argument record (nil when it takes none).
    using Operation = std::function<void(const qor::Value& argument)>;

    BaseGameLogic();
    ~BaseGameLogic() override;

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

    // Hooks called only when present ("onGameExit" before the lobby drops the logic,
    // "judgeExitGame" on the back key while gamePage is set) and the operations the lobby calls
    // on some modules ("closeeSocket", "pt_cb_dismiss_private_table_req",
    // "pt_cb_change_table_req", "pt_cb_ready_req", "pt_vesk_Cli_leave_game_req").
    bool hasOperation(std::string_view name) const;
    // Runs the operation when the module offers it; false when it does not.
    bool callOperation(std::string_view name, const qor::Value& argument = {});

    // Logic events held back while a scene transition runs, oldest first.
    qor::Value eventCache;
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

  protected:
    // A derived logic names the optional operations it offers in its constructor.
    void defineOperation(std::string name, Operation operation);

  private:
    std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace qorFW
