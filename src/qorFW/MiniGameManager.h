#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/DownloadListener.h"

namespace qorFW {

// The catalogue of the game modules the lobby offers: the mini-game list asked of the web
// service after each ticket login, made into the lobby's room list and one miniGameInfo record
// per installable game; the version check of each game against its stored records, the install
// of the packages the downloader fetched for it, and the game servers the lobby server names.
// Made with std::make_shared; main thread only; every method may be called from a callback.
class MiniGameManager : public DownloadListener,
                        public std::enable_shared_from_this<MiniGameManager> {
  public:
    // Called instead of anything else when the list does not come or holds no entry.
    using ListCallback = std::function<void()>;

    static constexpr std::string_view kPreInstallKey = "MiniGameManager:initPreInstall";
    static constexpr std::string_view kBatchEvent = "MSG_RES_MODULE_BATCH_DOWNLOAD";

    MiniGameManager();
    ~MiniGameManager() override;

    // Records the pre-installed games once, then asks for the list.
    void init();
    void getMiniGameListHTTPConfig(ListCallback callback = {});
    // The game's miniGameInfo; nil when the catalogue does not hold it.
    qor::Value getMiniGame(const qor::Value& gameId) const;
    qor::Value getMiniGameCfg(const qor::Value& gameId, std::string_view field) const;
    bool isInMiniGameList(const qor::Value& gameId) const;
    // The servers of pt_lc_get_miniGame_ack.
    void onSockConfig(const qor::Value& ack);
    void resetDownload(const qor::Value& gameId);
    // Offered; does nothing.
    bool reCheckVersion(const qor::Value&) { return false; }

    // The download listener.
    std::string readSubPkgVer(std::int64_t gameId, std::string_view package) override;
    void writeSubPkgVer(std::int64_t gameId, std::string_view package, std::string_view token);
    void onBeginDownload(std::int64_t gameId, std::string_view tag) override;
    // Installs the packages (a slice a frame), then ends the batch.
    void onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) override;
    void onBatchDownloadFinish(const qor::Value& result) override;
    void onBatchDownloadError(const qor::Value&) {}

    // Game id to miniGameInfo.
    qor::Value miniGameCfg = qor::Value::table();
    std::string downloadTag = "miniGameDownload";

  private:
    void initPreInstall();
    void onListReply(const qor::Value& reply, const ListCallback& callback);
    void analysisConfig(const qor::Value& list);
    void analysisChessConfig(const qor::Value& list);
    qor::Value makeInfo(std::int64_t gameId, const qor::Value& item, bool chessLobby) const;
    void fetchPictures(const qor::Value& info);
    void checkMiniGameVersion(qor::Value& info, const qor::Value& version) const;
};

}  // namespace qorFW
