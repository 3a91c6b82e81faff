#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "qorFW/HandlerPool.h"
#include "qorFW/PageLogic.h"

namespace qorFW {
class SocketWrapper;
}

namespace moduleMarvessaLobby {

class ConsoleGameLogic;

// The lobby's model and protocol handler. What is here so far is what the framework and the
// application controller use of it: the logic events, held back while a scene change runs, and
// the report of a missing network. Its other operations report that they are not available yet.
class LobbyLogic : public platform::EventDispatcher, public qorFW::PageLogic {
  public:
    LobbyLogic();
    ~LobbyLogic() override;

    using platform::EventDispatcher::removeEventListener;
    using qorFW::PageLogic::removeEventListener;

    // ---- the model
    // The logged-in player record: ply_guid_, ply_nickname_, ply_ticket_, ply_sex, ply_age and,
    // after the ticket login, the lobby part.
    qor::Value userData;
    // The ticket login succeeded for the current record.
    bool userHasLogined = false;
    // Avatar address of the player.
    std::string face;
    // The task list; emptied when a session ends.
    qor::Value achieveListData;
    // The lobby connection; nullptr while there is none.
    std::shared_ptr<qorFW::SocketWrapper> lobbySocket;
    // {bVisible, currentStatus, remainingDays}.
    qor::Value monthCardStatus;
    // The current pay order; the plugin manager replaces it when it substitutes a box.
    qor::Value chest;
    // The offline console game's logic, when the host provides that game.
    std::shared_ptr<ConsoleGameLogic> consoleGameLogic;
    // Logic events held back while a scene change runs, oldest first.
    qor::Value eventCache;
    // The handles of the lobby logic's own listeners.
    qorFW::HandlerPool handlerPool;

    // ---- logic events
    // Delivers {name, message} to its listeners now, or queues it while a scene change runs.
    void dispatchLogicEvent(const qor::Value& event);
    // Delivers the queued events in order, in one pass, and empties the queue.
    void dispatchCachedEvent() override;

    // ---- login and connection
    void reqLogin();
    void startLobbySocket(const qor::Value& lobbySocketConfig);
    void closeSocket();
    void resetUserInfo();
    void reShowLoginScene();
    void showLoginTypeLayer();
    void showLoginSelectedLayer();
    void showDengLuShouJiLayer();
    void closeLoginTypeLayer();
    void onUserNameUpdate(const qor::Value& event);

    // ---- start-up
    void getFunctionStatus();
    void requestHTTPHelpDesk();
    // Takes the wait mask down and shows the message in the common popup; without a message the
    // popup says that the network is down.
    void onNoNet(int code, std::string_view message);

    // ---- screens
    // The lobby's common message popup with the record (`msg` and the rest).
    void showLobbyCommonPopup(const qor::Value& param);
    void showYouXiTanChu(const qor::Value& param, std::string_view layout);
    void showMonthCardLayer(bool buyMonthCard);
    void EnterLobby();
    // Leaves a running game module and goes back to the lobby.
    void goBackToMain();
    // The VIP label picture of a level.
    std::string GetVipIcon(int level);
    // Touch of the lobby scene's scroll bar.
    void enableScrollBarTouch(bool enabled);

    // ---- shop
    // The coin box for a quick purchase of at least `neededCoins`; nil when there is none.
    qor::Value getItemForQuickpay(const qor::Value& neededCoins, bool thirdPayOnly);
    // The first box of the prop list of `index` that a non-SMS channel may pay; nil when none.
    qor::Value getPayInfoForProp(std::int64_t index, bool thirdPayOnly);

  protected:
    platform::EventDispatcher& logicDispatcher() override { return *this; }
};

}  // namespace moduleMarvessaLobby
