#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/HandlerPool.h"
#include "qorFW/PageLogic.h"

namespace qorFW {

class BasePage;
class BaseView;
class ConsoleGameLogic;
class LayoutOwner;
class SocketWrapper;

// What the framework reaches of the lobby logic (gBaseLogic->lobbyLogic): the parts of the
// lobby's model that it reads and writes, and the operations it calls. The lobby's LobbyLogic
// is the one implementation; the lobby installs its maker at start, and BaseLogic::init makes
// the lobby logic of the run with it. Main thread only.
class LobbyLogicInterface : public PageLogic {
  public:
    using PagePtr = std::shared_ptr<BasePage>;
    using Factory = std::function<std::shared_ptr<LobbyLogicInterface>()>;
    // The functions of a common popup's record: after its confirm button's action, and at its
    // removal, however it closes.
    struct CommonPopupCallbacks {
        std::function<void()> confirmCallBack;
        std::function<void()> callback;
    };
    // The kinds of the payment assistant box that the framework opens.
    struct assistantType {
        static constexpr int AssistantPayOK = 8;
        static constexpr int AssistantPayFail = 9;
        static constexpr int AssistantPayRet = 10;
    };

    // Installs the maker of the lobby logic; nullptr takes it out.
    static void install(Factory factory);
    // A new lobby logic from the installed maker; nullptr, with a log line, when none is
    // installed.
    static std::shared_ptr<LobbyLogicInterface> create();

    // ---- connection and login
    // The lobby connection, or nothing while there is none.
    std::shared_ptr<SocketWrapper> lobbySocket;
    // The ticket login succeeded for the current player record.
    bool userHasLogined = false;
    // The platform code of the session that logged in (the session result's plat).
    qor::Value loginType;

    // ---- player record
    qor::Value userData = qor::Value::table();
    // Avatar address of the player.
    qor::Value face = "";
    // The task list; emptied when a session ends.
    qor::Value achieveListData = qor::Value::table();
    // The handles of the lobby logic's own listeners.
    HandlerPool handlerPool;

    // ---- rooms and games
    // The room servers per game id.
    qor::Value game_server_datas = qor::Value::table();
    // 1 while an unfinished game must be entered again.
    int closeGameErr = 0;
    // The game tiles, rebuilt by the mini-game list.
    qor::Value roomsData;
    bool isGetMiniGameConfig = false;
    bool isRetryGetMiniGameConfig = false;
    // The room servers of the private rooms (base bet 0 or less).
    qor::Value private_server_datas = qor::Value::table();

    // ---- shop and payment
    qor::Value paymentItemList;
    qor::Value addPaymentItemList;
    qor::Value VIPItemList = qor::Value::table();
    qor::Value payItemPromotion = qor::Value::table();
    qor::Value payItemListByMonthCard = qor::Value::table();
    bool lastPaySuccess = false;
    qor::Value monthCardStatus;
    // The current pay order; the plugin manager replaces it when it substitutes a box.
    qor::Value chest;
    // The offline console game's logic, when the host provides that game.
    std::shared_ptr<ConsoleGameLogic> consoleGameLogic;
    // The open shop and task pages, or nothing.
    PagePtr shopScene, taskScene;

    // ---- event bus
    // Delivers the event {name, message} now, or holds it back while a scene change runs.
    virtual void dispatchLogicEvent(const qor::Value& event) = 0;
    virtual void dispatchLogicEvent(std::string_view name, const qor::Value& message) = 0;
    // The listener of "MSG_userName_rst_send".
    virtual void onUserNameUpdate(const qor::Value& event) = 0;

    // ---- connection and login
    // Opens the lobby connection to {socketIp, socketPort}.
    virtual void startLobbySocket(const qor::Value& config) = 0;
    virtual void closeSocket() = 0;
    virtual void reqLogin() = 0;
    // Empties the player record and tells the screens.
    virtual void resetUserInfo() = 0;
    // Back to the login choice; the callback runs after it is shown. The flags are not read.
    virtual void reShowLoginScene(bool flag = false, const std::function<void()>& callback = {},
                                  bool secondFlag = true) = 0;
    virtual void showLoginSelectedLayer() = 0;
    virtual void showLoginTypeLayer() = 0;
    virtual void closeLoginTypeLayer() = 0;
    virtual void showDengLuShouJiLayer() = 0;
    // Takes the wait mask down and shows the message in the common popup.
    virtual void onNoNet(int kind = 0, std::string_view message = {}) = 0;
    virtual void onLazyDownloadFinish(const qor::Value& result, const qor::Value& info) = 0;
    virtual void getFunctionStatus() = 0;
    virtual void requestHTTPHelpDesk() = 0;

    // ---- screens
    virtual void showLobbyCommonPopup(const qor::Value& params,
                                      CommonPopupCallbacks callbacks = {}) = 0;
    virtual void showYouXiTanChu(const qor::Value& params, const qor::Value& layout = {}) = 0;
    virtual void showLobbyScene(const qor::Value& params = {}) = 0;
    virtual void showExchangeConfirmBox(const qor::Value& params) = 0;
    virtual void showMonthCardLayer(bool buyMonthCard) = 0;
    virtual void enableScrollBarTouch(bool enabled) = 0;
    // The open task popup asks its list again (after a share that ended well).
    virtual void reloadTaskScene() = 0;
    // The VIP label picture of the level (LobbyLogic::GetVipIcon).
    virtual std::string vipIcon(std::int64_t vipLevel) const = 0;
    // The owner of the message-result box over the view: the lobby's view MessageRstBox.
    virtual std::shared_ptr<LayoutOwner> newMessageRstBox(std::string message,
                                                          std::weak_ptr<BaseView> relateView) = 0;

    // ---- games
    virtual void EnterLobby() = 0;
    virtual void goBackToMain() = 0;
    // Asks the lobby server for the mini-game servers.
    virtual void reqMiniGameSend() = 0;
    virtual void showQuickMiniGameBtn() = 0;
    // Enters the unfinished game again after a game error.
    virtual void reConnectGame() = 0;

    // ---- payment
    virtual void quickPay(const qor::Value& needMoney, const qor::Value& payType) = 0;
    // Pays the box of that id again through a channel other than SMS.
    virtual void notSmsPay(const qor::Value& boxId, int payStatus) = 0;
    virtual void reqSaledOnceData(bool flag) = 0;
    // The coin box for a quick purchase of at least `neededCoins`; nil when there is none.
    virtual qor::Value getItemForQuickpay(const qor::Value& neededCoins, bool thirdPayOnly) = 0;
    // The first box of the prop list of `index` that a non-SMS channel may pay; nil when none.
    virtual qor::Value getPayInfoForProp(std::int64_t index, bool thirdPayOnly) = 0;

  protected:
    LobbyLogicInterface() = default;
};

}  // namespace qorFW
