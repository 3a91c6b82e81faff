#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"

namespace platform {
class Label;
class Node;
class Sprite;
}  // namespace platform

namespace qorFW {

class BaseGameLogic;
class BaseView;
class KDPluginManager;
class LobbyLogicInterface;
class SceneManager;
struct BlockUIOptions;

// The record given to confirmBox; every field is optional and an absent one keeps what the
// layout has.
struct ConfirmBoxOptions {
    std::optional<std::string> msg;
    std::optional<std::string> title;
    std::optional<std::string> sptTitleName;
    // Titles of the confirm and the cancel button.
    std::optional<std::string> btnConfirm;
    std::optional<std::string> btnCancel;
    // 1: the cancel button is hidden and the confirm button centred.
    std::optional<int> buttonCount;
    std::function<void()> callbackConfirm;
    std::function<void()> callbackCancel;
    // False: the box stays open after a button.
    std::optional<bool> closeWhenClick;
    // False: the box stays open after its confirm button; its cancel button still closes it.
    std::optional<bool> closeWhenConfirm;
    // A tap on the mask around the box closes it.
    bool clickToClose = false;
    // The phone-login popup closes when the box closes after a button.
    bool isUnvisiblePhoneLoginLayer = false;
    // The exit box: with the month card offered, the layout with the month-card area.
    bool newExit = false;
};

// What the wild-card rule tip calls back in the game that shows it: the robot set-up of the
// current page's controller, the start of a game of a type and level, and the game's rules page.
struct LaiZiTipsCalls {
    std::function<void(int)> initRobotInfo;
    std::function<void(int gameType, int level)> startGameByTypLevel2;
    std::function<void()> showWanFa;
};

// The application controller, the root through which every part reaches the others: it owns
// the scene manager, the lobby logic and the plugin manager, keeps the application state, runs
// the start-up after the entry scripts, acts on the login results, counts analytics, reacts to
// the app going to the background and back, and offers the wait mask, the confirm boxes and the
// tips. Made with std::make_shared (its observers and timers hold it weakly); main thread only.
class BaseLogic : public platform::EventDispatcher, public std::enable_shared_from_this<BaseLogic> {
  public:
    static constexpr int stateUpgrade = 0;
    static constexpr int stateLogin = 1;
    static constexpr int stateInLobby = 2;
    static constexpr int stateInRealGame = 5;
    static constexpr int stateInSingleGame = 6;
    static constexpr int stateInMiniGame = 7;
    static constexpr int stateInNewbieGuide = 8;

    // The scene manager and the state; the updater's first controller stops here.
    BaseLogic();
    ~BaseLogic() override;
    BaseLogic(const BaseLogic&) = delete;
    BaseLogic& operator=(const BaseLogic&) = delete;

    // The single instance, gBaseLogic; made and initialised when there is none yet.
    static std::shared_ptr<BaseLogic> getInstance();

    // The lobby logic, the background and foreground observers, the fields and counters, and
    // the two start-up preferences.
    BaseLogic& init();
    // The start-up after the entry scripts; no argument counts as a successful update check.
    void run(std::optional<bool> succOrFail = std::nullopt);
    // Makes and configures the plugin manager.
    void initPluginManager();

    // ---- class values
    // The writable folder followed by "/download/".
    std::string DownloadPath;
    // Prefix of relative HTTPGetdata paths.
    std::string httpClient_url;
    // Kept for analytics status look-ups; holds nothing.
    qor::Value LogEventID;

    // ---- state
    std::shared_ptr<SceneManager> sceneManager;
    // One of the seven states, or the text "sirenpaiju" while the private-room hub is open.
    qor::Value currentState;
    std::shared_ptr<LobbyLogicInterface> lobbyLogic;
    // The share data of the task shares {sdContent, sdTitle, sdUrl}, once fetched, for the run.
    qor::Value sharedData;
    std::shared_ptr<qorFW::KDPluginManager> KDPluginManager;
    // The running game module's logic, and its module name.
    std::shared_ptr<BaseGameLogic> gameLogic;
    std::string currentGame;
    int is_robot = 0;
    // 1 while a purchase is under way.
    int inPayBox = 0;
    // True from a successful session result until the lobby login is done.
    bool onLogining = false;
    // While true the exit confirmation is refused.
    bool isForceUpgrade = false;
    // The player cancelled the login in progress.
    bool isInCancelLogin = false;
    std::optional<bool> isInBackground;
    double onbackGroundtime = 0;
    double inGround1 = 0;
    double inGround2 = 0;
    // -1 while the lobby's game list is shown, else the game whose room list is shown.
    int inGamelist = -1;
    // 1 doubles the amounts worded in the next payment result.
    int isshuangbeipay = 0;
    // The recommended coin box of the one-box quick shop.
    qor::Value finalBox;
    // The box id of the last purchase; 0 or nil when there was none.
    qor::Value lastBoxId;
    // The price grades of the last recommendation: six lists of boxes.
    qor::Value gradeList;
    qor::Value gameItems;
    int ifShowLoadAni = 0;
    int ifDownLoadList = 0;
    std::string servicePhone;
    qor::Value payCheckResult;
    platform::Scheduler::TimerId paySchedule = 0;
    platform::Scheduler::TimerId orderCheckSchedule = 0;
    qor::Value PayLogEventStatus;
    // The pay-method list: rows {mid, payTyp "SMS" or "Normal", imgPrev, znName}.
    qor::Value payMidUse;
    bool updaterSuccOrFail = true;

    // ---- analytics
    qor::Value logCounter;
    qor::Value logDuration;
    qor::Value loglabelDuration;
    void initLogCounter();
    void addLogCounter(std::string_view name, std::int64_t step);
    void logDurationSetPlus(std::string_view name, double seconds);
    void logDurationStart(std::string_view name);
    void logDurationEnd(std::string_view name);
    // Flag 0 records the start of the label, 1 sends the time since then (in milliseconds, as
    // every duration), any other flag sends the stored value again; only for a group whose
    // record carries a `label` field (the one group, gameTime, carries none).
    void logEventLabelDuration(std::string_view group, std::string_view label, int flag);
    void addLogDdefine(std::string_view eventId, std::string_view key, const qor::Value& value);
    // Kind 1 a plain event, 2 a key-value event {eventId: value}, 3 a duration event.
    void addLogEvent(int kind, std::string_view eventId, const qor::Value& value);

    // ---- background and foreground
    void onEnterBackground();
    void onEnterForeground();

    // ---- web and pay methods
    using HttpCallback = std::function<void(const qor::Value& reply)>;
    // A GET of `path` (after httpClient_url unless `relative` is 0); the callback gets the
    // decoded JSON reply, or nil for a failure, a status other than 200 or a body that is not
    // JSON.
    void HTTPGetdata(const std::string& path, int relative, HttpCallback callback);
    qor::Value LoadpayList();
    qor::Value getPayMidList();

    // ---- login and session results
    // The account id of the last successful session.
    std::string ply_guid_;
    // The session reported the account's first login.
    bool bRegiLogin = false;
    // The phone login needs a picture verification code.
    bool needCode = false;
    // Kept by the phone-login popup to refill its form.
    std::optional<std::string> phoneNumber;
    std::optional<std::string> phonePassword;
    std::string packageName;
    std::string packagePlat;
    std::string packageVender = "base";
    std::string versionNum;
    // The lobby server: {socketType, lobbySocketConfig {socketIp, socketPort}}.
    qor::Value socketConfig;

    void checkLogin();
    void autoReg();
    virtual void onSessionResult(const qor::Value& sessionRst);
    void setDefaultUser(const qor::Value& user, const std::string& sessionType, bool persist);
    void reqLogin();
    void prepareRelogin();
    void onPressCancelLogin();
    void setPackage(std::string_view name);
    void setVersion(std::string_view version) { versionNum = version; }
    void setSocketConfig(const qor::Value& config) { socketConfig = config; }
    void setTestUser(const qor::Value& user);
    void unschedulerClientScheduler();

    // ---- payment and share results, start data, order checks
    virtual void onPayResult(const qor::Value& payRst);
    virtual void onShareResult(const qor::Value& shareRst);
    void getStartData();
    void resetOrderCheckSchedule();
    // Empties the payment-check state and stops its payment timer.
    void resetPayResult();
    // Android: the build's channel name from the host; nothing elsewhere.
    qor::Value getChannelName(std::string_view key);
    // Polls the order-result endpoint for the order: every 5 s, six requests at most.
    void checkOrder(std::string_view order);
    // Shows the queued pay results one by one in the payment assistant box, 1 s apart.
    void startPayResultSchedule();
    std::int64_t getMilliseconds();
    // Kinds 2 (order submitted), 3 (failure) and 4 (success); records nothing.
    void setLogEventRecord(int kind) const;
    void alertbox(std::string_view text);

    // ---- shown push notices (hashed local records), expired ones dropped at each read
    qor::Value getCycleTuiSongInfo();
    qor::Value getSingleTuiSongInfo();
    void setCycleTuiSongInfo(const qor::Value& list);
    void setSingleTuiSongInfo(const qor::Value& list);
    void addCycleTuiSongInfo(const qor::Value& notices);
    void addSingleTuiSongInfo(const qor::Value& notices);

    // ---- coins, money shortfall and the game-side marquee
    // The reason is not read; the pay type is handed on as it is.
    void onNeedMoney(std::string_view reason, const qor::Value& needMoney,
                     const qor::Value& payType = {});
    // 30 coins shower down the current scene; the callback runs once for every coin.
    void coin_drop(std::function<void()> callback = {});
    // 13 coins fall from fixed places; the callback runs once when all have landed.
    void coin_drop_back(std::function<void()> callback = {});
    // Queues a trumpet message {message_, color} and starts the marquee on the label.
    void srollTrumpetMsg(const qor::Value& message, const std::shared_ptr<platform::Label>& label,
                         double width, bool center);
    void srollTrumpetMsgAni(const std::shared_ptr<platform::Label>& label, double width,
                            bool center);
    // The message-result box as a pop box of the current page's view; mask kind 0 dark, 1 clear.
    void showMessageRstBox(std::string_view message, int maskKind, std::optional<int> zOrder);
    void resetRelativeSearchPath(const std::vector<std::string>& folders);
    // The marquee's waiting messages, oldest first, at most 50; nil until first used.
    qor::Value msgTrumpet;

    // ---- game-module launch (qorFW/ModuleLaunch.cpp)
    // Launches the module with its game entry (a deep copy of its miniGameInfo with the room's
    // connection parts) and, for a room, its launch record; a private-room entry goes to
    // startSiRenPaiJuGameLogic. False, with a message to the player and nothing else changed,
    // when the module name is not a safe name, no logic is registered for it, or its schema
    // cannot be read.
    bool runModule(std::string_view moduleName, const qor::Value& gameEntry,
                   const qor::Value& launchRecord = {});
    // Replaces any running game logic by the private-room module's and opens its connection.
    bool startSiRenPaiJuGameLogic(const qor::Value& launchRecord, const qor::Value& gameEntry);
    // Left by a private-room create: run once with the logic startSiRenPaiJuGameLogic makes,
    // before its connection opens.
    std::function<void(const std::shared_ptr<BaseGameLogic>& logic)> onSiRenPaiJuLogicMade;
    // Left by the screen that launches a module: run once when the player has closed the
    // message of a launch that failed.
    std::function<void()> onLaunchFailureClosed;
    // Keeps the recommended box of the lobby's coin-box list in finalBox; with no list, finalBox
    // keeps what it held.
    void selectBox(const qor::Value& gameEntry);
    // The form POST offered to game modules.
    void HTTPRequest(const std::string& url, const qor::Value& params,
                     std::function<void(const qor::Value& reply)> callback);

    // ---- wait mask, confirm boxes and tips
    void blockUI();
    void blockUI(const BlockUIOptions& options);
    void unblockUI();
    // A wait animation on a node under a key, until it is stopped.
    void waitingAni(const std::shared_ptr<platform::Node>& node, const std::string& key);
    void stopWaitingAni(const std::string& key);
    void confirmBox(const ConfirmBoxOptions& options);
    // What the back key does on the login, lobby and loading pages; `fromCaller` set means an
    // argument was given.
    void confirmExit(bool fromCaller = false);
    void showLaiZiTips(int gameType, int level, LaiZiTipsCalls calls);
    // A text tip over the node until the next touch; the kind is not used.
    void showTips(const std::shared_ptr<platform::Node>& node, int kind, std::string_view text);
    // The build, the plugins and the mini-games as a tip on the view's root node.
    void showVersion(BaseView& view);
    void showTopTips(std::string_view text);
    void switchEnv(int environment);
    virtual void onHeadImageResult(const qor::Value& result);
    std::string getFormatServicePhone() const;

    // The keyed wait animations now running.
    std::map<std::string, std::weak_ptr<platform::Sprite>, std::less<>> waitingAnis;
    // The top banner now shown; expired when there is none.
    std::weak_ptr<platform::Node> topTips;

  private:
    void initFields();
    void observeAppNotices();
    void startAfterPicture();
    void goOnAfterPlugins();
    void startConsoleGame();
    void addSmsRow(const qor::Value& plugin);
    bool addForcedSmsRow();
    void addMatchingSmsRow();
    void addStoreRows();
    void onSessionSuccess(const qor::Value& sessionRst);
    void onSessionFailure(const qor::Value& sessionRst);
    void onPhonePasswordReset();
    void endLoginTimer();
    void setReconnects(bool allowed);
    void playLobbyMusic();
    // Payment results.
    void onSingleGamePayResult(int code, const qor::Value& payRst);
    void onPayFailure(int code, const qor::Value& payRst, const qor::Value& box,
                      const qor::Value& boxId);
    void onPaySuccess(const qor::Value& boxId, const std::string& content);
    qor::Value findPaidBox(const qor::Value& boxId);
    std::string boxContentText(const qor::Value& box);
    void showPayBox(const qor::Value& params);
    void requestOrderResult(const std::string& order, int requestsMade);
    void onOrderReply(const std::string& order, int requestsMade, const qor::Value& reply);
    void showNextPayResult();
    // Push notices.
    qor::Value readTuiSongInfo(std::string_view name);
    void showTrumpetMessage(const std::shared_ptr<platform::Label>& label, double width,
                            bool center);

    std::uint64_t backgroundObserver_ = 0;
    std::uint64_t foregroundObserver_ = 0;
    platform::Scheduler::TimerId clientScheduler_ = 0;
    // Counts order polls: a reply of a poll that was cancelled or replaced is dropped.
    std::uint64_t orderCheckRound_ = 0;
};

}  // namespace qorFW
