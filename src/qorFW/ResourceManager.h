#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/storage/Files.h"

namespace qorFW {

class DownloadListener;
class DownloadThread;

// States of a package record, stored in the record and compared by value.
inline constexpr int DOWNLOAD_IDLE = 0;
inline constexpr int DOWNLOAD_WAITING = 1;
inline constexpr int DOWNLOAD_RUNNING = 2;
inline constexpr int DOWNLOAD_DONE = 3;
inline constexpr int DOWNLOAD_FAILED = -1;

// Failure codes of a DownloadResult.
inline constexpr int kMd5MismatchRet = -8;
inline constexpr int kNoFolderRet = -10;
inline constexpr int kDownloadFailedRet = -11;

// The one object through which the client fetches files and places them on the device: batch
// downloads of a game's packages (one package at a time, each checked by its MD5), lazy packages
// kept in a stored list and fetched after the start, the image fetcher with its file cache, and
// the device's network state. A batch is the owner's own package map: the downloader writes its
// fields into the owner's records. Made with std::make_shared; every method runs on the frame
// loop and may be called from inside a callback.
class ResourceManager : public std::enable_shared_from_this<ResourceManager> {
  public:
    using ImageDone = std::function<void(const std::string& path)>;
    using ImageFail = std::function<void(const std::string& address)>;

    static constexpr std::string_view kMainGameTag = "mainGameDownload";
    static constexpr std::string_view kMiniGameTag = "miniGameDownload";
    static constexpr std::string_view kLazyDownloadsKey = "lazyDownloads";
    static constexpr double kImageTimeoutSeconds = 60.0;

    ResourceManager();
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void setFrameworkVersion(std::int64_t version) { frameworkVersion = version; }
    // Nothing in the client calls it.
    void checkPlugResource() {}
    void addSearchPath(const std::string& folder);
    void removeSearchPath(const std::string& folder);
    // The file exists and its MD5 equals md5 (compared as text); false without an md5.
    bool checkFile(const std::string& path, const std::string& md5) const;
    bool getNetState();
    bool getWifiState();

    // Queues the game's lazy packages, fetches nothing, then tells the listener.
    void addBatchLazyDownload(const qor::Value& packages, std::string_view tag, std::int64_t gameId,
                              const std::shared_ptr<DownloadListener>& owner);
    void prepareBatchDownload(const qor::Value& packages, std::string_view tag, std::int64_t gameId,
                              const std::shared_ptr<DownloadListener>& owner);
    void realStartDownload(std::int64_t gameId, const std::string& package);
    // Planned bytes of the packages marked hasDiff.
    double getBatchDownloadSize(const qor::Value& packages);
    void startBatchDownload(const qor::Value& packages, std::string_view tag, std::int64_t gameId,
                            const std::shared_ptr<DownloadListener>& owner);
    // True when the batch has just ended; otherwise starts the next waiting package.
    bool checkBatchFinish(std::int64_t gameId);
    // Hands a failure to the game's listener.
    void onError(std::int64_t gameId, const qor::Value& result);

    void addLazyDownload(const std::string& key, const qor::Value& info);
    void setLazyDownload(const qor::Value& list);
    // The stored lazy list; an empty table when there is none.
    qor::Value getLazyDownload() const;
    // Fetches, checks and unpacks every stored lazy package.
    void startLazyDownload();

    // Fetches a picture into the cache; done gets the cached file, fail the address. Both
    // callbacks are optional and must themselves check what they refer to.
    void imgFileDown(const std::string& address, bool useCache, ImageDone onDone, ImageFail onFail);
    // DownloadProgress of the game's batch.
    qor::Value checkDlStatus(std::int64_t gameId);
    // A DownloadProgress with nothing under way: all counts 0, downloadingFile "unknown".
    static qor::Value idleProgress();

    // The host file service.
    platform::Files& fileManager() const { return platform::Files::shared(); }
    // The folder of a batch's packages: writable folder, RESOURCE_PATH, tag, game id, "/".
    static std::string gameFolder(std::string_view tag, std::int64_t gameId);
    // Gives a package record its codeTarget (code packages) or targetPath (the others).
    static void setTargets(qor::Value& record, const std::string& gameFolder,
                           const std::string& package);
    // Whether the package's name and ext may stand in a path.
    static bool hasSafeNames(const std::string& package, const qor::Value& record);

    // The cache folder: the writable folder followed by "download/".
    std::string downloadPath;
    // Game id to the package map of its running batch.
    std::map<std::int64_t, qor::Value> downloadInfo;
    std::map<std::int64_t, std::weak_ptr<DownloadListener>> listener;
    bool netState = true;
    bool wifiState = true;
    std::int64_t frameworkVersion = 0;

  private:
    // Makes the download folder and the game folder; reports -10 when it cannot.
    bool makeGameFolder(std::string_view tag, std::int64_t gameId);
    qor::Value batchFor(std::int64_t gameId, const qor::Value& packages);
    void preparePackage(std::int64_t gameId, std::string_view tag, const std::string& folder,
                        const std::string& package, qor::Value record, const std::string& token);
    void queueLazy(std::int64_t gameId, std::string_view tag, const std::string& folder,
                   const std::string& package, qor::Value& record);
    void failUnsafePackage(std::int64_t gameId, const std::string& package, qor::Value& record);
    void fetchLazy(const std::string& key, const qor::Value& info);
    void onLazyFetched(const std::string& key, const qor::Value& info, const std::string& file);
    void onLazyChecked(const std::string& key, const qor::Value& info, const std::string& file,
                       bool matches);
    void removeLazy(const std::string& key);
    // Writes the token of a lazy package that has arrived into its owner's records.
    static void recordLazy(const std::string& key, const qor::Value& info);
    void reportLazy(int ret, std::string_view msg, const std::string& key, const qor::Value& info);

    // The missing remote length query has been logged.
    bool lengthQueryNoted_ = false;
    // Game id to the threads of its batch, by package name.
    std::map<std::int64_t, std::map<std::string, std::shared_ptr<DownloadThread>>> threads_;
};

}  // namespace qorFW

namespace qor {
// The downloader of the run; made by the first start-up script.
extern std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor
