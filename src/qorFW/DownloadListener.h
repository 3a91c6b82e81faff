#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qorFW {

// What the owner of a game's packages (the update manager, the mini-game and private-room
// managers) offers the downloader. Every call comes on the frame loop.
class DownloadListener {
  public:
    virtual ~DownloadListener() = default;

    // The installed token of the package; empty when none is installed.
    virtual std::string readSubPkgVer(std::int64_t gameId, std::string_view package) = 0;
    // A batch is being prepared (every platform but iOS). Optional: by default nobody is told.
    virtual void onBeginDownload(std::int64_t /*gameId*/, std::string_view /*tag*/) {}
    // Every package of the batch is at DOWNLOAD_DONE: the owner installs them and reports its
    // own result through onBatchDownloadFinish.
    virtual void onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) = 0;
    // The batch ended; the downloader calls it for its own failures only.
    virtual void onBatchDownloadFinish(const qor::Value& result) = 0;
    // After addBatchLazyDownload. Optional.
    virtual void onAddLazyBatchFinished(std::int64_t /*gameId*/, const qor::Value& /*packages*/) {}
};

}  // namespace qorFW
