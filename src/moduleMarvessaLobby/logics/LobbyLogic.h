#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "moduleMarvessaLobby/logics/LobbyGameLogic.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/SocketListener.h"

namespace platform {
class Node;
}

namespace qorFW {
class BasePage;
class BaseView;
class KDPluginManager;
class LayoutOwner;
struct PopupOptions;
}  // namespace qorFW

namespace moduleMarvessaLobby {

class OnlineParams;
struct LobbyPageDefinition;
struct TrumpetBarHolder;
struct OnlineParamOutcome;

// The lobby's model and protocol handler, one for the whole run (gBaseLogic->lobbyLogic): the
// player record, the lobby connection and the routing of its messages, the logic events that
// every lobby screen listens to (held back while a scene change runs), and a field for every
// page it opened. Main thread only; every method may be called from inside a listener, a
// handler or a timer. Made with std::make_shared, by the maker that install() gives the
// framework. The parts of the model that the framework reads and writes (the player record, the
// lobby connection, the room servers, the box lists, ...) are fields of the framework's
// qorFW::LobbyLogicInterface, which this class implements.
class LobbyLogic : public qorFW::LobbyLogicInterface,
                   public platform::EventDispatcher,
                   public qorFW::SocketListener,
                   public LobbyGameLogic,
                   public std::enable_shared_from_this<LobbyLogic> {
  public:
    using Handler = std::function<void(const qor::Value& message)>;

    // ---- class constants
    static constexpr std::string_view kModuleName = "moduleMarvessaLobby";
    static constexpr std::string_view MSG_HTTP_HelpDesk = "MSG_HTTP_HelpDesk";
    static constexpr std::string_view MSG_HTTP_GongGaoCommon = "MSG_HTTP_GongGaoCommon";
    static constexpr std::string_view MSG_HTTP_ShopData = "MSG_HTTP_ShopData";
    static constexpr int gameSceneOffsetX = 25;
    static constexpr int gameSceneOffsetY = 50;
    static constexpr int trumpetLobbyLength = 29;
    static constexpr int trumpetLength = 26;
    struct quickPayType {
        static constexpr int Newbie = 1;
        static constexpr int GameProps = 2;
        static constexpr int VIP = 3;
        static constexpr int QuickPay = 4;
    };
    struct LastGameType {
        static constexpr int LastMiniGame = 1;
        static constexpr int LastMainGame = 2;
        static constexpr int LastAllGame = 3;
    };
    // The kinds of the payment assistant box; those the framework opens are its own.
    struct assistantType : qorFW::LobbyLogicInterface::assistantType {
        static constexpr int AssistantOfNewbieGuide = 1;
        static constexpr int AssistantOfHuaFeiQuan = 2;
        static constexpr int AssistantOfYuLeTing = 3;
        static constexpr int AssistantExitGame = 4;
        static constexpr int AssistantLowMoney = 5;
        static constexpr int AssistantRegister = 6;
        static constexpr int AssistantIsPaying = 7;
        static constexpr int AssistantQuickPay = 11;
        static constexpr int AssistantGetRelief = 12;
        static constexpr int AssistantConfirmTip = 13;
        static constexpr int AssistantGoHigher = 14;
        static constexpr int AssistantQuickpayStyle = 15;
        static constexpr int AssistantSingleGamePay = 16;
        static constexpr int AssistantOfCaiPiao = 17;
        static constexpr int AssistantOfExitAccount = 18;
    };
    struct MonkeyActivityPopType {
        static constexpr int ExchangeConfirm = 1;
        static constexpr int PhoneSubmit = 3;
        static constexpr int PhoneConfirm = 4;
        static constexpr int ExchangeMoneySucceed = 5;
        static constexpr int ExchangeFlowSucceed = 6;
        static constexpr int Warning = 9;
        static constexpr int IntegralSysthesisConfirm = 10;
        static constexpr int AutoCloseWarning = 11;
        static constexpr int IntegralNotEnough = 12;
        static constexpr int MonkeyNotEnough = 13;
        static constexpr int PhoneBind = 14;
        static constexpr int SysthesisCostConfirm = 15;
        static constexpr int NormalSysthesisConfirm = 16;
    };

    // Installs in the framework the maker of the lobby logic that BaseLogic::init uses; every
    // start runs it before the controller is made.
    static void install();

    LobbyLogic();
    ~LobbyLogic() override;
    LobbyLogic(const LobbyLogic&) = delete;
    LobbyLogic& operator=(const LobbyLogic&) = delete;

    // ---- connection and login
    bool isLoginReq = false;
    // Account ids (decimal text) that completed a ticket login in this run; nil until the first.
    qor::Value loginedGuids;
    bool bCurFirstLogin = false;
    int lobbyErr = 0;
    int otherplayin = 0;
    int needSessionLogout = 0;

    // ---- player record
    qor::Value vipData;
    std::int64_t playerLevel = 0;
    qor::Value winRoundInfo;

    // ---- event bus: events held back while a scene change runs, oldest first
    qor::Value eventCache = qor::Value::table();

    // ---- rooms and games
    qor::Value curSocketConfigList;
    qor::Value server_status_ = qor::Value::table();
    qor::Value lastRoomsData;
    int centerRoomGameId = 0;
    int Gamelistindex = 0;
    bool isTouchScrollBar = false;
    // The repeat counter of the mini-game list request; nil until the first repeat.
    qor::Value retryGetMiniGameConfigRepeatTimes;
    qor::Value getMainPushGameID;
    bool isGetOnlineParam = false;
    // The plugin module named in the asset reports; nothing in the lobby sets it.
    qor::Value upgradingPluginModule;

    // ---- shop and payment
    qor::Value paymentItemListAll;
    qor::Value addPaymentItemListAll;
    qor::Value VIPItemListAll = qor::Value::table();
    qor::Value payItemNormal = qor::Value::table();
    qor::Value payItemSMS = qor::Value::table();
    qor::Value payItemProp = qor::Value::table();
    qor::Value payItemListBySort = qor::Value::table();
    qor::Value payItemListByDouble = qor::Value::table();
    qor::Value doubleChestids = qor::Value::table();
    qor::Value payItemPromotionAll = qor::Value::table();
    qor::Value saledPromotionBoxids = qor::Value::table();
    qor::Value payItemListByMonthCardAll = qor::Value::table();
    int payItemNormalCounter = 0;
    int payItemSMSCounter = 0;
    qor::Value payInitList;
    std::int64_t getPayNum = 10;
    bool chargeTipsSms = false;
    qor::Value selfTips;
    // The pay plugins set aside on iOS below the filter level: plugin name -> plugin entry, and
    // mid -> {pluginName, znName}; nil until the first gating.
    qor::Value pluginTempRemovePayConfig;
    qor::Value IAPTempRemoveType;

    // ---- payment
    // Builds the order record of the box and hands it to the plugin manager 0.5 s later: by SMS
    // when the pay type, the device and the box allow it, else in-app. A pay flag of 0 is 1.
    void pay(const qor::Value& box, std::string_view payType, int payFlag = 1);
    // {boxData, payType}: on iOS pays at once under a wait mask, elsewhere opens the chooser.
    void choosePayType(const qor::Value& param);
    void smsPay(const qor::Value& boxId, int payStatus);
    void monthCardPay(const qor::Value& boxId, int payStatus);
    void promotionPay(const qor::Value& boxId, int payStatus);
    void payForProp(std::int64_t index, bool allowNormal);
    // Offers the cheapest box of that prop in the assistant box, or says there is none.
    void showQuickpayForProp(std::int64_t index);
    qor::Value matchQuickPayBox(const qor::Value& box);
    // A toast over the current page for 4.5 s; a second one replaces the first.
    void showTips(std::string_view text);
    void hideTips(const std::shared_ptr<platform::Node>& toast);
    void showPromotionPop(const qor::Value& flag);
    // The order record of the box.
    static qor::Value makeChest(const qor::Value& box, int payFlag);

    // ---- month card
    // Asks for the card's status; review builds ask nothing.
    void pt_cl_get_zzyk_status_req();
    void pt_cl_get_zzyk_award_req();

    // ---- relief grant and sign-in days
    void pt_cl_get_relief_req();
    void sign_day();
    // Set by the low-money tip when it asks for the grant count; the times answer continues it.
    qor::Value isShowAssistantTips;

    // ---- special offers
    void reqDoublechestData();
    void sortBoxInfoByDouble();
    void showDoubleBox();

    // ---- requests kept for game modules
    // Fetches the recharge-award steps into payInitList and getPayNum.
    void getChongZhiJiangLiData();
    // Fetches the player's achievements for the personal card (target 1) or the running game.
    void requestHTTPAchieve(const qor::Value& pid, int target);

    // ---- shop catalogue
    // Fetches the boxes of that type (0 coin, 1 VIP, 2 newbie, 3 prop, 8 month card) and
    // rebuilds its lists.
    void requestHTTPPaymentItems(int boxType);
    void dealItemList(int boxType, const qor::Value& reply);
    // Keeps the boxes of a coin, VIP or prop list that a pay channel here sells, and indexes them.
    void filterShopItemByMid(int boxType);
    void filterBoxByType(int boxType, const qor::Value& reply);
    void filterPromotionItemByMid();
    void filterMonthCardByMid();
    void sortBoxInfo();
    void requestHTTShopHistory();
    // On iOS below the filter level, sets the Alipay and WeChat channels aside.
    void filterThirdPayment(std::int64_t level);
    // Puts them back and loads the catalogue again; once per player.
    void addThirdPayment();
    // The filtered and the unfiltered list of a box type.
    qor::Value& filteredList(int boxType);
    qor::Value& unfilteredList(int boxType);

    // ---- relief, sign-in and free coins
    std::int64_t relief_times_ = 0;
    bool isSignCurDay = false;
    bool isSignBeforeDay = false;
    bool isSignAward = false;
    bool lowMoney = false;
    std::string lowMoneyMsg;
    int LowMoneyTips = 0;
    qor::Value initParamOfLowMoneyTips;
    std::int64_t lowMoneyNum = 0;
    bool bForceExitGame = false;
    qor::Value freeCoinTips;
    bool reloadDataFromRelief = false;

    // ---- world chat and marquee
    qor::Value guangBaoList = qor::Value::table();
    qor::Value trumpetList = qor::Value::table();
    qor::Value trumpetArray = qor::Value::table();
    qor::Value guangBaoNewList = qor::Value::table();
    qor::Value guangBaoHistoryList = qor::Value::table();
    qor::Value trumpetHistory;

    // ---- announcement and contacts
    std::string gongGaoContent = "暂无公告";
    std::string gongGaotitle = "公告";
    int hasqiangtuigonggao = 0;
    bool isShowNewNoticeTip = false;
    std::string helpDesk;
    std::string qqgroup;
    int hasNewMsg = 0;
    qor::Value chatData = qor::Value::table();
    qor::Value mailData = qor::Value::table();

    // ---- post-login popups, assistant, binding
    qor::Value popupType_layer = qor::Value::table();
    qor::Value showXinShouTiShi;
    bool isShow = false;
    qor::Value bindingPhoneNum;
    std::int64_t bindReward = 0;

    // ---- online players and ranks
    qor::Value playerList;
    qor::Value lobbyPlyDataConfig;
    qor::Value plyHeadUrl;
    qor::Value rankListData;

    // ---- monkey event and preferences
    int systhesisflag = 0;
    int nMonkeyType = 0;
    int lastMonkeyType = 0;
    // True while the synthesis in flight pays with event points instead of a card.
    bool bUseIntegral = false;
    bool pushcard = false;

    // ---- pages, each the page its opener built last
    PagePtr lobbyScene, loadingScene, lobbyCommonPopupLayer, loginSelectedLayer, dengLuShouJiLayer,
        DengLuJiangLiLayer, TuiSongZhanShiLayer, TouXiangGengXinLayer, newSafeScene,
        miniGameShopScene, awardExchangeScene, newAwardExchangeSceneExtra, rankListScene,
        bindingLayer, personalInfoLayer, rechargePopup, customerService, validIdentifyInfoPopup,
        taskTips, lobbyHelpLayer, ExchangeConfirmBox, lobbyAnnouncementLayer, lobbySettingLayer,
        lobbyFreeCoinLayer, noticeScene, webViewPortrait, SiRenPaiJuLayer, createPaiJuLayer,
        monkeyActivity, assistantLayer, GongGaoLayer, payTypeLayer, QianDaoLayerNew,
        ChongZhiJiangLiLayer, MeiRiBiZuoLayer, lowMoneyMsgBox, FreeCoinLayer, streetExchangeLayer,
        miniGameList, gamePageList, HelpScene, goldExchangeScene, promotionScene,
        activationCodeScene, pokerKingScene, MonthCardLayer, choosePayTypeLayer,
        lobbyConfirmPopupLayer;
    // A node some screens keep for destroyListen; the lobby logic sets none itself.
    std::weak_ptr<platform::Node> rootNode;

    // ---- event bus
    // Delivers the event {name, message} now, or holds it back while a scene change runs.
    void dispatchLogicEvent(const qor::Value& event) override;
    void dispatchLogicEvent(std::string_view name, const qor::Value& message) override;
    // An event without message.
    void dispatchLogicEvent(const char* name) { dispatchLogicEvent(std::string_view(name), {}); }
    // Holds the event back whatever the transition state.
    void dispatchEventToCache(const qor::Value& event);
    // Delivers the held-back events, oldest first, until none is left.
    void dispatchCachedEvent() override;
    // Registers the listener for the event and keeps its handle in the owner's pool.
    using platform::EventDispatcher::removeEventListener;
    using qorFW::PageLogic::addLogicEvent;
    using qorFW::PageLogic::removeEventListener;

    // ---- core
    // With the flag true, enters the lobby over the named page; otherwise nothing.
    void removePage(std::string_view pageName, bool goToLobby = false);
    // Opens the lobby connection to {socketIp, socketPort}.
    void startLobbySocket(const qor::Value& config) override;
    void closeSocket() override;
    // Empties the player record and tells the screens.
    void resetUserInfo() override;
    void destroyListen();
    // Back to the login choice; the callback runs after it is shown. The flags are not read.
    void reShowLoginScene(bool flag = false, const std::function<void()>& callback = {},
                          bool secondFlag = true) override;

    // ---- connection listener
    void onSocketOpen() override;
    void onSocketReOpen() override;
    void onSocketTempClose() override;
    void onSocketClose() override;
    void onConnectFailure() override;
    void onSocketMessage(const qor::Value& message) override;

    // ---- requests and routing
    void reqLogin() override;
    // Sends on the lobby connection; without one, starts a login instead.
    void sendLobbySocket(const qor::Value& message);
    bool hasHandler(std::string_view name) const;
    // Adds or replaces the handler `<opcode>_handler`.
    void setHandler(std::string name, Handler handler);
    void onKickNet(const std::string& message, int kind);
    // Takes the wait mask down and shows the message in the common popup.
    void onNoNet(int kind = 0, std::string_view message = {}) override;
    void onLazyDownloadFinish(const qor::Value& result, const qor::Value& info) override;

    // ---- ticket login and the player record
    void mergeItemsData(int mode);
    void checkPropData(std::int64_t index);
    std::int64_t getPropItemNum(std::int64_t index) const;
    std::int64_t getItemNumBuyItemId(std::int64_t index) const;
    void pt_cl_reload_user_data_req();
    void sendReloadUserData();

    // ---- requests of the follow-up of a ticket login
    void pt_cl_get_win_round_score_req(const qor::Value& plyGuid);
    void pt_cl_get_user_signin_days_req();
    void pt_cl_get_relief_times_req();
    void pt_cl_check_relief_status_req();
    void pt_cl_get_turntable_login_award_config_req();
    void pt_cl_get_online_rank_list_mj_req(const qor::Value& record);
    void reqPlayerLeveltReq();

    // ---- private-room requests (LobbyLogicPrivateRooms.cpp)
    void pt_cl_get_private_room_data_req();
    // An empty code asks with "".
    void pt_cl_get_private_invite_info_req(const qor::Value& inviteCode = {});
    // type 0 asks for the rebate, 1 collects it.
    void pt_cl_get_private_room_rebate_award_req(const qor::Value& gameId,
                                                 const qor::Value& inviteCode,
                                                 const qor::Value& type);
    void pt_cl_get_private_game_log_req(const qor::Value& page = 0, const qor::Value& count = 10);
    // Without a time, the current one in seconds.
    void pt_cl_get_private_game_statistics_req(const qor::Value& time = {});
    void pt_cl_get_private_room_log_data_req(const qor::Value& gameId,
                                             const qor::Value& inviteCode);

    // ---- feature requests of the screens
    void onSocketLoginAwardReq();
    // Nothing while the distribution flag openTask is off.
    void newTaskListReq(const qor::Value& type);
    void newTaskAwardReq(const qor::Value& gameId, const qor::Value& index);
    // Sends the request; then the synthesis analytics, and bReloadBaseInfo becomes false.
    void synthesisMonkeyReq(const qor::Value& flag, const qor::Value& monkeyType);
    void validIdentifyInfoReq(const qor::Value& idCard, const qor::Value& name);
    void reqAchieveListReq();
    void reqAchieveAwardReq(const qor::Value& index);
    void onSocketSafeDataReq();
    void reqSocketSafeSetPassWord(const qor::Value& password, const qor::Value& mobile);
    void onSocketSafeSaveMoney(const qor::Value& amount);
    void onSocketSafeRemoveMoney(const qor::Value& amount, const qor::Value& password);
    void onSocketSafeModifyPassword(const qor::Value& oldPassword, const qor::Value& newPassword);
    void onSocketSafeHistory();
    // {guid}: the one player whose status is asked.
    void pt_cl_get_ply_status_req(const qor::Value& params);
    // {flag, ply_guid, signature}: flag 0 reads a signature, 1 sets the own one.
    void pt_cl_player_signature_req(const qor::Value& params);
    void pt_cl_get_turntable_login_award_req();
    void pt_cl_get_rank_list_mj_req(const qor::Value& type);
    void onSocketGetRankList(const qor::Value& type);
    void pt_cl_get_unread_msg_req_send();
    void reqTaskListReq();
    void reqTaskAwardReq(const qor::Value& index, const qor::Value& gameId);
    void reqSystemTaskListReq();
    void reqSystemTaskAwardReq(const qor::Value& index, const qor::Value& gameId);
    // ---- trumpets
    // Sorts, rewrites and keeps one broadcast, then tells the screens.
    void pt_lc_trumpet_not_handler(const qor::Value& message);
    // Broadcasts the text; an empty text sends nothing.
    void SendTrumpetReq(const std::string& text);
    void pt_lc_trumpet_ack_handler(const qor::Value& message);
    // ---- world chat window and the games' trumpet bar
    // The open world chat page, as its opener built it last.
    PagePtr worldChannel;
    // Opens the world chat over the current page; nothing in review mode or while it is open.
    void showWorldChannel(bool bVertical = false);
    // Puts the trumpet bar on a game's view, at that z-order and position in its root node.
    void addGongGao(const std::shared_ptr<qorFW::BaseView>& view, int zOrder,
                    const platform::Vec2& position);
    // Narrows the bar unless keepWidth, and clips its labels to the room beside the button.
    void resetTrumpetDisplay(const std::shared_ptr<qorFW::BaseView>& view, bool keepWidth = false);
    // The bar's idle line: the last stored record, or the default text; a wide one swings.
    void showDefaultTrumpetMsg(const std::shared_ptr<qorFW::BaseView>& view, bool fromEnd = false);
    // Shows the records no bar has shown yet, one after another; nothing while a run lasts.
    void displayTrumpetMsg(const std::shared_ptr<TrumpetBarHolder>& holder);
    // The daily award wheel's welcome screen.
    void showWelcomeScene();
    // Read by the monkey-event screens: false after a synthesis request.
    bool bReloadBaseInfo = true;

    // ---- formatting and pictures
    // The coin text of the lobby screens: style 1 writes the units in Chinese.
    static qor::Value GetMoneyShortString(const qor::Value& amount, int style = 0);
    static int GetPhotoEdgeIndex(const qor::Value& level);
    static std::string GetVipIcon(std::int64_t vipLevel);
    static std::string GetPhotoEdgeFileName(const qor::Value& level);
    static platform::Color3B GetPhotoEdgeColor(const qor::Value& level);
    // Level pictures of levels 0 to 20; other levels take the nearest.
    static std::string GetLevelName(const qor::Value& level);
    static std::string GetLevelIcon(const qor::Value& level);
    std::string vipIcon(std::int64_t vipLevel) const override;

    // ---- screen openers
    void showLoginSelectedLayer() override;
    void showDengLuShouJiLayer() override;
    void showDengLuJiangLiLayer();
    void showTuiSongZhanShi(const qor::Value& items = {});
    void showTouXiangGengXin(const qor::Value& params = {});
    void showNewSafeScene();
    void showShopScene(const qor::Value& params = {});
    void showMiniGameShopScene(const qor::Value& params);
    void showAwardExchangeScene();
    void showNewAwardExchangeSceneExtra();
    void showTaskScene();
    void showRankListScene();
    void showBindingLayer(const qor::Value& params = {});
    void showPersonalInfo(const qor::Value& params);
    void showLobbyCommonPopup(const qor::Value& params,
                              CommonPopupCallbacks callbacks = {}) override;
    void showMonthCardPopup(const qor::Value& params, CommonPopupCallbacks callbacks = {});
    void showRechargePopup(const qor::Value& params);
    void showCustomerService(const qor::Value& params = {}, CommonPopupCallbacks callbacks = {});
    void showValidIdentifyInfoPopup(const qor::Value& params);
    // ---- tasks: the open task popup asks its list again
    void reloadTaskScene() override;
    void showTaskTips(const qor::Value& params);
    void showLobbyHelp(const qor::Value& items);
    void showExchangeConfirmBox(const qor::Value& params) override;
    // The functions of the SMS confirmation: its confirm, and its cancel.
    struct ExchangeConfirmCallbacks {
        std::function<void()> confirmCallback;
        std::function<void()> cancelCallback;
        // The goods cell that asked for a voucher exchange, held weakly by the box.
        std::weak_ptr<qorFW::LayoutOwner> itemOwner;
    };
    // The callbacks are kept with the page's view under their names, the cell beside them.
    void showExchangeConfirmBox(const qor::Value& params, ExchangeConfirmCallbacks callbacks);
    void showLobbyAnnouncement();
    void showLobbySetting();
    // True when it opened the login choice instead.
    bool showLobbyFreeCoinLayer();
    void showLoadingScene(const qor::Value& param);
    void showLobbyScene(const qor::Value& params = {}) override;
    void showNoticeScene(const qor::Value& params = {});
    void showWebViewPortrait(const qor::Value& params = {});
    void showSiRenPaiJuScene(const std::string& slideIn = {});
    void showCreatePaiJu(const qor::Value& hubView);
    void showScoreLog();
    void showMonkeyActivity(const qor::Value& params = {});
    // ---- monkey event popups
    // The guide over the main screen `view`, held weakly beside the page.
    void showMonkeyActivityGuide(const std::weak_ptr<qorFW::BaseView>& view);
    void showMonkeyActivityHelp();
    void showMonkeyActivityDisclaimer(const qor::Value& params = {});
    void showMonkeyActivityRecord();
    void showMonkeyActivityAward();
    // A tips popup of the kind `param.popupType` (MonkeyActivityPopType).
    void showMonkeyActivityTips(const qor::Value& param);
    // The monkey main screen's view while its page is up.
    std::shared_ptr<qorFW::BaseView> monkeyActivityView() const;
    PagePtr monkeyActivityGuide, monkeyActivityRule, monkeyActivityDisclaimer, monkeyActivityRecord,
        monkeyActivityAward, monkeyActivityTips;
    std::weak_ptr<qorFW::BaseView> monkeyActivityGuideView;
    void showLoginTypeLayer() override;
    void showSetupLayer();
    void showLoginScene(bool flag = false, const qor::Value& params = {});
    void showFakeLoadingScene();
    void showYouXiTanChu(const qor::Value& params, const qor::Value& layout = {}) override;
    void showQuickPayMsgBox(const qor::Value& any = {});
    void showChongZhiShangPin();
    bool showQianDaoLayer(const qor::Value& type, const qor::Value& onLogin);
    void showDengLuPopLayer();
    void closeLoginTypeLayer() override;
    void showGaoGaoLayer();
    void showPayTyperLayer(const qor::Value& goodsIdx);
    void showQianDaoLayerNew(const qor::Value& type, const qor::Value& onLogin);
    void showChongZhiJiangLiLayer();
    void showMeiRiBiZuoLayer();
    void showLowMoneyMsgBox(const qor::Value& params);
    void showFreeCoinLayer();
    void showStreetExchangeLayer(const qor::Value& params);
    void showMiniGameList();
    void showGameList(const qor::Value& type);
    void showHelpScene(const qor::Value& firstShow = {});
    void showHelpScene2();
    void gotoVipShop(const qor::Value& any = {});
    void showGoldExchangeScene();
    void showPromotionScene();
    void showActivationCodeScene();
    void showPokerKingScene();
    // The listener of "MSG_userName_rst_send".
    void onUserNameUpdate(const qor::Value& event) override;
    // Called by a lobby page's view when its page is removed: clears the page's field.
    void onLobbyPageRemoved(std::string_view pageName);
    std::shared_ptr<qorFW::LayoutOwner> newMessageRstBox(
        std::string message, std::weak_ptr<qorFW::BaseView> relateView) override;

    // ---- operations of later parts that the parts here call
    void getFunctionStatus() override;
    // Relays a plugin-asset check report to the screens (MSG_PLUGIN_ASSET_*).
    void onCheckGameModules(std::string_view report);
    void requestHTTPHelpDesk() override;
    void showMonthCardLayer(bool buyMonthCard) override;
    void EnterLobby() override;
    void quickPay(const qor::Value& needMoney, const qor::Value& payType) override;
    // True when the newbie guide opened in place of the game.
    bool showAssistantLayer(const qor::Value& fromGame = {}, const qor::Value& guideKind = {});
    void judgeShowAssistantTips(int kind, int stage);
    void showPopupTypeLayer();
    void showAssistantTips(const qor::Value& params);
    void judgeShowBindingAssistant(int step);
    void retryGetMiniGameConfig();
    void retryGetMiniGameConfigRepeat();
    void requestHTTPNoticeList(bool popupCheck);
    void requestHTTGongGao();
    void reqSaledOnceData(bool flag) override;
    void gettuiSongData();
    void LobbyConfirmPopup(const qor::Value& params);
    // True when it sent the player to the login choice.
    bool quickBeginMiniGame(const qor::Value& gameId);
    void goBackToMain() override;
    void enableScrollBarTouch(bool enabled) override;
    // Asks the lobby server for the mini-game servers.
    void reqMiniGameSend() override;
    // Enters the unfinished game again after a game error.
    void reConnectGame() override;
    // Returns at once: the lobby shows no quick mini-game button.
    void showQuickMiniGameBtn() override {}
    // The coin box for a quick purchase of at least `neededCoins`; nil when there is none.
    qor::Value getItemForQuickpay(const qor::Value& neededCoins, bool thirdPayOnly) override;
    // The first box of the prop list of `index` that a non-SMS channel may pay; nil when none.
    qor::Value getPayInfoForProp(std::int64_t index, bool thirdPayOnly) override;
    // Pays the box of that id again through a channel other than SMS.
    void notSmsPay(const qor::Value& boxId, int payStatus) override;

    // ---- mini-game start, quick starts and last-game records
    // Checks the game's configuration and the coins, then opens the loading screen.
    void startMiniGame(const qor::Value& gameId, const qor::Value& socketConfigList = {});
    // Starts the last game of a kind (LastGameType) again; without a kind game 41, type 0.
    void quickBeginGame(const qor::Value& kind = {});
    void setLastGameRecordByGameId(const qor::Value& gameId, const qor::Value& roomType = {});
    // {gameId, roomType} of the last game of that kind.
    qor::Value getLastGameRecordByGameType(const qor::Value& kind);
    void pt_cl_get_total_game_round_req();
    void pt_cl_get_serverdata_by_serverid_req(const qor::Value& gameId, const qor::Value& serverId);
    void resetSlideRooms();

    // ---- look-ups over the game catalogue roomsData (the last matching entry decides)
    qor::Value getGameKindByGameid(const qor::Value& gameId) const;
    std::string getGameModuleByGameid(const qor::Value& gameId) const;
    qor::Value getGameidByGameModule(std::string_view moduleName) const;
    qor::Value getRoomLabelByGameid(const qor::Value& gameId) const;
    qor::Value getIsQuickEnterByGameid(const qor::Value& gameId) const;
    qor::Value isGameExistsInRoomsdata(const qor::Value& gameId) const;
    int getCenterGameid();
    qor::Value getCenterGameType() const;
    qor::Value checkGameidValid(const qor::Value& gameId, const qor::Value& kind) const;
    static qor::Value getMiniGameIdByMainGameId(const qor::Value& gameId);
    bool isMJMainGame() const;
    bool isPlayMainGame() const { return false; }
    // The short stake text: "2万", "1.5万", "1千", or the stake itself below 1000.
    static qor::Value formatDizhuStyle(const qor::Value& stake);
    // Merges a game module's schema file into the message tables, replacing nothing.
    bool addOpcode(std::string_view schemaFile);
    // Drops the game message numbers 8910 to 8999.
    void removeUnvalidOpcode();

    // ---- go-higher suggestion
    void setPlayGameCount(std::string_view moduleName);
    void resetGoHigherConditionData();
    bool judgeIfEnableGoHigher(std::string_view moduleName);
    // Counts a refusal when the flag is the boolean true.
    void updateGoHigherConditionData(const qor::Value& refused = {});
    bool showGoHigherAssistantLayer(std::string_view moduleName, const qor::Value& tableState);
    // The suggestion's two answers.
    void goHigherConfirm(std::string_view moduleName);
    void goHigherRefuse(std::string_view moduleName, const qor::Value& tableState);

    // The push list of the post-login chain; nil until fetched.
    qor::Value tuiSongData;

    // ---- post-login chain, notices, rating, contacts
    // The announcement rows of the notice endpoint; nil until the first reply.
    qor::Value NoticeList;
    // The contact number of the contact endpoint.
    std::string pno;
    void pt_lc_get_continuous_game_award_ack_handler(const qor::Value& message);
    void judgeAppStoreEvaluate();
    void reqGetEvaluate();

    // ---- assistant and guide
    bool isShowHuaFeiQuanTips = false;
    bool isShowCaiPiaoTips = false;
    void showXinShouTiShiLayer(const qor::Value& params);
    void showNewbieGuide(const std::string& enterType, const std::string& pageName);

    // ---- personal card
    // Set when the player logged out from the personal card.
    bool bExitAccount = false;

    // ---- phone binding
    void requestHttpBindingPhone(const qor::Value& kind = {});
    void get_bind_status(const qor::Value& reply, const qor::Value& kind = {});
    void showBindingAssistant(const qor::Value& status);
    // flag is "bind" or "reset"; callback gets the decoded reply when one arrives.
    void getMoblieBindCode(const std::string& phone, const std::string& flag,
                           std::function<void(const qor::Value&)> callback);
    void requestHTTPLottery(std::int64_t num);

  protected:
    platform::EventDispatcher& logicDispatcher() override { return *this; }

  private:
    // Takes over what a handled record of online parameters changed, then starts the login.
    void takeOnlineParams(const OnlineParamOutcome& outcome);
    void registerHandlers();
    void registerPopupChainHandlers();
    // Sets the announcement flag when the notice rows differ from the ones last shown.
    void checkNoticeDigest();
    void onPushList(const qor::Value& reply);
    void takeAnnouncement(const qor::Value& entry);
    void takeContacts(const qor::Value& contacts);
    // The counted tips' date rule and count, by their preference names.
    void countDailyTip(std::string_view dateKey, std::string_view countKey, int step, int kind);
    // Raises the push-dialog event 0.2 s later, while this logic lives.
    void announcePushList();
    void registerLoginHandlers();
    void registerGameHandlers();
    // The recharge offer of a mini-game entry that the coins miss by `missing`.
    void offerMissingCoins(const qor::Value& gameId, std::int64_t missing);
    void registerFeatureHandlers();
    void registerTrumpetHandlers();
    // ---- online-time notice
    void registerOnlineTimeNoticeHandlers();
    void pt_lc_login_online_data_not_handler(const qor::Value& message);
    void pt_lc_get_achieve_list_ack_handler(const qor::Value& message);
    void pt_lc_get_ply_status_ack_handler(const qor::Value& message);
    void pt_lc_get_rank_list_mj_ack_handler(const qor::Value& message);
    void pt_lc_get_turntable_login_award_config_ack_handler(const qor::Value& message);
    void pt_lc_get_turntable_login_award_ack_handler(const qor::Value& message);
    void enterLobbyAfterTurntable();
    void pt_lc_get_miniGame_ack_handler(const qor::Value& message);
    void pt_lc_get_win_round_score_ack_handler(const qor::Value& message);
    void pt_lc_get_total_game_round_ack_handler(const qor::Value& message);
    void pt_lc_get_serverdata_by_serverid_ack_handler(const qor::Value& message);
    void pt_lc_get_online_rank_list_mj_ack_handler(const qor::Value& message);
    // A handler that runs one of this logic's message methods; the table holding it is ours.
    Handler handlerFor(void (LobbyLogic::*method)(const qor::Value&));
    void setLateFields();
    void sendOnLobby(const qor::Value& message);
    void registerShopHandlers();
    void handOver(const qor::Value& order, bool sms);
    void payBySms(const qor::Value& box, const qor::Value& order);
    void askSmsConfirmation(const qor::Value& box, const qor::Value& order);
    void registerPaymentHandlers();

    // Steps of the catalogue.
    void onPaymentItems(int boxType, const qor::Value& reply);
    void takeDefaultPayChannel(const qor::Value& boxes);
    void indexBox(int boxType, qor::Value box);
    void sortPropLists();
    void keepPayable(int boxType);
    static bool containsId(const qor::Value& ids, const qor::Value& boxId);
    void onShopHistory(const qor::Value& reply);
    void reloadPayChannels();
    std::int64_t filterLevel() const;
    void requestAllPaymentItems();
    std::shared_ptr<qorFW::KDPluginManager> pluginManager() const;

    // Handlers.
    void pt_lc_verity_ticket_ack_handler(const qor::Value& message);
    void pt_lc_send_vip_data_change_not_handler(const qor::Value& message);
    void pt_lc_send_user_data_change_not_handler(const qor::Value& message);
    void pt_lc_reload_user_data_ack_handler(const qor::Value& message);
    void pt_lc_user_data_broadcast_msg_not_handler(const qor::Value& message);
    void pt_lc_item_config_not_handler(const qor::Value& message);
    void pt_lc_send_friend_msg_not_handler(const qor::Value& message);
    void pt_bc_message_not_handler(const qor::Value& message);
    void pt_lc_get_server_status_not_handler(const qor::Value& message);
    void pt_lc_get_player_level_ack_handler(const qor::Value& message);
    void pt_lc_get_zzyk_status_ack_handler(const qor::Value& message);
    void pt_lc_get_zzyk_award_ack_handler(const qor::Value& message);
    void pt_lc_check_relief_status_ack_handler(const qor::Value& message);
    void pt_lc_get_relief_ack_handler(const qor::Value& message);
    void pt_lc_get_relief_times_ack_handler(const qor::Value& message);
    void pt_lc_get_user_signin_days_ack_handler(const qor::Value& message);
    // Credits a running game its share of the grant and gives the credit the lobby gets.
    std::int64_t creditRunningGame(std::int64_t grant);
    void onSaledOnce(const qor::Value& reply);
    void onChongZhiJiangLi(const qor::Value& first);

    // Steps of the ticket answer.
    bool acceptTicketAnswer(const qor::Value& message);
    void onTicketRefused(const qor::Value& ret);
    void noteLogin();
    void storeTicketRecord(const qor::Value& message);
    void storeLoginAward(const qor::Value& award);
    qor::Value vipRecord(const qor::Value& vip) const;
    void sendFollowUps();
    bool staysInRunningGame(const qor::Value& message);
    void finishTicketLogin();

    // Openers.
    // `entered` runs once the page has entered as a scene.
    PagePtr buildPage(const LobbyPageDefinition& def, const qor::Value& initParam,
                      std::function<void()> entered = {});
    // `beforeShow` gets the page once it is built and kept, before it is shown.
    void openPopup(const LobbyPageDefinition& def, const qor::Value& initParam,
                   const std::function<void(qorFW::BasePage&)>& beforeShow = {});
    void openCommonPopup(const LobbyPageDefinition& def, const qor::Value& params,
                         CommonPopupCallbacks callbacks);
    void openScene(const LobbyPageDefinition& def, const qor::Value& initParam, bool block = false);
    void openKeptScene(const LobbyPageDefinition& def, const qor::Value& initParam);
    void lobbyOrientation();
    qor::Value scaleParam() const;

    std::map<std::string, Handler, std::less<>> handlers_;
    std::shared_ptr<OnlineParams> onlineParams_;
};

// The lobby logic of the running controller (gBaseLogic->lobbyLogic); nullptr when there is
// none.
std::shared_ptr<LobbyLogic> lobbyLogic();

}  // namespace moduleMarvessaLobby
