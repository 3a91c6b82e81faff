#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/DownloadListener.h"

namespace qorFW {

class UpdateListener;

// The start-up update machine: it asks the update service for the loading parameters, offers
// an app upgrade, loads the session plugins, then checks the main script package and ends by
// starting the scripts (the built-in ones, an installed download, or one downloaded now). It
// also owns the main package's records on the device and installs what the downloader
// (qor::resourceManager) fetches for it, as the package owner of the main game. States: init,
// CheckTotal, CheckSDK, CheckScripts, SilenceDownload. Made with std::make_shared; every method
// runs on the frame loop and may be called from a listener's callback.
class UpdateManager : public DownloadListener, public std::enable_shared_from_this<UpdateManager> {
  public:
    static constexpr std::string_view kBatchEvent = "MSG_RES_MODULE_BATCH_DOWNLOAD";
    // Automatic retries of a failed main package download in one start.
    static constexpr int kMaxReDownloads = 3;

    // Reads the records of the main package and adds the search folders.
    UpdateManager();
    ~UpdateManager() override;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // {packageName, versionInfo {version_name, version_code}, fwVersion}.
    void init(const qor::Value& startData);
    void setListener(std::weak_ptr<UpdateListener> updateListener);
    // What starts the lobby stage once the scripts start: the entry's ios_main.
    void setLobbyStage(std::function<void()> start);
    bool checkNetState();
    void run();
    void runNextState();
    void runSameState();
    void analyseOnlineParam();

    void runCheckTotal();
    void runCheckSDK();
    void runCheckScripts();
    void runSilenceDownload();

    // The main script package.
    void preparePath();
    void initPreInstall();
    void getMainGameListHTTPConfig();
    // The older form of that check: the package configuration asked for on its own endpoint
    // (MAINGAME_VERSION_CTL), its entries taken without the min_version test.
    void getMainGameListHTTPConfigOld();
    void checkMainGameVersion(const qor::Value& versionCode, qor::Value packages);
    void startDownloadScripts();
    // DownloadProgress of the main package's batch, its downloadTotal the planned size when
    // that is known; the loading page polls it.
    qor::Value checkDownloadStatus() const;
    // The installed token of the package; empty when none.
    std::string readSubPkgVer(std::int64_t gameId, std::string_view package) override;
    // Sets the token of the package's entry in the installed list, in memory only.
    void writeSubPkgVer(std::int64_t gameId, std::string_view package, std::string_view token);
    void onAddLazyBatchFinished(std::int64_t gameId, const qor::Value& packages) override;
    // Stores the token of a lazy package that has arrived in the installed list, adding an
    // entry of that name when the list has none. A manager already made keeps what it read.
    static void recordInstalledToken(std::string_view package, std::string_view token);
    void onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) override;
    void onBatchDownloadFinish(const qor::Value& result) override;
    void onUpdateFail(std::string_view message, std::string_view reason);
    // Mode "pre" (built-in scripts) or "download"; refused after the first call of a start. The
    // lobby stage that setLobbyStage gave starts on the next frame; a downloaded package whose
    // code zip is missing or does not match its MD5 gives way to the built-in scripts.
    void runMain(std::string_view mode, std::optional<bool> success = std::nullopt);
    void cleanupAll();

    const std::string& state() const { return state_; }
    bool netState() const { return netState_; }
    bool isForceUpgrade() const { return isForceUpgrade_; }
    bool gameStarted() const { return gameStarted_; }
    const qor::Value& updateInfo() const { return updateInfo_; }
    // code, resDir, version, versionFiles, versionFiles_bak, forceupdate, extparam,
    // gameVersion.
    const qor::Value& mainGameCfg() const { return mainGameCfg_; }
    double allDownloadSize() const { return allDownloadSize_; }
    int reDownloadCounter() const { return reDownloadCounter_; }

  private:
    void runState();
    void failState(std::string_view reason, std::string_view msg = {});
    void onLoadingParams(const qor::Value& reply);
    void onMainGameList(const qor::Value& reply);
    void checkGameConfig(const qor::Value& gameconfig, bool minVersionTest);
    void offerUpgrade(const qor::Value& versionUpdate);
    bool planNewPackage(const qor::Value& packages);
    void queueLazy(const qor::Value& packages);
    void showDownloading();
    void afterFrames(double delay, void (UpdateManager::*step)());
    void onInstalled(std::int64_t gameId, const qor::Value& packages, const qor::Value& installed);
    void storeResDir();
    // The installed list to store after an install: the packages as the service sent them, a
    // lazy package that has not arrived yet with the token installed before it.
    std::string installedList(const qor::Value& packages);
    void recordStartupTotal() const;
    bool codeZipIsIntact() const;
    std::shared_ptr<UpdateListener> listener() const;

    std::string state_ = "init";
    std::weak_ptr<UpdateListener> listener_;
    std::function<void()> lobbyStage_;
    std::string packageName_;
    qor::Value versionInfo_;
    std::int64_t fwVersion_ = 0;
    bool netState_ = true;
    qor::Value updateInfo_;
    bool isForceUpgrade_ = false;

    qor::Value installed_;
    qor::Value mainGameCfg_;
    qor::Value versionFiles_;
    double allDownloadSize_ = 0;
    bool gameStarted_ = false;
    int reDownloadCounter_ = 0;
    std::string downloadTag_ = "mainGameDownload";
    // Set while the lazy packages are being queued: a failure then is not a download's.
    bool queueingLazy_ = false;
};

}  // namespace qorFW
