#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace qorFW {
class DownloadListener;
class UpdaterLogic;
}  // namespace qorFW

namespace moduleMarvessaLobby {

class LoadingScene;

// The loading screen's controller: starts the login, the switch back to the lobby or into the
// main game, the check, download and start of one game module, or the start-up update (its
// logic is then the updater), as the page parameter's `loadType` says, and answers the screen's
// back key and back button.
class LoadingSceneCtrller : public qorFW::BaseCtrller {
  public:
    static constexpr int kMaxRetries = 3;
    static constexpr double kLobbyDelay = 0.3;
    static constexpr double kMainGameDelay = 0.02;
    static constexpr double kDownloadDelay = 0.2;
    static constexpr double kFailureDelay = 2.0;
    // The private-room manager downloads this game; the mini-game manager all others.
    static constexpr std::int64_t DZPK_GAME_ID = 54;

    LoadingSceneCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // Set up for the loads of a module and of the start-up update only.
    std::int64_t gameId = 0;
    qor::Value socketConfigList;
    qor::Value enterModule;
    int reDownloadCounter = 0;
    double allDownloadSize = 0;
    bool willGoBack = false;
    bool backBtnLock = false;

    void run() override;
    void onEnter() override;
    void hideBackBtn(const qor::Value& event);
    void onResDownload(const qor::Value& event);
    void onResDownloadFinish();
    void onResDownloadFail();
    // Enters the lobby 0.3 s later.
    void gotoLobby();
    // The download progress the screen shows; nil when there is none to show.
    qor::Value downloadStatus() const;
    // The back key (`byKey`) or the back-to-lobby button.
    void leave(bool byKey);

  private:
    int loadType() const;
    std::shared_ptr<LoadingScene> loadingView() const;
    // The page's logic when it is the updater (the start-up update).
    std::shared_ptr<qorFW::UpdaterLogic> updater() const;
    void startSwitch();
    void startUpdate();
    void startModuleRoad();
    // The game's miniGameInfo: the mini-game manager's, else the private-room manager's; nil
    // when neither holds it.
    qor::Value gameRecord() const;
    // The manager that downloads and installs the game.
    std::shared_ptr<qorFW::DownloadListener> downloadOwner() const;
    void resetDownload() const;
    void startBatch(const qor::Value& record);
    // The delayed start of the download: on iOS right after the run, elsewhere after the entry.
    void startIosDownload();
    void startDownload();
    void restartDownload();
    // The code file is missing or damaged: the installation is reset and fetched again.
    void downloadAgain();
    void launchModule(qor::Value entry);
    // The game cannot start: the player is told so, and the screen goes back once the message
    // is closed.
    void cannotStart();
    // What goes back once the message of a launch that could not be made is closed.
    std::function<void()> backWhenClosed();
    // Back to where the launch came from: the private-room hub for its game, else the lobby.
    void backFromLaunch();
    // Runs `action` on this controller `delay` seconds later, unless it has gone by then.
    void later(double delay, void (LoadingSceneCtrller::*action)());
    void enterLobby();
    void startMainGameSocket();

    // The download waits for the page's entry (platforms other than iOS).
    bool downloadAfterEnter_ = false;
};

}  // namespace moduleMarvessaLobby
