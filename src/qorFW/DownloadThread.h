#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/Http.h"

namespace qorFW {

class ResourceManager;

// One package download of a batch: an asynchronous HTTP request whose completion arrives on
// the frame loop, the checks of the fetched file, and the placing of the package record. Its
// status is always written to the thread and to its record together. Made with
// std::make_shared by its ResourceManager, which holds it.
class DownloadThread : public std::enable_shared_from_this<DownloadThread> {
  public:
    using DownloadHandler = std::function<void(std::int64_t gameId)>;

    // `listenInfo` is looked up in the owner's batch of the game by name, so the batch must be
    // recorded first.
    DownloadThread(std::string url, std::int64_t gameId, std::string name, std::string targetPath,
                   const std::shared_ptr<ResourceManager>& listener);

    void setDownloadPath(std::string path) { downloadPath = std::move(path); }
    void start();
    // Polls the bytes expected and received.
    void checkProcess();
    // Hands a failure {ret, msg} with the thread's game id to the owner.
    void onError(qor::Value result);
    void onFail(const platform::HttpResult& result);
    void setStatus(int status);
    // Checks the fetched file (present, MD5, package folder), then places it; a slice of the
    // MD5 a frame.
    void checkDownloadFile();
    void onComplete();
    void setDownloadHandler(DownloadHandler handler) { downloadHandler = std::move(handler); }
    void zipFileDown();

    std::int64_t gameId = 0;
    std::string name;
    std::string url;
    // The game folder.
    std::string targetPath;
    std::weak_ptr<ResourceManager> listener;
    qor::Value listenInfo;
    std::string downloadPath;
    int downloadStatus = 0;
    std::string fileCacheName;
    platform::Http::RequestId request = 0;
    bool canGetProgress = true;
    std::int64_t dltotal = 0;
    std::int64_t dlnow = 0;
    DownloadHandler downloadHandler;

  private:
    void onResponse(const platform::HttpResult& result);
    void onChecked(bool md5Matches);
};

}  // namespace qorFW
