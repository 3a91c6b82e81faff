#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/Http.h"
#include "qorFW/ResourceManager.h"  // the download states and failure codes

namespace qorFW {

// Fetches the packages of the main script package one at a time over HTTP into the cache folder
// ("download/" in the writable folder), checks each against its MD5 (`v`), and writes the
// downloader's fields into the owner's own records: downloadStatus, codeTarget (code packages),
// targetPath (the others) and unzipFileName (fetched in this batch). Packages already done are
// not fetched again, so a retry fetches only what failed or waits. Made with std::make_shared;
// its HTTP completions hold it weakly.
class MainPackageDownload : public std::enable_shared_from_this<MainPackageDownload> {
  public:
    // Every package is done: the owner installs them.
    using Finished = std::function<void(std::int64_t gameId, const qor::Value& packages)>;
    // A DownloadResult {ret, gameId, msg} of a failure.
    using Failed = std::function<void(const qor::Value& result)>;

    // The folder of a batch's packages: writable folder, "/game/", tag, game id, "/".
    static std::string gameFolder(std::string_view tag, std::int64_t gameId);
    // Gives each record of the map its codeTarget or targetPath; false when a package's name or
    // `ext` cannot stand in a path.
    static bool setTargets(const qor::Value& packages, std::string_view tag, std::int64_t gameId);
    // Makes every missing folder from the writable folder down to `path`.
    static bool makeFolders(const std::string& path);
    // Planned bytes of the packages marked hasDiff.
    static double getBatchDownloadSize(const qor::Value& packages);

    void startBatchDownload(const qor::Value& packages, std::string_view tag, std::int64_t gameId,
                            Finished onFinished, Failed onFailed);
    bool isRunning() const { return running_; }
    // DownloadProgress of the batch: allFilesCount, finishedFilesCount, downloadingFile ("unknown"
    // when none runs), downloadingFileTotal, downloadingFileNow, and downloadTotal and
    // downloadNow summed over the packages whose size is known.
    qor::Value checkDlStatus() const;

  private:
    void fetchNext();
    void onFetched(const std::string& package, const std::string& cacheFile, bool completed);
    void fail(int ret, std::string_view msg);
    void onProgress(const std::string& package, const platform::HttpProgress& progress);

    qor::Value packages_;
    // Bytes expected and received of each package fetched in this batch, as last reported.
    std::map<std::string, platform::HttpProgress> progress_;
    std::string downloading_;
    std::vector<std::string> queue_;
    std::int64_t gameId_ = 0;
    Finished onFinished_;
    Failed onFailed_;
    bool running_ = false;
};

}  // namespace qorFW
