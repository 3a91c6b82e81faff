#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Scheduler.h"
#include "qorFW/BaseView.h"

namespace platform {
class Label;
}

namespace moduleMarvessaLobby {

class LobbyGameTable;
class LobbyLogic;
class MarqueeAndNotice;

// The lobby page's view: the header with the player's nickname, avatar, level, coins and
// tickets, the entry buttons, the settings menu and the decorations. The game table's layers
// (layerGameShow, layerRoomShow) are filled by the game list.
class LobbyScene : public qorFW::BaseView {
  public:
    // Rebuilds the game table at the current level.
    void showGameList();
    // Rebuilds the table when a page of players waits and the table rests at its bottom end.
    void reShowGameList();
    // The game table's paging line: started, lowered, or (neither) only removed.
    void showLoadPLYListAni(bool start = false, bool lower = false);
    // The header of the table's level: the main list's, or a room level's with its game icon.
    void showLevelHeader();
    static constexpr int kLightCount = 8;
    static constexpr double kLightInterval = 2.0;
    static constexpr double kRingSpeed = 5.0;  // degrees per second
    static constexpr std::size_t kNicknameLength = 7;

    LobbyScene(std::string pageName, std::string moduleName, qor::Value initParam);

    // Counters and rows of the game table.
    int plyLineNum = 0;
    qor::Value plyData;
    int gameLineNum = 0;
    // The marquee's last line; the default line at start.
    qor::Value lastMsg_;
    // ---- the marquee strip
    static constexpr std::int64_t kMarqueeQueue = 50;
    // The strip's lines waiting to pass, oldest first.
    qor::Value msgTrumpet = qor::Value::table();
    std::shared_ptr<MarqueeAndNotice> marqueeAndNotice;
    // Builds the strip into nodeAnnouncementPos.
    void createMarqueeAndNotice();
    // Queues a record, dropping the oldest beyond kMarqueeQueue.
    void srollNoticeMsg(const qor::Value& record);
    // Passes the next queued line on the label, the last one again when none waits; nothing
    // while a line passes.
    void srollNoticeMsgAni(const std::shared_ptr<platform::Label>& label);
    int randomKey1 = 0;
    int randomKey2 = 0;
    platform::Scheduler::TimerId schedulerShowGameList = 0;
    platform::Scheduler::TimerId tableScrollTimer = 0;

    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;
    void unschedule() override;

    // The whole header from the lobby's player record.
    void initBaseInfo();
    // The header of a player record ({ply_nickname_, ply_lobby_data_ {money_}, ply_items_}) at
    // that level; the logged-out header when the record is nil or has no nickname.
    void showPlayer(const qor::Value& userData, int playerLevel);
    // A new avatar from the avatar result {PlatformResultCode, url}.
    void updataHeadInfo(const qor::Value& result);
    // The binding entry or the logout entry of the settings menu, by the reply's `ret`.
    void updateBindingStatus(const qor::Value& reply);
    // Opens the push dialog when the push list holds an item.
    void initTuiSong();
    void onPressGameBack();
    void startMonthCardAni();
    void stopMonthCardAni();
    void showFreeCoinBtn();
    // The partner's jump button, when the distribution flag openJumpUrl is true.
    void showJumpUrlBtn();
    // The login-award entry; nothing in the lobby builds it.
    void showLoginAwardBtn();
    static void onPressLoginAward();
    // The monkey event's entry, placed like the jump button; nothing in the lobby builds it.
    void showMonkeyActivityBtn();
    // The decorations of the exchange, task and shop entries.
    void initExchangeAni();
    void initTaskAni();
    void initShopAni();
    void closeSettingMenu();
    bool isSettingMenuOpen() const;

  private:
    // The world point lies on the open settings menu.
    bool isOnSettingMenu(const platform::Vec2& world) const;

    struct Swing {
        double period;     // seconds between moves
        double firstMove;  // seconds before the first move
        double sign;       // +1 left beam, -1 right beam
        double outLow, outHigh, backLow, backHigh;
    };

    void hideInReview();
    // Where the jump button and the monkey-event button go.
    static platform::Vec2 sideButtonPosition(const platform::Node& parent,
                                             const platform::Node& monthCardButton);
    void initLightBeams();
    void swingBeam(const std::shared_ptr<platform::Node>& beam, const Swing& swing, int& key);
    // A whole-degree angle between low and high from the shared generator.
    static double randomAngle(double low, double high);
    void turnRing(const char* name, double speed);
    void showLights(bool oddOn);
    void initTouchAreas();
    void setPopupChainFlags();
    void showListLevel();
    // A picture on a member sprite: a local file at once, an address once it is fetched; a
    // failed fetch leaves the sprite as it was.
    void showPicture(const std::string& memberName, const std::string& picture);
    void showLevelFrame(int playerLevel);
    // The login check of the entries: true when the player is logged in.
    bool checkLogin();
    void bindEntries();
    using Opener = std::function<void(LobbyLogic&)>;
    void bindMenuEntry(const std::string& callbackName, Opener opener, const char* label);
    void bindLobbyEntry(const std::string& callbackName, Opener opener, const char* label);
    void onPressSetting();
    void onPressBackToMainLobby();
    void onPressLogout();

    bool touchAreaEnabled_ = false;
    platform::Scheduler::TimerId lightsTimer_ = 0;
    bool lightsOdd_ = true;
    std::weak_ptr<platform::Node> btnFreeCoin_;
    std::vector<platform::Scheduler::TimerId> beamTimers_;
    std::shared_ptr<LobbyGameTable> gameTable_;
};

}  // namespace moduleMarvessaLobby
