#include "qorFW/DownloadThread.h"

#include <utility>

#include "platform/core/Crypto.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SlicedTask.h"

namespace qorFW {
namespace {

constexpr double kTimeoutSeconds = 3600.0;

bool isSuccess(long status) {
    return status >= 200 && status < 300;
}

}  // namespace

DownloadThread::DownloadThread(std::string url_, std::int64_t gameId_, std::string name_,
                               std::string targetPath_,
                               const std::shared_ptr<ResourceManager>& listener_)
    : gameId(gameId_),
      name(std::move(name_)),
      url(std::move(url_)),
      targetPath(std::move(targetPath_)),
      listener(listener_) {
    const auto batch = listener_->downloadInfo.find(gameId);
    if (batch != listener_->downloadInfo.end()) {
        listenInfo = batch->second[name];
    }
}

void DownloadThread::start() {
    setStatus(DOWNLOAD_RUNNING);
    const auto extension = getUrlExtension(url);
    fileCacheName = downloadPath + platform::crypto::md5Hex(url) + "." + extension.value_or("");
    zipFileDown();
}

void DownloadThread::zipFileDown() {
    platform::Files::shared().removeFile(fileCacheName);
    platform::HttpRequest http;
    http.url = url;
    http.timeout = kTimeoutSeconds;
    http.saveTo = fileCacheName;
    http.owner = std::weak_ptr<const void>(weak_from_this());
    const std::weak_ptr<DownloadThread> self = weak_from_this();
    http.onComplete = [self](const platform::HttpResult& result) {
        if (const auto thread = self.lock()) {
            thread->onResponse(result);
        }
    };
    dltotal = 0;
    dlnow = 0;
    request = platform::Http::shared().send(std::move(http));
}

void DownloadThread::onResponse(const platform::HttpResult& result) {
    request = 0;
    // Only a 2xx answer is a package; an error page is never saved or checked.
    if (result.outcome != platform::HttpOutcome::Completed || !isSuccess(result.status)) {
        onFail(result);
        return;
    }
    checkDownloadFile();
}

void DownloadThread::checkProcess() {
    if (!canGetProgress || request == 0) {
        return;
    }
    const platform::HttpProgress progress = platform::Http::shared().progress(request);
    dltotal = progress.expected;
    dlnow = progress.received;
}

void DownloadThread::onError(qor::Value result) {
    result["gameId"] = gameId;
    if (const auto owner = listener.lock()) {
        owner->onError(gameId, result);
    }
}

void DownloadThread::onFail(const platform::HttpResult& result) {
    echoInfo("download fail for %s %s %s", url, static_cast<std::int64_t>(result.status),
             result.message);
    setStatus(DOWNLOAD_FAILED);
    onError(qor::Value::record(
        {{"ret", kDownloadFailedRet}, {"msg", "资源文件加载失败，请检查网络或稍后重试"}}));
}

void DownloadThread::setStatus(int status) {
    downloadStatus = status;
    listenInfo["downloadStatus"] = status;
}

void DownloadThread::checkDownloadFile() {
    if (!platform::Files::shared().fileExists(fileCacheName)) {
        echoError("ResourceManager:FILE DOWNLOAD FAIL");
        setStatus(DOWNLOAD_FAILED);
        onError(qor::Value::record(
            {{"ret", kDownloadFailedRet}, {"msg", "资源文件加载失败，请重新启动应用"}}));
        return;
    }
    const std::weak_ptr<DownloadThread> self = weak_from_this();
    SlicedTask::checkFile(self, fileCacheName, listenInfo["v"].asText(), [self](bool matches) {
        if (const auto thread = self.lock()) {
            thread->onChecked(matches);
        }
    });
}

void DownloadThread::onChecked(bool md5Matches) {
    if (!md5Matches) {
        echoError("ResourceManager: %s does not match its MD5", url);
        platform::Files::shared().removeFile(fileCacheName);
        setStatus(DOWNLOAD_FAILED);
        onError(qor::Value::record({{"ret", kMd5MismatchRet}, {"msg", "资源文件无法对应"}}));
        return;
    }
    if (!checkDirOK(targetPath + listenInfo["ext"].asText() + "/")) {
        setStatus(DOWNLOAD_FAILED);
        onError(qor::Value::record({{"ret", kNoFolderRet}, {"msg", "无法创建目录"}}));
        return;
    }
    onComplete();
}

void DownloadThread::onComplete() {
    listenInfo["unzipFileName"] = fileCacheName;
    ResourceManager::setTargets(listenInfo, targetPath, name);
    setStatus(DOWNLOAD_DONE);
    if (downloadHandler) {
        const DownloadHandler handler = downloadHandler;
        handler(gameId);
    }
}

}  // namespace qorFW
