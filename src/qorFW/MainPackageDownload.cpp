#include "qorFW/MainPackageDownload.h"

#include <utility>

#include "app/config.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"

namespace qorFW {

namespace {

// A name that stays one path component.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The address's extension with its point (".zip"), or nothing.
std::string urlExtension(const std::string& url) {
    const auto end = url.find_first_of("?#");
    const std::string path = url.substr(0, end);
    const auto slash = path.rfind('/');
    const auto point = path.rfind('.');
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) {
        return {};
    }
    const std::string ext = path.substr(point);
    return isPlainName(ext.substr(1)) ? ext : std::string{};
}

}  // namespace

bool MainPackageDownload::makeFolders(const std::string& path) {
    const auto& files = platform::Files::shared();
    const std::string& root = files.writablePath();
    if (path.compare(0, root.size(), root) != 0 || !files.makeWritableFolder()) {
        return false;
    }
    for (auto at = root.size() + 1; at <= path.size(); ++at) {
        if ((at == path.size() || path[at] == '/') && !files.makeFolder(path.substr(0, at))) {
            return false;
        }
    }
    return true;
}

std::string MainPackageDownload::gameFolder(std::string_view tag, std::int64_t gameId) {
    return platform::Files::shared().writablePath() + std::string(app::RESOURCE_PATH) +
           std::string(tag) + std::to_string(gameId) + "/";
}

bool MainPackageDownload::setTargets(const qor::Value& packages, std::string_view tag,
                                     std::int64_t gameId) {
    const std::string folder = gameFolder(tag, gameId);
    for (auto [key, record] : packages.entries()) {
        const std::string name = key.toText();
        const std::string ext = record.get("ext").toText();
        if (!isPlainName(name) || !isPlainName(ext)) {
            platform::Log::error("package " + name +
                                 " has a name or ext that is not a folder name");
            return false;
        }
        const std::string packageFolder = folder + ext + "/";
        if (record.get("type").toNumber().asNumber(-1) == 0) {
            record.set("codeTarget", packageFolder + name + ".zip");
        } else {
            record.set("targetPath", packageFolder);
        }
    }
    return true;
}

double MainPackageDownload::getBatchDownloadSize(const qor::Value& packages) {
    double total = 0;
    for (auto [key, record] : packages.entries()) {
        if (record.get("hasDiff").isTrue()) {
            total += record.get("size").toNumber().asNumber(0);
        }
    }
    return total;
}

void MainPackageDownload::startBatchDownload(const qor::Value& packages, std::string_view tag,
                                             std::int64_t gameId, Finished onFinished,
                                             Failed onFailed) {
    packages_ = packages;
    gameId_ = gameId;
    onFinished_ = std::move(onFinished);
    onFailed_ = std::move(onFailed);
    running_ = true;
    queue_.clear();
    progress_.clear();
    if (!makeFolders(platform::Files::shared().writablePath() + "/download") ||
        !setTargets(packages, tag, gameId) || !makeFolders(gameFolder(tag, gameId))) {
        fail(kNoFolderRet, "CREATE DIR FAIL");
        return;
    }
    for (auto [key, record] : packages.entries()) {
        record.erase("unzipFileName");
        if (!record.get("hasDiff").isTrue()) {
            record.set("downloadStatus", DOWNLOAD_DONE);
        } else if (record.get("downloadStatus").asInteger(DOWNLOAD_IDLE) != DOWNLOAD_DONE) {
            queue_.push_back(key.toText());
        }
    }
    fetchNext();
}

void MainPackageDownload::fetchNext() {
    if (queue_.empty()) {
        running_ = false;
        downloading_.clear();
        onFinished_(gameId_, packages_);
        return;
    }
    const std::string package = queue_.front();
    qor::Value record = packages_[package];
    record.set("downloadStatus", DOWNLOAD_RUNNING);
    downloading_ = package;
    const std::string url = record.get("path").toText();
    const std::string cacheFile = platform::Files::shared().writablePath() + "/download/" +
                                  platform::crypto::md5Hex(url) + urlExtension(url);
    platform::HttpRequest request;
    request.url = url;
    request.saveTo = cacheFile;
    request.owner = std::weak_ptr<const void>(weak_from_this());
    std::weak_ptr<MainPackageDownload> weak = weak_from_this();
    request.onComplete = [weak, package, cacheFile](const platform::HttpResult& result) {
        if (const auto self = weak.lock()) {
            self->onFetched(
                package, cacheFile,
                result.outcome == platform::HttpOutcome::Completed && result.status / 100 == 2);
        }
    };
    request.onProgress = [weak, package](const platform::HttpProgress& progress) {
        if (const auto self = weak.lock()) {
            self->onProgress(package, progress);
        }
    };
    platform::Http::shared().send(std::move(request));
}

void MainPackageDownload::onFetched(const std::string& package, const std::string& cacheFile,
                                    bool completed) {
    qor::Value record = packages_[package];
    if (!completed || !platform::Files::shared().fileExists(cacheFile)) {
        record.set("downloadStatus", DOWNLOAD_FAILED);
        fail(kDownloadFailedRet, "FILE DOWNLOAD FAIL");
        return;
    }
    if (platform::crypto::md5FileHex(cacheFile).value_or("") != record.get("v").toText()) {
        record.set("downloadStatus", DOWNLOAD_FAILED);
        platform::Files::shared().removeFile(cacheFile);
        fail(kMd5MismatchRet, "FILE MD5 NOT MATCH");
        return;
    }
    record.set("unzipFileName", cacheFile);
    record.set("downloadStatus", DOWNLOAD_DONE);
    queue_.erase(queue_.begin());
    fetchNext();
}

void MainPackageDownload::onProgress(const std::string& package,
                                     const platform::HttpProgress& progress) {
    progress_[package] = progress;
}

qor::Value MainPackageDownload::checkDlStatus() const {
    std::int64_t finished = 0;
    for (const auto& [key, record] : packages_.entries()) {
        finished += record.get("downloadStatus").asInteger(DOWNLOAD_IDLE) == DOWNLOAD_DONE ? 1 : 0;
    }
    std::int64_t total = 0;
    std::int64_t now = 0;
    for (const auto& [package, progress] : progress_) {
        if (progress.expected > 0) {
            total += progress.expected;
            now += progress.received;
        }
    }
    const auto current = progress_.find(downloading_);
    const platform::HttpProgress file =
        current == progress_.end() ? platform::HttpProgress{} : current->second;
    return qor::Value::record({{"allFilesCount", static_cast<std::int64_t>(packages_.size())},
                               {"finishedFilesCount", finished},
                               {"downloadingFile", downloading_.empty() ? "unknown" : downloading_},
                               {"downloadingFileTotal", file.expected},
                               {"downloadingFileNow", file.received},
                               {"downloadTotal", total},
                               {"downloadNow", now}});
}

void MainPackageDownload::fail(int ret, std::string_view msg) {
    running_ = false;
    downloading_.clear();
    queue_.clear();
    onFailed_(qor::Value::record({{"ret", ret}, {"gameId", gameId_}, {"msg", msg}}));
}

}  // namespace qorFW
