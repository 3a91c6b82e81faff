#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/DownloadListener.h"

namespace qorFW {

// The catalogue of the game modules played in private rooms: one request per private-room
// server for its game, the version check against the stored records (shared with the mini-game
// manager), the install of downloaded packages, the mount of an installed module (checked by
// its MD5 first) and the private-room servers. Made with std::make_shared; main thread only.
class PrivateRoomManager : public DownloadListener,
                           public std::enable_shared_from_this<PrivateRoomManager> {
  public:
    using EntryCallback = std::function<void(const qor::Value& entry)>;

    static constexpr std::string_view kServersEvent = "MSG_MINI_GAME_SERVER_ARRIVED";
    static constexpr std::string_view kBatchEvent = "MSG_RES_MODULE_BATCH_DOWNLOAD";

    PrivateRoomManager();
    ~PrivateRoomManager() override;

    // Restores the pre-installed records that are not older, then asks for every private-room
    // server's game.
    void init();
    // The callback gets the entry of the game `targetId` once its reply was handled.
    void getPrivateRoomListHTTPConfig(const qor::Value& targetId = {}, EntryCallback callback = {});
    qor::Value getMiniGame(const qor::Value& gameId) const;
    qor::Value getMiniGameCfg(const qor::Value& gameId, std::string_view field) const;
    // The game whose SocketConfig.serverId is `serverId`; 0 when none.
    std::int64_t getGameIDFromServerID(const qor::Value& serverId) const;
    // Attaches the servers to their games and tells the lobby.
    void onSockConfig(const qor::Value& servers);
    void resetDownload(const qor::Value& gameId);

    // The download listener.
    std::string readSubPkgVer(std::int64_t gameId, std::string_view package) override;
    void writeSubPkgVer(std::int64_t gameId, std::string_view package, std::string_view token);
    void onBeginDownload(std::int64_t gameId, std::string_view tag) override;
    void onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) override;
    void onBatchDownloadFinish(const qor::Value& result) override;
    void onBatchDownloadError(const qor::Value&) {}

    qor::Value miniGameCfg = qor::Value::table();
    std::string downloadTag = "miniGameDownload";

  private:
    void initPreInstall();
    qor::Value requestForm(const qor::Value& server) const;
    void onReply(std::int64_t gameId, const qor::Value& reply, const qor::Value& targetId,
                 const EntryCallback& callback);
    qor::Value makeEntry(std::int64_t gameId) const;
    void checkMiniGameVersion(qor::Value& info) const;
    // Mounts the installed module of a ready entry; one that fails its check is fetched again.
    void mountInstalled(const qor::Value& info);
    void onMountFailed(const qor::Value& info, const std::string& package);
};

}  // namespace qorFW
